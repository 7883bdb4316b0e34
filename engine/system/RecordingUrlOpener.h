#pragma once
// The opener of headless runs: opens nothing, keeps every address it accepted, in order
// (the driver dumps them as `openedUrls`).
#include <string>
#include <utility>
#include <vector>

#include "engine/system/UrlOpener.h"

namespace engine::system {

class RecordingUrlOpener final : public UrlOpener {
public:
  // `appSchemes`: the apps' schemes it accepts besides the web's (see isOpenableUrl).
  explicit RecordingUrlOpener(std::vector<std::string> appSchemes = {}) : appSchemes_(std::move(appSchemes)) {}

  bool open(const std::string& url) override;

  const std::vector<std::string>& openedUrls() const { return opened_; }

private:
  std::vector<std::string> appSchemes_;
  std::vector<std::string> opened_;
};

}  // namespace engine::system
