#include "engine/display/PictureDecoder.h"

namespace engine {

PictureDecoder::PictureDecoder(MainQueue& queue, bool useWorker) : queue_(queue) {
  if (useWorker) worker_ = std::thread([this] { work(); });
}

PictureDecoder::~PictureDecoder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void PictureDecoder::submit(Job job) {
  if (!worker_.joinable()) {
    queue_.post([job = std::move(job)] {
      if (auto then = job()) then();
    });
    return;
  }
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void PictureDecoder::work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    if (auto then = job()) queue_.post(std::move(then));
  }
}

}  // namespace engine
