// Touches on the dig spots: one digging finger at a time, cancelled touches, the box and
// shovel rules, and when a find comes out.
#include <gtest/gtest.h>

#include "engine/backend/headless/Offscreen.h"
#include "game/Classes/Manager.h"
#include "game/Scenes/Game/DiggingSpots.h"
#include "game/Scenes/Game/Dock.h"
#include "game/Scenes/Game/Trophies/DinoTrophyScene.h"
#include "game/Scenes/Game/Trophies/DropTrophyScene.h"
#include "tests/game/Scenes/Game/DiggingTestBed.h"

namespace game {
namespace {

using engine::TouchPhase;

// Feeds touches into a headless engine and checks what the dig spots make of them: strokes
// counted, the shovel's place, finds, dust and the engine's touch focus. SetUp makes the engine
// and the catalogue, and build() then puts the level on it, so a test can still change the
// catalogue in between. Touches carry the time in `now`, the same clock the frames run on, and the
// pacing of strokes depends on the two agreeing. Spots are read back through spot(i), while the
// random finds differ by level, so tests search for a spot that suits them.
class DigTouches : public testsupport::TempDirTest {
protected:
  void SetUp() override {
    bed = std::make_unique<testing::DiggingTestBed>(tmp);
    const auto& c = bed->engine->content();
    bed->catalogue.setPositions(c.viewableContentWidth(), c.viewableContentHeight());
  }
  // Kept apart from SetUp because the spots take their boxes from the catalogue here; a test that
  // moves a box has to do it before this call.
  void build() {
    dinos = std::make_unique<DinoTrophyScene>(*bed->engine, bed->state, bed->catalogue, *bed->userData);
    drops = std::make_unique<DropTrophyScene>(*bed->engine, bed->state, bed->catalogue, *bed->userData);
    manager = std::make_unique<Manager>(*bed->engine, bed->state, bed->catalogue, *dinos, *drops,
                                        DinoTrophyScene::findName, bed->group);
    dock = std::make_unique<Dock>(bed->engine->images(), bed->engine->content());
    const auto& c = bed->engine->content();
    spots = std::make_unique<DiggingSpots>(*bed->engine, bed->catalogue, *manager, *dock, *dinos, *drops,
                                           std::min(c.viewableContentWidth(), c.viewableContentHeight()));
    spots->loadSounds();
    // The level has to be drawn first, since the spots' reset below deals out the finds from
    // levelInfo().
    manager->initLevel();
    spots->create(bed->group);
    spots->reset(manager->levelInfo());
    dock->create(bed->group);
    manager->setup(bed->group);
    // The engine's clock and the touches' times agree from here on.
    advance(100);
  }
  void TearDown() override {
    // The spots hold references to the manager, so they go first. The other members follow in
    // reverse order of declaration, which leaves the engine in `bed` until last.
    spots.reset();
    manager.reset();
  }
  bool touch(TouchPhase phase, double x, double y, int id = 1) {
    return bed->engine->input().touch(phase, x, y, id, now);
  }
  void advance(double ms) {
    // Runs frames at 60 a second and cuts the last one short so that `now` lands on the end: 20 ms
    // makes two frames, 16.67 and 3.33 ms apart.
    for (double end = now + ms; now < end;) {
      now = std::min(end, now + 1000.0 / 60);
      bed->engine->frame(now);
    }
  }
  const DiggingSpots::Spot& spot(size_t i) const { return spots->spots()[i]; }
  // fx and fy are fractions of the box, so 0.5, 0.5 is its centre. Keep them between 0 and 1
  // exclusively, as a touch on the edge does not count as inside.
  engine::Point inside(size_t i, double fx = 0.5, double fy = 0.5) const {
    const Rect& r = spot(i).rect;
    return {r.x + r.width * fx, r.y + r.height * fy};
  }
  // Strokes on spot i's box with finger `id`, each after the pacing interval.
  void strokes(size_t i, int n, int id = 1) {
    for (int k = 0; k < n; ++k) {
      advance(700);
      // The first stroke goes to 0.7 of the width, the next to 0.3, and so on. Each call starts at
      // 0.7 again, so repeated calls with n = 1 touch the same point, which still counts as a
      // stroke.
      engine::Point p = inside(i, k % 2 ? 0.3 : 0.7);
      touch(TouchPhase::Moved, p.x, p.y, id);
    }
  }

