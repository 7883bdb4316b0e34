#pragma once
// The opener the game is given: it hands addresses to the platform's opener and keeps
// every address accepted, in order (the driver dumps them as `openedUrls`, whichever way
// the game opened them). The desktop has no store of its own, so the store's rating pop-up
// is drawn by the engine as a modal layer (through the `showRating` callback) and the
// store's page of the app is opened behind it, where a rating can really be given.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/UrlOpener.h"

namespace engine {

class EngineUrlOpener final : public system::UrlOpener {
public:
  EngineUrlOpener(std::unique_ptr<system::UrlOpener> platform, system::RatingStore store,
                  std::function<void(const std::string& packageName)> showRating);

  bool open(const std::string& url) override;
  // The store's rating pop-up for `packageName`, with the store's page of it opened behind.
  void requestRating(const std::string& packageName);
  const system::RatingStore& ratingStore() const { return store_; }

  const std::vector<std::string>& openedUrls() const { return opened_; }
  // Package names of every rating request, in order.
  const std::vector<std::string>& ratingRequests() const { return ratings_; }
  system::UrlOpener& platform() { return *platform_; }

private:
  std::unique_ptr<system::UrlOpener> platform_;
  system::RatingStore store_;
  std::function<void(const std::string&)> showRating_;
  std::vector<std::string> opened_;
  std::vector<std::string> ratings_;
};

}  // namespace engine
