/*
 * Drives the wait for resource files that a package delivers late. A test names the files with
 * expect(), lays some in, and calls arrived() so that the waits whose files are there are queued;
 * their callbacks run at the next queue.drain(). A file counts as on its way while it is expected
 * and not yet in the resources folder, and a plain picture name stands for its scaled twins.
 */
#include "engine/io/ResourceArrival.h"

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace engine::io {
namespace {

// A resources folder whose files the test lays in as a package would.
class Arrival : public testsupport::TempDirTest {
protected:
  // Members are built in this order, and arrival is constructed from the other two, so it must
  // stay last.
  FileSystem files{tmp / "documents", tmp / "caches", tmp / "resources"};
  MainQueue queue;
  ResourceArrival arrival{files, queue};

  void lay(const std::string& rel) { tmp.write("resources/" + rel, "x"); }
};

TEST_F(Arrival, AFileOnItsWayIsAwaitedUntilItIsLaidInAndTheDoneRunsBetweenFrames) {
  engine::TaskScope held;
  lay("Resource/Images/here.png");
  arrival.expect({"Resource/Images/here.png", "Resource/Sounds/music1.mp3", "Resource/gfx/a@2x.png"});
  EXPECT_FALSE(arrival.onItsWay("Resource/Images/here.png")) << "a file already there is not on its way";
  EXPECT_TRUE(arrival.onItsWay("Resource/Sounds/music1.mp3"));
  EXPECT_TRUE(arrival.onItsWay("Resource/gfx/a.png")) << "its @2x twin is what this screen will read";

  int music = 0, picture = 0;
  held.add(arrival.whenArrived({"Resource/Sounds/music1.mp3"}, [&] { ++music; }));
  held.add(arrival.whenArrived({"Resource/gfx/a.png"}, [&] { ++picture; }));
  lay("Resource/gfx/a@2x.png");
  arrival.arrived();
  EXPECT_EQ(picture, 0) << "never inside the platform's call";
  queue.drain();
  EXPECT_EQ(picture, 1);
  EXPECT_EQ(music, 0);
  EXPECT_FALSE(arrival.complete());

  lay("Resource/Sounds/music1.mp3");
  arrival.arrived();
  queue.drain();
  EXPECT_EQ(music, 1);
  EXPECT_TRUE(arrival.complete());
  arrival.arrived();
  queue.drain();
  EXPECT_EQ(music + picture, 2) << "each done runs once";
}

TEST_F(Arrival, NothingOnItsWayAnswersAtTheNextDrainAndACancelledWaitNeverRuns) {
  engine::TaskScope held;
  int now = 0;
  // No file was expected, so the wait is over at once even though any.png does not exist; the
  // callback still goes through the queue.
  held.add(arrival.whenArrived({"Resource/Images/any.png"}, [&] { ++now; }));
  EXPECT_EQ(now, 0);
  queue.drain();
  EXPECT_EQ(now, 1);

  arrival.expect({"Resource/gfx/late.png"});
  int late = 0;
  TaskHandle wait = arrival.whenArrived([](const std::string& p) { return p.starts_with("Resource/gfx/"); }, [&] { ++late; });
  EXPECT_TRUE(arrival.anyOnItsWay([](const std::string& p) { return p.starts_with("Resource/gfx/"); }));
  // Cancelled before the file is laid in, so the arrival that follows finds no wait to answer.
  wait.cancel();
  lay("Resource/gfx/late.png");
  arrival.arrived();
  queue.drain();
  EXPECT_EQ(late, 0);
  EXPECT_FALSE(wait.active());
}

TEST_F(Arrival, APictureWithATwinThereCanBeDrawnWhileItsSharperOneComes) {
  lay("Resource/gfx/a@2x.png");
  arrival.expect({"Resource/gfx/a@3x.png", "Resource/gfx/b@2x.png", "Resource/Sounds/dig.mp3"});
  EXPECT_TRUE(arrival.twinThere("Resource/gfx/a@3x.png"));
  EXPECT_FALSE(arrival.twinThere("Resource/gfx/b@2x.png"));
  EXPECT_FALSE(arrival.twinThere("Resource/Sounds/dig.mp3"));
  EXPECT_EQ(plainVariant("Resource/gfx/a@3x.png"), "Resource/gfx/a.png");
  // An @ in a folder name is no scale suffix, so this path comes back unchanged.
  EXPECT_EQ(plainVariant("Resource/gfx/v2@home/a.png"), "Resource/gfx/v2@home/a.png");
}

}  // namespace
}  // namespace engine::io
