#pragma once
// Uniform draws from the engine's generator. The standard library's distributions are free to
// turn the same generator output into different numbers (libstdc++ and libc++ do), so a seed
// would replay a different game on the desktop and in the browser; these draws are the same on
// every build. std::mt19937 itself is exactly specified by the standard.
#include <random>

namespace engine {

// A whole number from lo to hi inclusive, without bias (lo <= hi).
int uniformInt(std::mt19937& random, int lo, int hi);

// A real number in [0, 1) with 53 random bits.
double uniformUnit(std::mt19937& random);

// A real number in [lo, hi).
double uniformReal(std::mt19937& random, double lo, double hi);

}  // namespace engine
