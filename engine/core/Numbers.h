#pragma once
// Reading and writing real numbers without the locale and the same way on every build. The
// browser toolchain's C++ library has no std::from_chars / std::to_chars for double.
#include <string>
#include <string_view>

namespace engine {

// The whole of text as a decimal number in std::from_chars' syntax: an optional '-', digits
// with an optional '.', an optional exponent; no spaces, no '+', no hex, no inf or nan.
bool parseDouble(std::string_view text, double& out);

// The shortest text that reads back as exactly the same number, in std::to_chars' form
// ("12.9", "600", "1e-07").
std::string formatDouble(double number);

}  // namespace engine
