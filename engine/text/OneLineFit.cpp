#include "engine/text/OneLineFit.h"

#include <algorithm>
#include <string>

#include "engine/text/CaptionFit.h"
#include "engine/text/Text.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

constexpr char32_t kEllipsis = U'\u2026';

std::string encoded(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) appendUtf8(out, c);
  return out;
}

// The first `count` characters, without the spaces they end in, and the ellipsis.
std::string cutAt(const std::u32string& text, size_t count) {
  std::u32string cut = text.substr(0, count);
  while (!cut.empty() && cut.back() == U' ') cut.pop_back();
  cut.push_back(kEllipsis);
  return encoded(cut);
}

}  // namespace

void fitOnOneLine(Text& text, double maxWidth, double floor, double step) {
  TextOptions o = text.options();
  std::u32string chars = decodeUtf8(o.text);
  std::replace_if(chars.begin(), chars.end(), [](char32_t c) { return c == U'\n' || c == U'\r'; }, U' ');
  o.text = encoded(chars);
  o.wrapWidth = 0;
  if (o.text == text.options().text && text.options().wrapWidth == 0 && text.width <= maxWidth) return;
  auto widthWith = [&](const TextOptions& options) {
    text.setOptions(options);
    return text.width;
  };
  // The text is left at the size measured last, which is the one chosen.
  const CaptionFit fit = fitCaption(
      [&](double size) {
        o.size = size;
        return widthWith(o);
      },
      o.size, floor, maxWidth, step);
  if (fit.width <= maxWidth) return;
  // The most characters that fit with the ellipsis (the width grows with the characters kept).
  size_t fits = 0, tooMany = chars.size();
  while (tooMany - fits > 1) {
    const size_t middle = fits + (tooMany - fits) / 2;
    TextOptions cut = o;
    cut.text = cutAt(chars, middle);
    (widthWith(cut) <= maxWidth ? fits : tooMany) = middle;
  }
  o.text = cutAt(chars, fits);
  text.setOptions(o);
}

}  // namespace engine
