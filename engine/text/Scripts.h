#pragma once
// Which writing system a character belongs to, as far as shaping needs it:
// the HarfBuzz script tag and whether it runs right to left.
namespace engine {

// Four-letter ISO 15924 tag ("Arab", "Hani", "Latn", ...); "Zyyy" for characters
// shared by every script (digits, punctuation, spaces).
const char* scriptTag(char32_t cp);
bool isRightToLeft(char32_t cp);
// Ideographs and kana may break a line between any two of them.
bool breaksAnywhere(char32_t cp);

}  // namespace engine
