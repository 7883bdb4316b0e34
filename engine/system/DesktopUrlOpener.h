#pragma once
// Opens addresses through `xdg-open`, started with an argument vector (posix_spawnp, never a
// shell) and not waited for. The rating pop-up opens the store's web page instead.
#include <functional>
#include <string>
#include <vector>

#include "engine/system/UrlOpener.h"

namespace engine::system {

class DesktopUrlOpener final : public UrlOpener {
public:
  // Starts a program from an argument vector; returns false when it could not be started.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  // `appSchemes`: the apps' schemes it opens besides the web's (see isOpenableUrl).
  explicit DesktopUrlOpener(std::vector<std::string> appSchemes);  // the real launcher
  DesktopUrlOpener(std::vector<std::string> appSchemes, Launcher launcher);

  bool open(const std::string& url) override;

private:
  std::vector<std::string> appSchemes_;
  Launcher launcher_;
};

// posix_spawnp of argv[0] with the parent's environment; the child is reaped by a detached
// waiter so no zombie is left behind.
bool spawnDetached(const std::vector<std::string>& argv);

}  // namespace engine::system
