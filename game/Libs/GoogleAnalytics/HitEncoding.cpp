/*
 * Turns a hit's parameters into a form-encoded body, and percent sequences in a text back into
 * bytes. The two directions share no state.
 */
#include "game/Libs/GoogleAnalytics/HitEncoding.h"

#include "engine/net/Http.h"

namespace game {

std::string encodeHitParams(const GaParams& params) {
  std::string out;
  for (const auto& [name, value] : params) {
    if (!value.isSet()) continue;
    std::string escaped = engine::net::urlEscape(value.text());
    if (escaped.empty()) continue;
    out += name;
    out += '=';
    out += escaped;
    out += '&';
  }
  return out;
}

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text, so a trailing "%4" is copied unchanged. "%2F" gives 2
    // * 16 + 15 = 47, a slash.
    if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace game
