/*
 * Reads a style file line by line, each key overwriting its field in a Style that starts from the
 * defaults. Keys left out keep their default, and a repeated key takes its last value.
 */
#include "tools/fonts/Style.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fonttool {

namespace {

template <class T>
T need(std::istringstream& in) {
  T value{};
  if (!(in >> value)) throw std::runtime_error("missing or bad value");
  return value;
}

Colour readColour(std::istringstream& in) {
  auto hex = need<std::string>(in);
  if (hex.size() != 7 || hex[0] != '#') throw std::runtime_error("colour must be #rrggbb");
  Colour c;
  // For "#ff8000" the pairs ff, 80 and 00 give 1, about 0.502 and 0.
  for (int i = 0; i < 3; ++i) c.rgb[i] = std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16) / 255.0;
  double alpha = 1;
  // The alpha is optional and falls back to 1, not to the Style default: "shadow 0 4 #331a0a"
  // gives an opaque shadow rather than 0.45.
  if (in >> alpha) c.alpha = alpha;
  return c;
}

}  // namespace

Style readStyle(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  Style s;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line);
    std::string key;
    if (!(words >> key) || key[0] == '#') continue;
    try {
      if (key == "size") s.size = need<int>(words);
      else if (key == "em") s.em = need<int>(words);
      else if (key == "line-height") s.lineHeight = need<int>(words);
      else if (key == "base") s.base = need<int>(words);
      else if (key == "page") {
        s.pageWidth = need<int>(words);
        s.pageHeight = need<int>(words);
      } else if (key == "spacing") s.spacing = need<int>(words);
      else if (key == "space-advance") s.spaceAdvance = need<int>(words);
      else if (key == "outline") {
        s.outline = need<double>(words);
        s.outlineColour = readColour(words);
      } else if (key == "shadow") {
        s.shadowX = need<int>(words);
        s.shadowY = need<int>(words);
        s.shadowColour = readColour(words);
      } else if (key == "fill-top") s.fillTop = readColour(words);
      else if (key == "fill-bottom") s.fillBottom = readColour(words);
      else if (key == "highlight") {
        s.highlightDepth = need<int>(words);
        s.highlight = readColour(words);
      } else throw std::runtime_error("unknown key '" + key + "'");
    } catch (const std::exception& e) {
      // Adds the file and line number to errors from the helpers, from stoi and from unknown keys
      // alike.
      throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": " + e.what());
    }
  }
  return s;
}

}  // namespace fonttool
