#pragma once
// Opens addresses in a new browser tab: window.open(url, '_blank', 'noopener'), the address
// handed over as a string argument, never written into script. The rating pop-up opens the
// store's web page, as on the desktop.
#include <string>
#include <vector>

#include "engine/system/UrlOpener.h"

namespace engine::system {

class BrowserUrlOpener final : public UrlOpener {
public:
  // `appSchemes`: the apps' schemes it opens besides the web's (see isOpenableUrl).
  explicit BrowserUrlOpener(std::vector<std::string> appSchemes) : appSchemes_(std::move(appSchemes)) {}

  bool open(const std::string& url) override;

private:
  std::vector<std::string> appSchemes_;
};

// The browser's own user-agent string (navigator.userAgent).
std::string browserUserAgent();

}  // namespace engine::system
