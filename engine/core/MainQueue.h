#pragma once
// Work handed from engine worker threads (HTTP, picture decoding) to the event thread. The
// frame loop drains it between input and timers, so game code only ever runs on one thread,
// and what a call holds is let go there too: after it has run, or with the queue.
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

class MainQueue {
public:
  // Any thread.
  void post(std::function<void()> fn) {
    std::function<void()> wake;
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(fn));
      wake = wake_;
    }
    if (wake) wake();
  }

  // Called (on the posting thread) after every post, so a backend sleeping until its next
  // event wakes for the completion. Empty: nobody sleeps.
  void setWakeup(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
  }

  // Event thread: runs everything queued so far (not what those calls queue anew). Returns how many ran.
  size_t drain() {
    std::deque<std::function<void()>> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(queue_);
    }
    for (auto& fn : batch) fn();
    return batch.size();
  }

  // Same, each call handed to `run` (the frame loop guards each one on its own).
  template <class Runner>
  size_t drain(Runner&& run) {
    std::deque<std::function<void()>> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(queue_);
    }
    for (auto& fn : batch) run(fn);
    return batch.size();
  }

  bool empty() const {
    std::lock_guard lock(mutex_);
    return queue_.empty();
  }

private:
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> queue_;
  std::function<void()> wake_;
};

}  // namespace engine
