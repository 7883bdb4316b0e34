#include "engine/display/PictureDecoder.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <memory>
#include <thread>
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

// Notes the thread that lets it go.
struct ReleasedOn {
  explicit ReleasedOn(std::thread::id* on) : where(on) {}
  ~ReleasedOn() { *where = std::this_thread::get_id(); }
  std::thread::id* where;
};

// What a job and its result hold (a picture, a caller's callback) is let go on the event
// thread: after the result has run, and when the decoder stops with the job under way.
TEST(PictureDecoderWorkers, WhatAJobAndItsResultHoldIsLetGoOnTheEventThread) {
  const std::thread::id eventThread = std::this_thread::get_id();
  MainQueue queue;
  std::thread::id job, result;
  bool arrived = false;
  {
    PictureDecoder decoder(queue, true);
    decoder.submit([held = std::make_shared<ReleasedOn>(&job), &result, &arrived]() -> std::function<void()> {
      return [kept = std::make_shared<ReleasedOn>(&result), &arrived] { arrived = true; };
    });
    for (int tries = 0; tries < 1000 && !arrived; ++tries) {
      queue.drain();
      SDL_Delay(1);
    }
  }
  ASSERT_TRUE(arrived);
  EXPECT_EQ(job, eventThread) << "the spent job";
  EXPECT_EQ(result, eventThread) << "its result";
}

TEST(PictureDecoderWorkers, AJobFinishedWhileTheDecoderStopsIsLetGoOnTheEventThread) {
  const std::thread::id eventThread = std::this_thread::get_id();
  MainQueue queue;
  std::thread::id job, result;
  std::atomic<bool> started = false, finish = false;
  auto decoder = std::make_unique<PictureDecoder>(queue, true);
  decoder->submit([held = std::make_shared<ReleasedOn>(&job), &result, &started, &finish]() -> std::function<void()> {
    started = true;
    while (!finish) SDL_Delay(1);
    return [kept = std::make_shared<ReleasedOn>(&result)] {};
  });
  while (!started) SDL_Delay(1);
  // The job ends a while after the decoder has begun to stop (and waits for it).
  std::thread later([&] {
    SDL_Delay(100);
    finish = true;
  });
  decoder.reset();
  later.join();
  EXPECT_EQ(queue.drain(), 0u) << "a result finished while stopping is never handed over";
  EXPECT_EQ(job, eventThread) << "the spent job";
  EXPECT_EQ(result, eventThread) << "its result";
}

}  // namespace
}  // namespace engine
