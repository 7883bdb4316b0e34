/*
 * Asks getrandom again after a short read or a signal, until the buffer is full or another error
 * comes.
 */
#include "engine/core/Entropy.h"

#include <cerrno>

#include <sys/random.h>

namespace engine {

bool systemEntropy(unsigned char* out, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::getrandom(out, size, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    out += n;
    size -= std::size_t(n);
  }
  return true;
}

}  // namespace engine
