#include "engine/display/BackgroundDecodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/display/TestImages.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// With worker threads and without: what is handed over, when, and to whom.
class BackgroundDecodesTest : public testsupport::TempDirTest, public ::testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    testing::writePng(tmp / "large.png", 1024, 1024, 9, 9, 9);
    testing::writePng(tmp / "small.png", 16, 16, 1, 1, 1);
  }
  TaskHandle ask(const char* file, std::vector<std::string>& arrived, const std::string& who) {
    return decodes.request(file, file, tmp / file, KeepRequest{8, 8},
                           [&arrived, who](PicturePtr p) { arrived.push_back(p ? who : who + " (empty)"); });
  }
  // Drains until `count` have arrived (or a while has passed), then a few more times.
  void drainUntil(const std::vector<std::string>& arrived, size_t count) {
    for (int i = 0; i < 1000 && arrived.size() < count; ++i) {
      queue.drain();
      if (arrived.size() < count) SDL_Delay(1);
    }
    for (int i = 0; i < 5; ++i) queue.drain();
  }
  MainQueue queue;
  PictureCache cache;
  BackgroundDecodes decodes{cache, queue, GetParam()};
};

// A slow decode begun first holds back a quick one begun after it, and a request for a decode
// under way joins it: one decode, every request handed the same picture.
TEST_P(BackgroundDecodesTest, HandedOverInTheOrderTheDecodesWereBegunEachOnce) {
  std::vector<std::string> arrived;
  TaskScope requests;
  requests.add(ask("large.png", arrived, "large"));
  requests.add(ask("small.png", arrived, "small"));
  requests.add(ask("small.png", arrived, "small again"));
  requests.add(ask("missing.png", arrived, "missing"));
  EXPECT_TRUE(arrived.empty()) << "never inside the call";
  drainUntil(arrived, 4);
  EXPECT_EQ(arrived, (std::vector<std::string>{"large", "small", "small again", "missing (empty)"}));
  EXPECT_EQ(cache.decodeCount(), 3u);
  EXPECT_FALSE(decodes.takeUnderWay("small.png", KeepRequest{8, 8})) << "handed over: no longer under way";
}

// A load on the event thread takes the decode under way; the request waiting for it is then
// handed that very picture, not a second decode.
TEST_P(BackgroundDecodesTest, ALoadTakesTheDecodeUnderWay) {
  std::vector<std::string> arrived;
  PicturePtr handed;
  const TaskHandle waiting = decodes.request("large.png", "large.png", tmp / "large.png", KeepRequest{8, 8},
                                             [&](PicturePtr p) { handed = p; arrived.push_back("large"); });
  const auto taken = decodes.takeUnderWay("large.png", KeepRequest{8, 8});
  ASSERT_TRUE(taken && *taken);
  EXPECT_EQ((*taken)->pixelWidth(), 8);
  EXPECT_FALSE(decodes.takeUnderWay("large.png", KeepRequest{16, 16})) << "another kept size is another decode";
  drainUntil(arrived, 1);
  EXPECT_EQ(handed, *taken);
  EXPECT_EQ(cache.decodeCount(), 1u);
  EXPECT_FALSE(waiting.active()) << "finished once handed over";
}

// A callback may cancel another request of the same decode (it gets nothing), and a request
// it makes is a new one, handed over later, never inside the hand-over that is running.
TEST_P(BackgroundDecodesTest, ACallbackCancelsAnotherRequestAndAsksAnew) {
  std::vector<std::string> arrived;
  TaskHandle second, fresh;
  const TaskHandle first = decodes.request("small.png", "small.png", tmp / "small.png", KeepRequest{8, 8},
                                           [&](PicturePtr) {
                                             arrived.push_back("first");
                                             second.cancel();
                                             fresh = ask("small.png", arrived, "asked from the callback");
                                           });
  second = ask("small.png", arrived, "second");
  for (int i = 0; i < 1000 && arrived.empty(); ++i) {
    queue.drain();
    if (arrived.empty()) SDL_Delay(1);
  }
  EXPECT_EQ(arrived, (std::vector<std::string>{"first"})) << "the drain that handed the decode over";
  drainUntil(arrived, 2);
  EXPECT_EQ(arrived, (std::vector<std::string>{"first", "asked from the callback"}));
  EXPECT_FALSE(first.active() || second.active() || fresh.active());
}

INSTANTIATE_TEST_SUITE_P(WorkerOrNot, BackgroundDecodesTest, ::testing::Bool(),
                         [](const auto& instance) { return instance.param ? "OnAWorker" : "BetweenFrames"; });

}  // namespace
}  // namespace engine
