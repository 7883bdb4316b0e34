/*
 * Wraps another URL opener so that the addresses it accepts are recorded, and turns a rating
 * request into a callback plus an ordinary open() of the store's page.
 */
#include "engine/backend/EngineUrlOpener.h"

#include "engine/core/Log.h"

namespace engine {

EngineUrlOpener::EngineUrlOpener(std::unique_ptr<system::UrlOpener> platform, system::RatingStore store,
                                 std::function<void(const std::string&)> showRating)
    : platform_(std::move(platform)), store_(std::move(store)), showRating_(std::move(showRating)) {}

bool EngineUrlOpener::open(const std::string& url) {
  if (!platform_->open(url)) return false;
  opened_.push_back(url);
  return true;
}

void EngineUrlOpener::requestRating(const std::string& packageName) {
  const std::string page = system::storeRatingPageUrl(store_, packageName);
  if (page.empty()) {
    logLine("No rating page for the package name " + system::printable(packageName));
    return;
  }
  // An empty page has already ended the request, so only names that yield a page reach this list,
  // the callback and open().
  ratings_.push_back(packageName);
  logLine("Store rating requested for " + packageName);
  if (showRating_) showRating_(packageName);
  open(page);
}

}  // namespace engine
