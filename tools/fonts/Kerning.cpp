/*
 * Finds kerning by shaping each ordered pair of characters and measuring how far the second glyph
 * moves from where the first one's plain advance would put it. The distance is taken in font units
 * and rounded to pixels last.
 */
#include "tools/fonts/Kerning.h"

#include <hb.h>

#include <cmath>
#include <stdexcept>

namespace fonttool {

std::vector<KernPair> readKerning(const std::filesystem::path& fontFile, int pixelSize, char32_t firstCode,
                                  char32_t lastCode) {
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(fontFile.c_str());
  if (!blob) throw std::runtime_error("HarfBuzz cannot read " + fontFile.string());
  hb_face_t* face = hb_face_create(blob, 0);
  hb_font_t* font = hb_font_create(face);
  const unsigned upem = hb_face_get_upem(face);
  // A scale equal to the units per em makes HarfBuzz report positions in font units.
  hb_font_set_scale(font, static_cast<int>(upem), static_cast<int>(upem));

  // Only spacing matters here: ligatures and contextual forms would merge or swap glyphs.
  hb_feature_t features[4];
  const char* off[] = {"-liga", "-clig", "-calt", "-dlig"};
  for (int i = 0; i < 4; ++i) hb_feature_from_string(off[i], -1, &features[i]);

  std::vector<KernPair> pairs;
  hb_buffer_t* buffer = hb_buffer_create();
  for (char32_t a = firstCode; a <= lastCode; ++a) {
    for (char32_t b = firstCode; b <= lastCode; ++b) {
      // Clearing also drops direction, script and language, so they are set again for each pair.
      hb_buffer_clear_contents(buffer);
      const uint32_t text[2] = {a, b};
      hb_buffer_add_utf32(buffer, text, 2, 0, 2);
      hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
      hb_buffer_set_script(buffer, HB_SCRIPT_LATIN);
      hb_buffer_set_language(buffer, hb_language_from_string("en", -1));
      hb_shape(font, buffer, features, 4);
      unsigned count = 0;
      const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
      const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, nullptr);
      // Unless two glyphs come out, there is no distance between a pair to measure.
      if (count != 2) continue;
      const hb_position_t nominal = hb_font_get_glyph_h_advance(font, info[0].codepoint);
      const double units = pos[0].x_advance - nominal + pos[1].x_offset;
      // At 64 pixels and 1000 units per em, -80 units is -5.12 and becomes -5; -5 units is -0.32,
      // rounds to 0 and is left out.
      const int amount = static_cast<int>(std::lround(units * pixelSize / upem));
      if (amount != 0) pairs.push_back({a, b, amount});
    }
  }
  hb_buffer_destroy(buffer);
  hb_font_destroy(font);
  hb_face_destroy(face);
  hb_blob_destroy(blob);
  return pairs;
}

}  // namespace fonttool
