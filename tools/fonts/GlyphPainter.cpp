/*
 * Turns one character into a coloured RGBA image with FreeType. The constructor opens and sizes
 * the typeface, sets up the stroker and measures the capital height; painting then rasterises the
 * letter and a widened copy of it into two coverage maps. For each pixel it layers shadow,
 * outline, fill and highlight from these maps, in that order. Both maps share pen coordinates, so
 * they can be sampled together even though their bitmaps differ in size. Painting reuses the
 * face's single glyph slot, so calls on one painter must not overlap.
 */
#include "tools/fonts/GlyphPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace fonttool {

namespace {

// A coverage map (0..1) in pen coordinates: x to the right, y downwards from the baseline.
struct Coverage {
  int left = 0;
  int top = 0;  // y of the first row, negative above the baseline
  int width = 0;
  int height = 0;
  std::vector<float> values;

  // Positions outside the map count as empty, which lets callers sample shifted coordinates
  // without checking bounds.
  float at(int x, int y) const {
    int cx = x - left;
    int cy = y - top;
    if (cx < 0 || cy < 0 || cx >= width || cy >= height) return 0;
    return values[static_cast<size_t>(cy) * width + cx];
  }
};

void check(FT_Error error, const char* what) {
  if (error) throw std::runtime_error(std::string("FreeType: ") + what + " failed (" + std::to_string(error) + ")");
}

Coverage rasterise(FT_Glyph glyph) {
  FT_Glyph copy = glyph;
  // The final 0 keeps the caller's glyph alive; `copy` is replaced by a new bitmap glyph, which
  // has to be freed below.
  check(FT_Glyph_To_Bitmap(&copy, FT_RENDER_MODE_NORMAL, nullptr, 0), "rendering a glyph");
  auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(copy);
  const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
  Coverage c;
  c.left = bitmapGlyph->left;
  // FreeType measures upwards from the baseline and this map downwards, so a top of 40 becomes
  // -40.
  c.top = -bitmapGlyph->top;
  c.width = static_cast<int>(bitmap.width);
  c.height = static_cast<int>(bitmap.rows);
  c.values.resize(static_cast<size_t>(c.width) * c.height);
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      // Rows are `pitch` bytes apart, which may be more than the width.
      c.values[static_cast<size_t>(y) * c.width + x] = bitmap.buffer[y * bitmap.pitch + x] / 255.0f;
    }
  }
  FT_Done_Glyph(copy);
  return c;
}

struct Premultiplied {
  double r = 0, g = 0, b = 0, a = 0;
  // Lays a colour over what is there. Starting from empty, a shadow of alpha 0.45 gives a = 0.45;
  // an opaque layer on top then brings it to 1 and hides the shadow.
  void over(const Colour& c, double alpha) {
    r = c.rgb[0] * alpha + r * (1 - alpha);
    g = c.rgb[1] * alpha + g * (1 - alpha);
    b = c.rgb[2] * alpha + b * (1 - alpha);
    a = alpha + a * (1 - alpha);
  }
};

Colour mix(const Colour& from, const Colour& to, double t) {
  Colour c;
  for (int i = 0; i < 3; ++i) c.rgb[i] = from.rgb[i] + (to.rgb[i] - from.rgb[i]) * t;
  return c;
}

std::uint8_t byte(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

}  // namespace

struct GlyphPainter::Impl {
  Style style;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FT_Stroker stroker = nullptr;
  double capHeight = 0;
};

GlyphPainter::GlyphPainter(const std::filesystem::path& fontFile, const Style& style) : impl_(std::make_unique<Impl>()) {
  impl_->style = style;
  check(FT_Init_FreeType(&impl_->library), "starting");
  check(FT_New_Face(impl_->library, fontFile.c_str(), 0, &impl_->face), "opening the typeface");
  check(FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(style.em)), "sizing the typeface");
  check(FT_Stroker_New(impl_->library, &impl_->stroker), "making the stroker");
  // The stroker takes its radius in 64ths of a pixel: an outline of 4 becomes 256 and reaches 4
  // pixels out from the letter's edge.
  FT_Stroker_Set(impl_->stroker, static_cast<FT_Fixed>(std::lround(style.outline * 64)), FT_STROKER_LINECAP_ROUND,
                 FT_STROKER_LINEJOIN_ROUND, 0);
  // The gradient runs from the capitals' top to the baseline, the same for every letter.
  check(FT_Load_Char(impl_->face, 'H', FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP), "measuring capitals");
  impl_->capHeight = impl_->face->glyph->metrics.horiBearingY / 64.0;
}

