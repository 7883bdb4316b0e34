#include "engine/display/BackgroundDecodes.h"

#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

// Where a worker and the event thread meet over one decode. Whoever claims it first decodes
// it (a worker, or the event thread when a load comes before any worker began); the event
// thread keeps what came out once, and hands that picture to every request.
struct BackgroundDecodes::Pending {
  // Set before the job is given, then only read.
  std::string path, file;
  std::filesystem::path full;
  KeepRequest request;

  // Event thread only. The decode as a task of the module: inactive once the module is gone.
  std::shared_ptr<TaskState> life;
  bool settled = false;
  PicturePtr picture;
  std::vector<std::pair<std::shared_ptr<TaskState>, PictureCallback>> waiters;

  ~Pending() {
    if (decoded_.surface) SDL_FreeSurface(decoded_.surface);
  }
  // Any thread: true for the one caller that is to decode.
  bool claim() {
    std::lock_guard lock(mutex_);
    if (stage_ != Stage::Queued) return false;
    stage_ = Stage::Decoding;
    return true;
  }
  void finish(DecodedPicture decoded) {
    {
      std::lock_guard lock(mutex_);
      decoded_ = decoded;
      stage_ = Stage::Decoded;
    }
    cv_.notify_all();
  }
  // Waits for the decode and takes its surface (once).
  DecodedPicture take() {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [this] { return stage_ == Stage::Decoded; });
    return std::exchange(decoded_, DecodedPicture{});
  }

private:
  enum class Stage { Queued, Decoding, Decoded };
  std::mutex mutex_;
  std::condition_variable cv_;
  Stage stage_ = Stage::Queued;  // guarded by mutex_
  DecodedPicture decoded_;       // guarded by mutex_
};

BackgroundDecodes::BackgroundDecodes(PictureCache& cache, MainQueue& queue, bool onWorker)
    : cache_(cache), decoder_(queue, onWorker) {}

BackgroundDecodes::PendingKey BackgroundDecodes::pendingKey(const std::string& file, const KeepRequest& r) {
  return {file, r.targetW, r.targetH, r.cellW, r.cellH, r.keptCellW, r.keptCellH};
}

std::optional<PicturePtr> BackgroundDecodes::takeUnderWay(const std::string& file, const KeepRequest& r) {
  const auto it = pending_.find(pendingKey(file, r));
  if (it == pending_.end()) return std::nullopt;
  return settle(*it->second);
}

PicturePtr BackgroundDecodes::settle(Pending& p) {
  if (!p.settled) {
    if (p.claim()) p.finish(decodePicture(p.full, p.request));
    p.picture = cache_.keep(p.path, p.file, p.full, p.take());
    p.settled = true;
  }
  return p.picture;
}

std::shared_ptr<BackgroundDecodes::Pending> BackgroundDecodes::beginOrJoin(const std::string& path,
                                                                          const std::string& file,
                                                                          const std::filesystem::path& full,
                                                                          const KeepRequest& r) {
  const PendingKey key = pendingKey(file, r);
  if (auto it = pending_.find(key); it != pending_.end()) return it->second;
  auto pending = std::make_shared<Pending>();
  pending->path = path;
  pending->file = file;
  pending->full = full;
  pending->request = r;
  pending->life = tasks_.newTask();
  pending_[key] = pending;
  // The job touches nothing but its Pending (without workers it may run once the module is
  // gone); its result runs on the event thread, and only while the module is there.
  decoder_.submit([this, key, pending]() -> std::function<void()> {
    if (pending->claim()) pending->finish(decodePicture(pending->full, pending->request));
    return [this, key, pending] {
      if (pending->life->active()) handOverDecoded(key, pending);
    };
  });
  return pending;
}

void BackgroundDecodes::handOverDecoded(const PendingKey& key, const std::shared_ptr<Pending>& pending) {
  pending->life->finished = true;
  const PicturePtr picture = settle(*pending);
  if (auto it = pending_.find(key); it != pending_.end() && it->second == pending) pending_.erase(it);
  // A request from inside a callback starts afresh (or finds the picture kept).
  for (auto& [task, done] : std::exchange(pending->waiters, {}))
    if (task->active()) {
      task->finished = true;
      done(picture);
    }
}

TaskHandle BackgroundDecodes::request(const std::string& path, const std::string& file,
                                      const std::filesystem::path& full, const KeepRequest& r, PictureCallback done) {
  auto task = tasks_.newTask();
  beginOrJoin(path, file, full, r)->waiters.emplace_back(task, std::move(done));
  return TaskHandle(task);
}

TaskHandle BackgroundDecodes::handOver(PicturePtr kept, PictureCallback done) {
  auto task = tasks_.newTask();
  decoder_.submit([task, kept = std::move(kept), done = std::move(done)]() -> std::function<void()> {
    return [task, kept, done] {
      if (!task->active()) return;
      task->finished = true;
      done(kept);
    };
  });
  return TaskHandle(task);
}

void BackgroundDecodes::begin(const std::string& path, const std::string& file, const std::filesystem::path& full,
                              const KeepRequest& r) {
  beginOrJoin(path, file, full, r);
}

}  // namespace engine
