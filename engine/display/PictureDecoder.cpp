#include "engine/display/PictureDecoder.h"

#include <SDL.h>

namespace engine {

PictureDecoder::PictureDecoder(MainQueue& queue, bool useWorkers) : queue_(queue) {
  if (!useWorkers) return;
  for (int i = 0; i < kWorkers; ++i)
    workers_.emplace_back([this] {
      work();
      // SDL keeps an error message for each thread that met one (a file that would not
      // decode); a thread SDL did not start lets it go itself.
      SDL_TLSCleanup();
    });
}

PictureDecoder::~PictureDecoder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  for (auto& worker : workers_) worker.join();
  // What the workers finished while stopping goes here, on the event thread.
  abandoned_.clear();
}

void PictureDecoder::submit(Job job) {
  if (workers_.empty()) {
    queue_.post([job = std::move(job)] {
      if (auto then = job()) then();
    });
    return;
  }
  {
    std::lock_guard lock(mutex_);
    jobs_.emplace_back(nextJob_++, std::move(job));
  }
  wake_.notify_one();
}

void PictureDecoder::work() {
  for (;;) {
    std::pair<std::uint64_t, Job> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    std::function<void()> then = job.second();
    // The spent job travels with its result: whatever either holds (a picture, a caller's
    // callback) is let go on the event thread, never here.
    std::function<void()> handBack = [spent = std::move(job.second), then = std::move(then)] {
      if (then) then();
    };
    std::lock_guard lock(mutex_);
    if (stopping_) {
      abandoned_.push_back(std::move(handBack));
      return;
    }
    finished_[job.first] = std::move(handBack);
    // Handed over in order: a result waits for those of the jobs given before it.
    for (auto next = finished_.find(nextResult_); next != finished_.end(); next = finished_.find(nextResult_)) {
      queue_.post(std::move(next->second));
      finished_.erase(next);
      ++nextResult_;
    }
  }
}

}  // namespace engine
