/*
 * Tracks announced resource files that are not in the folder yet and holds callbacks until the
 * files they need are there. Names enter pending_ through expect and leave it in arrived, which
 * checks the disk and then hands ready waiters to release. Callbacks run only from the main queue.
 */
#include "engine/io/ResourceArrival.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::io {
void ResourceArrival::expect(const std::vector<std::string>& paths) {
  for (const auto& p : paths)
    if (!files_.exists(Dir::Resources, p)) pending_.insert(p);
  if (!pending_.empty()) logLine("Resources: " + std::to_string(pending_.size()) + " files on their way");
}

void ResourceArrival::arrived() {
  // No waiter can be stranded here: one is stored only while a pending name matches it, and the
  // pass that empties pending_ moves them all out.
  if (pending_.empty()) return;
  for (auto it = pending_.begin(); it != pending_.end();)
    it = files_.exists(Dir::Resources, *it) ? pending_.erase(it) : std::next(it);
  if (pending_.empty()) logLine("Resources: every file has arrived");
  std::vector<Waiter> ready;
  // Cancelled waiters land in the tail with the ready ones, so both leave waiters_, but only
  // active ones are released, in the order they registered.
  auto still = std::stable_partition(waiters_.begin(), waiters_.end(), [this](const Waiter& w) {
    return w.task->active() && anyOnItsWay(w.waitsFor);
  });
  for (auto it = still; it != waiters_.end(); ++it)
    if (it->task->active()) ready.push_back(std::move(*it));
  waiters_.erase(still, waiters_.end());
  for (auto& w : ready) release(std::move(w));
}

bool ResourceArrival::onItsWay(const std::string& path) const {
  if (pending_.count(path)) return true;
  return std::any_of(std::begin(kDenserVariants), std::end(kDenserVariants),
                     [&](int k) { return pending_.count(denserVariant(path, k)) > 0; });
}

bool ResourceArrival::twinThere(const std::string& path) const {
  const std::string plain = plainVariant(path);
  if (plain != path && files_.exists(Dir::Resources, plain)) return true;
  return std::any_of(std::begin(kDenserVariants), std::end(kDenserVariants), [&](int k) {
    const std::string twin = denserVariant(plain, k);
    return twin != path && files_.exists(Dir::Resources, twin);
  });
}

bool ResourceArrival::anyOnItsWay(const std::function<bool(const std::string&)>& waitsFor) const {
  return std::any_of(pending_.begin(), pending_.end(), [&](const std::string& p) { return waitsFor(p); });
}

void ResourceArrival::release(Waiter w) {
  // Captures no `this`, and checks the task again because it may be cancelled before the queue
  // drains.
  queue_.post([task = std::move(w.task), done = std::move(w.done)] {
    if (!task->active()) return;
    task->finished = true;
    done();
  });
}

TaskHandle ResourceArrival::whenArrived(std::function<bool(const std::string&)> waitsFor, std::function<void()> done) {
  auto task = std::make_shared<TaskState>();
  Waiter w{task, std::move(waitsFor), std::move(done)};
  if (anyOnItsWay(w.waitsFor)) {
    waiters_.push_back(std::move(w));
  } else {
    release(std::move(w));
  }
  return TaskHandle(task);
}

TaskHandle ResourceArrival::whenArrived(std::vector<std::string> paths, std::function<void()> done) {
  // Shared, so copies of the predicate use one set. An empty list matches nothing, so `done` is
  // posted at once.
  auto names = std::make_shared<std::set<std::string>>();
  for (const auto& p : paths) {
    names->insert(p);
    for (int k : kDenserVariants) names->insert(denserVariant(p, k));
  }
  return whenArrived([names](const std::string& p) { return names->count(p) > 0; }, std::move(done));
}

}  // namespace engine::io