GlyphPainter::~GlyphPainter() {
  FT_Stroker_Done(impl_->stroker);
  FT_Done_Face(impl_->face);
  FT_Done_FreeType(impl_->library);
}

std::string GlyphPainter::familyName() const { return impl_->face->family_name ? impl_->face->family_name : ""; }

PaintedGlyph GlyphPainter::paint(char32_t code) const {
  const Style& s = impl_->style;
  FT_UInt index = FT_Get_Char_Index(impl_->face, code);
  if (index == 0) throw std::runtime_error("the typeface has no glyph for code " + std::to_string(code));
  check(FT_Load_Glyph(impl_->face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP), "loading a glyph");
  double advance = impl_->face->glyph->advance.x / 64.0;

  FT_Glyph outline = nullptr;
  check(FT_Get_Glyph(impl_->face->glyph, &outline), "copying a glyph");
  FT_Glyph border = nullptr;
  check(FT_Glyph_Copy(outline, &border), "copying a glyph");
  // The 0 picks the outside border and the 1 frees the unstroked copy. Filled, this border covers
  // the letter's body as well as the outline.
  check(FT_Glyph_StrokeBorder(&border, impl_->stroker, 0, 1), "stroking a glyph");
  Coverage fill = rasterise(outline);
  Coverage edge = rasterise(border);
  FT_Done_Glyph(outline);
  FT_Done_Glyph(border);

  // The box must hold the letter, its outline and the outline moved by the shadow offset, which
  // may be negative.
  int left = std::min({fill.left, edge.left, edge.left + s.shadowX});
  int top = std::min({fill.top, edge.top, edge.top + s.shadowY});
  int right = std::max({fill.left + fill.width, edge.left + edge.width, edge.left + edge.width + s.shadowX});
  int bottom = std::max({fill.top + fill.height, edge.top + edge.height, edge.top + edge.height + s.shadowY});

  PaintedGlyph out;
  out.image = Image(right - left, bottom - top);
  out.xoffset = left;
  // With a base of 75 and a top of -50, the image starts 25 pixels below the top of the line.
  out.yoffset = s.base + top;
  out.xadvance = static_cast<int>(std::lround(advance + s.outline));

  for (int y = top; y < bottom; ++y) {
    // Gives 0 at the capitals' top (y = -capHeight) and 1 at the baseline; parts above or below
    // take the end colours.
    double t = std::clamp((y + impl_->capHeight) / impl_->capHeight, 0.0, 1.0);
    Colour fillColour = mix(s.fillTop, s.fillBottom, t);
    for (int x = left; x < right; ++x) {
      double inside = fill.at(x, y);
      // Taking the larger coverage keeps the outline layer from being thinner than the fill above
      // it.
      double body = std::max<double>(edge.at(x, y), inside);
      Premultiplied p;
      // Sampling back by the offset moves the shadow forward by it.
      p.over(s.shadowColour, edge.at(x - s.shadowX, y - s.shadowY) * s.shadowColour.alpha);
      p.over(s.outlineColour, body * s.outlineColour.alpha);
      p.over(fillColour, inside * fillColour.alpha);
      // Lit where the letter is filled here but empty `highlightDepth` rows higher. At a depth of
      // 3, the top three rows below a sharp edge are lit and the fourth is not.
      double shine = inside * (1 - fill.at(x, y - s.highlightDepth));
      p.over(s.highlight, shine * s.highlight.alpha);
      std::uint8_t* px = out.image.pixel(x - left, y - top);
      // The image stores straight alpha, so the colour is divided by alpha again; fully
      // transparent pixels keep their initial zeros.
      if (p.a > 0) {
        px[0] = byte(p.r / p.a);
        px[1] = byte(p.g / p.a);
        px[2] = byte(p.b / p.a);
      }
      px[3] = byte(p.a);
    }
  }
  return out;
}

}  // namespace fonttool
