#include "engine/display/PictureDecoder.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <vector>

namespace engine {
namespace {

// Jobs run side by side on the workers, yet their results reach the event thread in the order
// the jobs were given: a slow first job holds back the quick ones after it.
TEST(PictureDecoderWorkers, ResultsArriveInTheOrderTheJobsWereGiven) {
  for (const bool workers : {true, false}) {
    SCOPED_TRACE(workers ? "on workers" : "between frames");
    MainQueue queue;
    std::vector<int> arrived;
    std::atomic<int> running = 0, most = 0;
    {
      PictureDecoder decoder(queue, workers);
      for (int i = 0; i < 6; ++i)
        decoder.submit([&, i]() -> std::function<void()> {
          const int now = ++running;
          for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
          }
          SDL_Delay(i == 0 ? 60 : 5);
          --running;
          return [&arrived, i] { arrived.push_back(i); };
        });
      for (int tries = 0; tries < 1000 && arrived.size() < 6; ++tries) {
        queue.drain();
        SDL_Delay(1);
      }
    }
    EXPECT_EQ(arrived, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(most.load(), workers ? PictureDecoder::kWorkers : 1) << "jobs run side by side on workers only";
  }
}

}  // namespace
}  // namespace engine
