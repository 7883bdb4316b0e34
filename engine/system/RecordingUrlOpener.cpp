#include "engine/system/RecordingUrlOpener.h"

#include "engine/core/Log.h"

namespace engine::system {

bool RecordingUrlOpener::open(const std::string& url) {
  if (!isOpenableUrl(url)) {
    logRefused(url);
    return false;
  }
  opened_.push_back(url);
  return true;
}

void RecordingUrlOpener::requestRating(const std::string& packageName) {
  auto url = storeRatingPageUrl(packageName);
  if (url.empty()) {
    logLine("No rating page for the package name " + printable(packageName));
    return;
  }
  open(url);
}

}  // namespace engine::system
