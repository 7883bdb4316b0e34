#pragma once
// Random bytes from the system's entropy (getrandom on the desktop, crypto.getRandomValues in
// the browser), for what must differ between installs whatever seeded the game's generator.
// Never for the game's own draws: those come from its generator, so a seed replays them.
#include <cstddef>

namespace engine {

// Fills `size` bytes; false (and `out` unspecified) when the system has none to give.
bool systemEntropy(unsigned char* out, std::size_t size);

}  // namespace engine
