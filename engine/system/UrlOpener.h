#pragma once
// Opening an address in the browser or a store app. Only addresses with an allowed scheme
// are opened (see isOpenableUrl); anything else is refused with a log line.
#include <string>
#include <string_view>
#include <vector>

namespace engine::system {

// The web's http and https, and the apps' own schemes the program names (a store's, say),
// compared without case; no control characters or spaces anywhere in the address.
bool isOpenableUrl(std::string_view url, const std::vector<std::string>& appSchemes = {});

// Letters, digits, '_' and '.', not starting or ending with '.' (as store package names are).
bool isPackageName(std::string_view name);

// The store whose rating pop-up the engine draws and whose page of the app it opens behind
// it; the program names it.
struct RatingStore {
  std::string name;        // shown in the pop-up
  std::string pagePrefix;  // + a package name: that app's page in the store
};

// The store's page of an app; empty when `packageName` is no package name or the store has
// no page.
std::string storeRatingPageUrl(const RatingStore& store, std::string_view packageName);

// Outside text made safe for one log line: control characters become '?'.
std::string printable(std::string_view text);

// The refusal line both openers log.
void logRefused(std::string_view url);

class UrlOpener {
public:
  virtual ~UrlOpener() = default;
  // True when the address was handed on (not whether a browser really showed it).
  virtual bool open(const std::string& url) = 0;
};

}  // namespace engine::system
