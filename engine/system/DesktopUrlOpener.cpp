/*
 * Checks an address against the allowed schemes and hands it to a launcher, by default
 * spawnDetached, which starts the program and returns at once. A true result means the program
 * started, not that it succeeded.
 */
#include "engine/system/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine::system {

bool spawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // The spawn call finds the end of the arguments by this null, hence the one extra slot reserved.
  args.push_back(nullptr);
  pid_t pid = 0;
  // Failure comes back as the return value, not through errno.
  int rc = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) return false;
  // Reaped on its own thread so the caller never waits and no zombie stays behind.
  std::thread([pid] {
    int status = 0;
    // A signal can interrupt the wait before the child has ended, so EINTR tries again.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

DesktopUrlOpener::DesktopUrlOpener(std::vector<std::string> appSchemes)
    : DesktopUrlOpener(std::move(appSchemes), &spawnDetached) {}
DesktopUrlOpener::DesktopUrlOpener(std::vector<std::string> appSchemes, Launcher launcher)
    : appSchemes_(std::move(appSchemes)), launcher_(std::move(launcher)) {}

bool DesktopUrlOpener::open(const std::string& url) {
  if (!isOpenableUrl(url, appSchemes_)) {
    logRefused(url);
    return false;
  }
  if (!launcher_({"xdg-open", url})) {
    logLine("Could not start xdg-open for " + printable(url));
    return false;
  }
  return true;
}

}  // namespace engine::system
