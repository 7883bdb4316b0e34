#include "engine/system/BrowserUrlOpener.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/core/Log.h"

// A blocked pop-up gives null; 'noopener' gives null too in some browsers, so only an
// exception counts as a failure.
EM_JS(int, qt_open_window, (const char* url), {
  try {
    window.open(UTF8ToString(url), '_blank', 'noopener');
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(char*, qt_user_agent, (), {
  const text = typeof navigator !== 'undefined' ? navigator.userAgent : 'node';
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

namespace engine::system {

bool BrowserUrlOpener::open(const std::string& url) {
  if (!isOpenableUrl(url, appSchemes_)) {
    logRefused(url);
    return false;
  }
  if (!qt_open_window(url.c_str())) {
    logLine("The browser refused to open " + printable(url));
    return false;
  }
  return true;
}

std::string browserUserAgent() {
  char* text = qt_user_agent();
  std::string out(text);
  std::free(text);
  return out;
}

}  // namespace engine::system
