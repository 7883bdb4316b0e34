#pragma once
// UTF-8 to code points and back; damaged bytes become U+FFFD rather than failing.
#include <string>
#include <string_view>

namespace engine {

std::u32string decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t codepoint);

// The longest start of `text` of at most `maxBytes` that ends between two characters, so a
// cut never leaves half of one.
std::string_view utf8Prefix(std::string_view text, size_t maxBytes);

}  // namespace engine
