#include "engine/display/NineSlice.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

NineSlice::NineSlice(ImageStore& store, std::string path, int cornerPixels, double cornerUnits)
    : store_(store), path_(std::move(path)), cornerPixels_(std::max(1, cornerPixels)), cornerUnits_(cornerUnits) {
  if (const auto size = store_.pixelSize(path_)) {
    plainW_ = size->first;
    plainH_ = size->second;
  }
  load();
}

void NineSlice::load() {
  loadedPpu_ = store_.pixelsPerUnit();
  if (plainW_ <= 0 || plainH_ <= 0) return;
  // The whole picture at the size that draws its corners at cornerUnits.
  const double unitsPerPixel = cornerUnits_ / cornerPixels_;
  picture_ = store_.load(path_, plainW_ * unitsPerPixel, plainH_ * unitsPerPixel);
}

int NineSlice::prepare(const DrawContext& ctx, int budget) {
  if (budget <= 0 || !picture_) return 0;
  const size_t before = picture_->texturesMade();
  picture_->texture(ctx);
  return int(picture_->texturesMade() - before);
}

void NineSlice::draw(const DrawContext& ctx, const Affine& toPixels, float opacity) {
  // After a resize, for the density the store now works at.
  if (ctx.pixelsPerUnit != loadedPpu_ && store_.pixelsPerUnit() == ctx.pixelsPerUnit) load();
  if (!picture_) return;
  const Bounds b = localBounds();
  if (quadOutside(ctx, toPixels, b.xMin, b.yMin, b.xMax, b.yMax)) return;
  SDL_Texture* t = picture_->texture(ctx);
  if (!t) return;
  Color c = fill;
  c.a *= opacity;
  picture_->blendFor(t, c.a);
  if (toPixels.b == 0 && toPixels.c == 0 && toPixels.a > 0 && toPixels.d > 0)
    drawTiled(ctx, toPixels, t, c);
  else
    drawStretched(ctx, toPixels, t, c);
}

void NineSlice::drawTiled(const DrawContext& ctx, const Affine& m, SDL_Texture* t, Color c) const {
  const Bounds b = localBounds();
  int tw = 0, th = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  // The slices in the texture's pixels: corners, then the middle that edges and middle repeat.
  const int cw = std::clamp(int(std::lround(double(tw) * cornerPixels_ / plainW_)), 0, (tw - 1) / 2);
  const int ch = std::clamp(int(std::lround(double(th) * cornerPixels_ / plainH_)), 0, (th - 1) / 2);
  struct Band {
    int from, to, src, tile;
  };
  // Along one axis: the near corner, the middle repeated, the far corner (smaller where the box
  // is too small for two whole corners).
  auto bands = [](double lo, double hi, int corner, int texture) {
    const int from = int(std::lround(lo)), to = int(std::lround(hi));
    const int near = std::min(corner, (to - from) / 2);
    return std::array<Band, 3>{Band{from, from + near, 0, std::max(1, near)},
                               Band{from + near, to - near, corner, std::max(1, texture - 2 * corner)},
                               Band{to - near, to, texture - near, std::max(1, near)}};
  };
  const auto columns = bands(m.a * b.xMin + m.tx, m.a * b.xMax + m.tx, cw, tw);
  const auto rows = bands(m.d * b.yMin + m.ty, m.d * b.yMax + m.ty, ch, th);
  // Whole-pixel copies of the texture's own pixels: nothing is scaled, which is what keeps a
  // window-sized page cheap in a software renderer.
  for (const Band& row : rows)
    for (int top = row.from; top < row.to; top += row.tile) {
      const int h = std::min(row.tile, row.to - top);
      for (const Band& col : columns)
        for (int left = col.from; left < col.to; left += col.tile) {
          const int w = std::min(col.tile, col.to - left);
          drawQuad(ctx, Affine{}, left, top, left + w, top + h, t, c, float(col.src) / float(tw),
                   float(row.src) / float(th), float(col.src + w) / float(tw), float(row.src + h) / float(th));
        }
    }
}

void NineSlice::drawStretched(const DrawContext& ctx, const Affine& toPixels, SDL_Texture* t, Color c) const {
  const Bounds b = localBounds();
  // Corners no larger than half the box, so a small box still shows all four.
  const double cx = std::min(cornerUnits_, (b.xMax - b.xMin) / 2), cy = std::min(cornerUnits_, (b.yMax - b.yMin) / 2);
  const double xs[4] = {b.xMin, b.xMin + cx, b.xMax - cx, b.xMax};
  const double ys[4] = {b.yMin, b.yMin + cy, b.yMax - cy, b.yMax};
  const float cu = float(cornerPixels_) / float(plainW_), cv = float(cornerPixels_) / float(plainH_);
  const float us[4] = {0, cu, 1 - cu, 1};
  const float vs[4] = {0, cv, 1 - cv, 1};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
      drawQuad(ctx, toPixels, xs[col], ys[row], xs[col + 1], ys[row + 1], t, c, us[col], vs[row], us[col + 1], vs[row + 1]);
    }
}

bool NineSlice::coversOutput(const DrawContext& ctx, const Affine& m, float opacity) const {
  if (!picture_ || !picture_->opaque() || fill.a * opacity < 1 || fill.r < 1 || fill.g < 1 || fill.b < 1) return false;
  if (m.b != 0 || m.c != 0 || ctx.outputWidth <= 0 || ctx.outputHeight <= 0) return false;
  const Bounds b = localBounds();
  const Point p0 = m.apply({b.xMin, b.yMin}), p1 = m.apply({b.xMax, b.yMax});
  return std::min(p0.x, p1.x) <= 0.5 && std::min(p0.y, p1.y) <= 0.5 && std::max(p0.x, p1.x) >= ctx.outputWidth - 0.5 &&
         std::max(p0.y, p1.y) >= ctx.outputHeight - 0.5;
}

void NineSlice::describe(nlohmann::json& out) const {
  out["image"] = path_;
  if (picture_) out["file"] = picture_->file();
}

}  // namespace engine
