#pragma once
// The pair kerning a typeface defines (its GPOS or kern table), measured by shaping each
// pair of characters with HarfBuzz and comparing with the glyphs' own advances.
#include <filesystem>
#include <vector>

namespace fonttool {

struct KernPair {
  char32_t first = 0;
  char32_t second = 0;
  int amount = 0;  // pixels at `pixelSize`
};

// Pairs of codes in [firstCode, lastCode] whose kerning rounds to a non-zero pixel amount,
// ordered by first then second code.
std::vector<KernPair> readKerning(const std::filesystem::path& fontFile, int pixelSize, char32_t firstCode,
                                  char32_t lastCode);

}  // namespace fonttool
