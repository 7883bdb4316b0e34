/*
 * Applies the shared scheme check, then records the address instead of opening it.
 */
#include "engine/system/RecordingUrlOpener.h"

namespace engine::system {

bool RecordingUrlOpener::open(const std::string& url) {
  if (!isOpenableUrl(url, appSchemes_)) {
    logRefused(url);
    return false;
  }
  opened_.push_back(url);
  return true;
}

}  // namespace engine::system
