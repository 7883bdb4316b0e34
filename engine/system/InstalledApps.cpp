/*
 * Turns a comma-separated list into the set of package names that later lookups are answered from.
 */
#include "engine/system/InstalledApps.h"

namespace engine::system {

InstalledApps InstalledApps::fromList(std::string_view commaSeparated) {
  std::set<std::string> packages;
  size_t start = 0;
  // For "a.b, c" (size 6) start goes 0, 4, 7 and the loop ends. At start == size, as after a
  // trailing comma, the name is empty and dropped.
  while (start <= commaSeparated.size()) {
    size_t end = commaSeparated.find(',', start);
    if (end == std::string_view::npos) end = commaSeparated.size();
    auto name = commaSeparated.substr(start, end - start);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (!name.empty()) packages.emplace(name);
    start = end + 1;
  }
  return InstalledApps(std::move(packages));
}

std::optional<std::string> InstalledApps::launcherIcon(const std::string& packageName,
                                                       const std::string& placeholderIcon) const {
  if (!isInstalled(packageName)) return std::nullopt;
  return placeholderIcon;
}

}  // namespace engine::system
