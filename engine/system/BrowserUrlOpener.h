#pragma once
// Opens addresses in a new browser tab: window.open(url, '_blank', 'noopener'), the address
// handed over as a string argument, never written into script. The rating pop-up opens the
// store's web page, as on the desktop.
#include <string>

#include "engine/system/UrlOpener.h"

namespace engine::system {

class BrowserUrlOpener final : public UrlOpener {
public:
  bool open(const std::string& url) override;
};

// The browser's own user-agent string (navigator.userAgent).
std::string browserUserAgent();

}  // namespace engine::system
