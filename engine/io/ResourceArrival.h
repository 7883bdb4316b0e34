#pragma once
// Resource files that come after the start. The browser fetches the game's packages while the
// game already runs (the menu's first, the rest after its first frame) and lays each one into
// the resources folder as it arrives; the desktop has every file from the start. What is still
// on its way is told by the platform; a screen that needs a file waits for it here instead of
// reading a file that is not there yet.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/MainQueue.h"
#include "engine/core/Tasks.h"
#include "engine/io/Files.h"

namespace engine::io {

class ResourceArrival {
public:
  ResourceArrival(const FileSystem& files, MainQueue& queue) : files_(files), queue_(queue) {}

  // The platform: these files (paths in the resources folder) are on their way.
  void expect(const std::vector<std::string>& paths);
  // The platform: files were laid into the folder; those now there have arrived. Waiters
  // whose files have all arrived are called between frames.
  void arrived();

  // Nothing more is on its way.
  bool complete() const { return pending_.empty(); }
  // `path`, or one of its density variants ("@2x" to "@8x"), is still on its way.
  bool onItsWay(const std::string& path) const;
  // Another file of the same picture as `path` (its plain file or a density variant) is
  // there already: a screen can draw from it and take the sharper one when it comes.
  bool twinThere(const std::string& path) const;
  // Some file on its way is one `waitsFor` is true of.
  bool anyOnItsWay(const std::function<bool(const std::string&)>& waitsFor) const;

  // `done`, once, between frames (at the next drain when nothing is on its way now, never
  // inside this call), once no file on its way is one `waitsFor` is true of.
  TaskHandle whenArrived(std::function<bool(const std::string&)> waitsFor, std::function<void()> done);
  // The same for these files (and their density variants).
  TaskHandle whenArrived(std::vector<std::string> paths, std::function<void()> done);

private:
  struct Waiter {
    std::shared_ptr<TaskState> task;
    std::function<bool(const std::string&)> waitsFor;
    std::function<void()> done;
  };
  void release(Waiter w);

  const FileSystem& files_;
  MainQueue& queue_;
  std::set<std::string> pending_;
  std::vector<Waiter> waiters_;
};

}  // namespace engine::io
