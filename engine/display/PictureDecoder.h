#pragma once
// Decoding off the event thread: worker threads take jobs in the order given and hand each
// one's result to the event thread through the MainQueue, so it arrives between frames (step
// 2 of the frame). Two workers decode side by side (a screen's two large pictures at once);
// their results are still handed over in the order the jobs were given. Where no worker may
// run (a platform without threads, or a run on the virtual clock, which must replay the same
// every time), a job runs on the event thread when the queue is next drained instead: still
// never inside the call that gave it.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/MainQueue.h"

namespace engine {

class PictureDecoder {
public:
  // A job does its work (on a worker) and returns what is to run on the event thread.
  using Job = std::function<std::function<void()>()>;
  static constexpr int kWorkers = 2;

  PictureDecoder(MainQueue& queue, bool useWorkers);
  // Waits for the jobs under way; jobs not yet started, and results not yet handed over, are
  // dropped. Event thread: what a job or its result holds is always let go there, after the
  // result has run or when it is dropped, never on a worker.
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  void submit(Job job);
  bool onWorker() const { return !workers_.empty(); }

private:
  void work();

  MainQueue& queue_;
  std::mutex mutex_;
  std::condition_variable wake_;
  // Guarded by mutex_: jobs waiting with their numbers, results finished before an earlier
  // job's, the numbers of the next job given and the next result to hand over.
  std::deque<std::pair<std::uint64_t, Job>> jobs_;
  std::map<std::uint64_t, std::function<void()>> finished_;
  std::vector<std::function<void()>> abandoned_;  // finished while stopping, never run
  std::uint64_t nextJob_ = 0, nextResult_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace engine
