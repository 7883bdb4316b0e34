#include "engine/core/Entropy.h"

#include <emscripten.h>

// 1 when the page's crypto filled the bytes (at most 65536 a call, as the browser allows).
EM_JS(int, qt_crypto_random, (unsigned char* out, int size), {
  try {
    crypto.getRandomValues(HEAPU8.subarray(out, out + size));
    return 1;
  } catch (e) {
    return 0;
  }
});

namespace engine {

bool systemEntropy(unsigned char* out, std::size_t size) {
  constexpr std::size_t kMostPerCall = 65536;
  while (size > 0) {
    const std::size_t n = size < kMostPerCall ? size : kMostPerCall;
    if (!qt_crypto_random(out, int(n))) return false;
    out += n;
    size -= n;
  }
  return true;
}

}  // namespace engine
