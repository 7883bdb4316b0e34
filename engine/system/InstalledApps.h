#pragma once
// The installed-app test: the launcher icon of an installed app, by package name. The
// desktop has no other apps; a tester names the ones to find (--installed PKG,PKG).
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine::system {

class InstalledApps {
public:
  InstalledApps() = default;
  explicit InstalledApps(std::set<std::string> packages) : packages_(std::move(packages)) {}

  // "a.b,c.d" -> {"a.b", "c.d"}; spaces around names and empty names are dropped.
  static InstalledApps fromList(std::string_view commaSeparated);

  bool isInstalled(const std::string& packageName) const { return packages_.count(packageName) != 0; }
  // The launcher icon's image path, nothing when the app is not installed. The desktop has
  // no icons of other apps, so an installed one answers with `placeholderIcon`.
  std::optional<std::string> launcherIcon(const std::string& packageName, const std::string& placeholderIcon) const;

  const std::set<std::string>& packages() const { return packages_; }

private:
  std::set<std::string> packages_;
};

}  // namespace engine::system
