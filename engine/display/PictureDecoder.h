#pragma once
// Decoding off the event thread: one worker thread takes jobs in the order given and hands
// each one's result to the event thread through the MainQueue, so it arrives between
// frames (step 2 of the frame). Where no worker may run (a platform without threads, or a
// run on the virtual clock, which must replay the same every time), a job runs on the event
// thread when the queue is next drained instead: still never inside the call that gave it.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/core/MainQueue.h"

namespace engine {

class PictureDecoder {
public:
  // A job does its work (on the worker) and returns what is to run on the event thread.
  using Job = std::function<std::function<void()>()>;

  PictureDecoder(MainQueue& queue, bool useWorker);
  // Waits for the job under way; jobs not yet started are dropped.
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  void submit(Job job);
  bool onWorker() const { return worker_.joinable(); }

private:
  void work();

  MainQueue& queue_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;  // guarded by mutex_
  bool stopping_ = false;  // guarded by mutex_
  std::thread worker_;
};

}  // namespace engine