  double now = 0;
  std::unique_ptr<testing::DiggingTestBed> bed;
  std::unique_ptr<DinoTrophyScene> dinos;
  std::unique_ptr<DropTrophyScene> drops;
  std::unique_ptr<Manager> manager;
  std::unique_ptr<Dock> dock;
  std::unique_ptr<DiggingSpots> spots;
};

TEST_F(DigTouches, ASecondFingerNeitherBreaksTheDigNorStartsAnother) {
  build();
  touch(TouchPhase::Began, spot(0).ox, spot(0).oy, 1);
  strokes(0, 2, 1);
  ASSERT_EQ(spot(0).dragCount, 2);
  // A palm on another shovel, moving about and lifting.
  EXPECT_TRUE(touch(TouchPhase::Began, spot(1).ox, spot(1).oy, 2));
  // These strokes also let 2100 ms pass with finger 1 held still, so its dig has to survive the
  // wait as well as the other finger.
  strokes(1, 3, 2);
  touch(TouchPhase::Ended, spot(1).ox, spot(1).oy, 2);
  EXPECT_EQ(spot(1).state, DiggingSpots::State::Ready);
  EXPECT_EQ(spot(1).dragCount, 0);
  EXPECT_EQ(spot(0).state, DiggingSpots::State::Digging);
  EXPECT_TRUE(manager->emitting());
  // Finger 1 goes on without a new Began, taking the count from 2 to 4.
  strokes(0, 2, 1);
  EXPECT_EQ(spot(0).dragCount, 4);
  // The finger's id ends the dig, not its position: 0, 0 is nowhere near the shovel.
  touch(TouchPhase::Ended, 0, 0, 1);
  EXPECT_FALSE(manager->emitting());
}

TEST_F(DigTouches, ACancelledTouchEndsCleanlyAndTheSpotKeepsItsProgress) {
  build();
  touch(TouchPhase::Began, spot(2).ox, spot(2).oy, 4);
  strokes(2, 3, 4);
  engine::Point last{spot(2).shovel->x, spot(2).shovel->y};
  touch(TouchPhase::Cancelled, last.x, last.y, 4);
  EXPECT_FALSE(manager->emitting());
  // The cancelled finger must not stay bound to the shovel, or its later touches would still be
  // sent there.
  EXPECT_FALSE(bed->engine->input().focus(4));
  EXPECT_FALSE(spots->dumpJson()["digging"].get<bool>());
  // Time for the shovel to travel back to its starting point. The spot stays in Digging meanwhile,
  // because its state tells of progress made and not of a finger being down.
  advance(600);
  EXPECT_DOUBLE_EQ(spot(2).shovel->x, spot(2).ox);
  EXPECT_DOUBLE_EQ(spot(2).shovel->y, spot(2).oy);
  EXPECT_EQ(spot(2).state, DiggingSpots::State::Digging);
  EXPECT_EQ(spot(2).dragCount, 3);
  // The next touch on its shovel goes on from there; its first movement counts at once.
  touch(TouchPhase::Began, spot(2).ox, spot(2).oy, 5);
  engine::Point p = inside(2, 0.6);
  touch(TouchPhase::Moved, p.x, p.y, 5);
  EXPECT_EQ(spot(2).dragCount, 4);
}

TEST_F(DigTouches, OutsideTheBoxTheShovelStaysWhereItWas) {
  build();
  touch(TouchPhase::Began, spot(0).ox, spot(0).oy);
  strokes(0, 1);
  const double x = spot(0).shovel->x, y = spot(0).shovel->y;
  const int count = spot(0).dragCount;
  // With the pacing interval over, the position is the one thing left to keep the next two moves
  // from counting. Without this wait the test could pass even if the box were not checked.
  advance(700);
  const Rect& r = spot(0).rect;
  touch(TouchPhase::Moved, r.x + r.width + 5, r.y + r.height / 2);
  touch(TouchPhase::Moved, r.x, r.y + r.height / 2);  // on the edge is not inside
  EXPECT_DOUBLE_EQ(spot(0).shovel->x, x);
  EXPECT_DOUBLE_EQ(spot(0).shovel->y, y);
  EXPECT_EQ(spot(0).dragCount, count);
}

TEST_F(DigTouches, FastMovementsCountOneStrokePerPacingInterval) {
  build();
  touch(TouchPhase::Began, spot(3).ox, spot(3).oy);
  const double interval = spots->dumpJson()["strokeIntervalMs"];
  // The dig sound drawn sets the interval; any of them leaves many moves per stroke.
  ASSERT_GT(interval, 10 * 1000.0 / 60);
  int moves = 0;
  const double start = now;
  // Three and a half intervals give strokes at about 0, 1, 2 and 3 intervals, hence 4. Each can
  // come up to a frame late, and the spare half interval, over 80 ms, takes up those three delays
  // of at most 17 ms.
  while (now - start < interval * 3.5) {
    engine::Point p = inside(3, moves % 2 ? 0.3 : 0.7);
    touch(TouchPhase::Moved, p.x, p.y);
    ++moves;
    advance(1000.0 / 60);
  }
  EXPECT_GT(moves, 40);
  EXPECT_EQ(spot(3).dragCount, 4);
}

TEST_F(DigTouches, AFindInTheFirstLayerComesOutAtTheFirstStroke) {
  build();
  std::optional<size_t> first;
  for (size_t i = 0; i < 6 && !first; ++i) {
    // Layers are keyed by the stroke stage that uncovers them, so key 1 is a find right under the
    // surface.
    if (spot(i).layers.count(1)) first = i;
  }
  if (!first) GTEST_SKIP() << "this seed hid nothing in a first layer";
  const auto& find = spot(*first).layers.at(1);
  touch(TouchPhase::Began, spot(*first).ox, spot(*first).oy);
  strokes(*first, 1);
  EXPECT_TRUE(find.icon->visible);
  EXPECT_TRUE(spot(*first).soil->visible);
  // Both counts start from nothing in this fixture, so 1 means this find alone: a drop is counted
  // by its own index, a bone among the level's pieces.
  if (find.kind == DiggingSpots::FindKind::Drop) EXPECT_EQ(drops->getCounter(find.index), 1);
  else EXPECT_EQ(spots->piecesFound(), 1);
}

// A level's find pictures are asked for in the background when it starts: the start decodes
// nothing, a stroke that reaches a find before its picture is in leaves the soil as it is
// (no stall, no find without its picture), and the next stroke after it arrives brings the
// find out with that very picture, decoded once.
TEST_F(DigTouches, AFindWhosePictureIsStillDecodingComesOutWithTheStrokeAfterItArrives) {
  build();
  engine::ImageStore& images = bed->engine->images();
  std::optional<size_t> first;
  for (int level = 0; level < 20 && !first; ++level) {
    const size_t decodedBefore = images.decodeCount();
    manager->initLevel();
    spots->reset(manager->levelInfo());
    ASSERT_EQ(images.decodeCount(), decodedBefore) << "the level starts without decoding";
    for (size_t i = 0; i < 6 && !first; ++i)
      if (spot(i).layers.count(1)) first = i;
    // Frames run just when the search goes on. Once a spot is found no further frame may pass,
    // because it could hand over the picture and the undecoded case would be gone.
    if (!first) advance(100);
  }
  if (!first) GTEST_SKIP() << "no level of this seed hid anything in a first layer";
  const auto& find = spot(*first).layers.at(1);
  ASSERT_FALSE(find.icon->picture());
  // Kept for the largest it is shown at, held up at the centre.
  const double largest = std::max(find.found_scale, find.show_scale);
  auto kept = [&] { return images.keptPicture(find.icon->path(), find.icon->width * largest, find.icon->height * largest); };
  // The stroke comes in the next frame's input, before that frame hands over the pictures.
  touch(TouchPhase::Began, spot(*first).ox, spot(*first).oy);
  // The touch is queued and the clock jumps 700 ms in a single frame. advance() would run 42
  // frames for the same time, and the picture could arrive in one of them before the stroke.
  auto stroke = [&](double fx) {
    const engine::Point p = inside(*first, fx);
    bed->engine->queueInput(engine::QueuedTouch{TouchPhase::Moved, p.x, p.y, 1});
    now += 700;
    bed->engine->frame(now);
  };
  stroke(0.7);
  EXPECT_EQ(spot(*first).dragCount, 1) << "the stroke counted";
  EXPECT_FALSE(spot(*first).soil->visible) << "but the soil holds";
  EXPECT_FALSE(find.icon->visible);
  // Taken after the frame that delivered the picture, so its decoding is already included and any
  // later rise would come from showing the find.
  const size_t decoded = images.decodeCount();
  ASSERT_TRUE(kept()) << "delivered in the same frame, after the input";

  stroke(0.3);
  EXPECT_TRUE(spot(*first).soil->visible);
  EXPECT_TRUE(find.icon->visible);
  // The find is really drawn here, so that a decode put off until drawing would show up in the
  // count below.
  engine::Offscreen screen(570, 320);
  screen.render(*bed->engine);
  ASSERT_TRUE(find.icon->picture());
  EXPECT_EQ(find.icon->picture(), kept()) << "the picture asked for ahead";
  EXPECT_EQ(images.decodeCount(), decoded) << "nothing decoded when it is shown";
}

TEST_F(DigTouches, WhereHitAreasOverlapTheLaterSpotIsDug) {
  auto& boxes = bed->catalogue.digBoxes;
  // Moves the second box to 20 units right of the first, so that the midpoint between the two
  // shovels lies in both hit areas. The two assertions below confirm that before the touch.
  boxes[1].x = boxes[0].x + 20;
  boxes[1].y = boxes[0].y;
  build();
  const double x = (spot(0).ox + spot(1).ox) / 2, y = spot(0).oy;
  ASSERT_TRUE(spots->hitsShovel(spot(0), x, y));
  ASSERT_TRUE(spots->hitsShovel(spot(1), x, y));
  touch(TouchPhase::Began, x, y);
  EXPECT_EQ(spot(0).state, DiggingSpots::State::Ready);
  EXPECT_EQ(spot(1).state, DiggingSpots::State::Digging);
}

TEST_F(DigTouches, AFinishedSpotTakes10To16StrokesAndThenIgnoresItsShovel) {
  build();
  touch(TouchPhase::Began, spot(5).ox, spot(5).oy);
  int n = 0;
  // The limit of 20 ends the loop if the spot never completes; n is then 20 and the upper bound of
  // 16 fails.
  while (spot(5).state != DiggingSpots::State::Complete && n < 20) {
    strokes(5, 1);
    ++n;
  }
  EXPECT_GE(n, 10);
  EXPECT_LE(n, 16);
  EXPECT_FALSE(spot(5).shovel->visible);
  EXPECT_TRUE(spot(5).roadBlock->visible);
  // The finger is still down here: finishing the spot stops the dust by itself.
  EXPECT_FALSE(manager->emitting());
  touch(TouchPhase::Ended, 0, 0);
  advance(200);
  EXPECT_NEAR(spot(5).roadBlock->xScale, DiggingSpots::kRoadBlockScale, 1e-9);
  // A false result means nothing took the touch. Finger 1 has been lifted before, so the refusal
  // comes from the finished spot and not from another dig in progress.
  EXPECT_FALSE(touch(TouchPhase::Began, spot(5).ox, spot(5).oy, 2));
  EXPECT_FALSE(manager->emitting());
}

TEST_F(DigTouches, ResetHidesTheFindsAgainAndNoSpotHoldsThreeLayers) {
  build();
  // The finds are dealt at random, so many levels are drawn to check the rules that hold for each:
  // four bones and two items, with at most two in one spot.
  for (int level = 0; level < 30; ++level) {
    manager->initLevel();
    spots->reset(manager->levelInfo());
    int bones = 0, items = 0;
    for (const auto& s : spots->spots()) {
      EXPECT_LE(s.layers.size(), 2u);
      EXPECT_EQ(s.state, DiggingSpots::State::Ready);
      for (const auto& [frame, f] : s.layers) {
        EXPECT_FALSE(f.icon->visible);
        (f.kind == DiggingSpots::FindKind::Bone ? bones : items)++;
      }
    }
    EXPECT_EQ(bones, 4);
    EXPECT_EQ(items, 2);
  }
}

TEST_F(DigTouches, EachLevelStartsItsMusicSoftlyUnlessTheMusicIsOff) {
  build();
  engine::Audio& audio = bed->engine->audio();
  EXPECT_DOUBLE_EQ(audio.volume(1), LevelMusic::kVolume);
  bed->state.musicSetting = false;
  manager->initLevel();
  EXPECT_DOUBLE_EQ(audio.volume(1), 0);
  bed->state.musicSetting = true;
  // Applies the changed setting to the music of the current level, without starting a new one.
  manager->setMusic();
  EXPECT_DOUBLE_EQ(audio.volume(1), LevelMusic::kVolume);
}

TEST_F(DigTouches, LeavingTheScreenStopsEverythingTheLevelHadPending) {
  build();
  // Dig until a find is out and flying.
  size_t i = 0;
  touch(TouchPhase::Began, spot(i).ox, spot(i).oy);
  int n = 0;
  while (spots->pendingTasks() == 0 && n < 20) {
    // A spot may be finished before a find is out. The finger then has to lift and begin anew on
    // the next shovel, since a finished spot takes no more strokes.
    if (spot(i).state == DiggingSpots::State::Complete) {
      touch(TouchPhase::Ended, 0, 0);
      ++i;
      touch(TouchPhase::Began, spot(i).ox, spot(i).oy);
    }
    strokes(i, 1);
    ++n;
  }
  ASSERT_GT(spots->pendingTasks(), 0u);
  const auto childrenBefore = bed->group->numChildren();  // with the dust and the bursts layers
  spots->leave();
  manager->destroy();
  EXPECT_EQ(spots->pendingTasks(), 0u);
  EXPECT_FALSE(bed->engine->input().focus(1));
  EXPECT_EQ(manager->dust(), nullptr);
  EXPECT_EQ(bed->group->numChildren(), childrenBefore - 2);
  EXPECT_FALSE(bed->group->hasTouchListeners());
  // Nothing moves or counts any more, however long the old level's timers would have run.
  std::vector<std::pair<double, double>> where;
  // Positions are stored in the order of spots and layers, and the loops after the wait go through
  // them in the same order with k as the index.
  for (const auto& s : spots->spots())
    for (const auto& [frame, f] : s.layers) where.emplace_back(f.icon->x, f.icon->y);
  // A copy, so that trophies counted late would show as a difference.
  const auto dinoCounts = bed->state.dinoTrophies;
  advance(12000);
  size_t k = 0;
  for (const auto& s : spots->spots())
    for (const auto& [frame, f] : s.layers) {
      EXPECT_DOUBLE_EQ(f.icon->x, where[k].first);
      EXPECT_DOUBLE_EQ(f.icon->y, where[k].second);
      ++k;
    }
  EXPECT_EQ(bed->state.dinoTrophies, dinoCounts);
}

}  // namespace
}  // namespace game
