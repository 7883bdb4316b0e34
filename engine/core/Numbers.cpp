#include "engine/core/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the syntax itself, so that strtod's extras (spaces, '+', hex, inf, nan) never get in.
bool wellFormed(std::string_view t) {
  size_t i = 0;
  if (i < t.size() && t[i] == '-') ++i;
  size_t digits = 0;
  while (i < t.size() && isDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && isDigit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t exponent = 0;
    while (i < t.size() && isDigit(t[i])) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == t.size();
}

}  // namespace

bool parseDouble(std::string_view text, double& out) {
  if (!wellFormed(text)) return false;
  // The game never changes the C locale, so strtod's decimal point is '.'.
  const std::string copy(text);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return false;
  out = value;
  return true;
}

std::string formatDouble(double number) {
  if (!std::isfinite(number)) return std::isnan(number) ? "nan" : (number < 0 ? "-inf" : "inf");
  // The fewest significant digits that read back exactly, then, as std::to_chars does, the
  // shorter of the plain and the exponent form (the plain one when both are as long).
  char scientific[40];
  int digits = 1;
  for (; digits < 17; ++digits) {
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, number);
    if (std::strtod(scientific, nullptr) == number) break;
  }
  std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, number);
  const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
  char plain[400];
  std::snprintf(plain, sizeof plain, "%.*f", std::max(0, digits - 1 - exponent), number);
  return std::strlen(plain) <= std::strlen(scientific) ? plain : scientific;
}

}  // namespace engine
