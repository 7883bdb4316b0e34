#include "engine/display/Image.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {

Image::Image(ImageStore& store, std::string path) : path_(std::move(path)) {
  picture_ = store.load(path_);
  // The plain file's size (a denser twin may stand in for it).
  if (picture_) std::tie(width, height) = store.pixelSize(path_).value_or(
      std::pair{picture_->filePixelWidth(), picture_->filePixelHeight()});
}

Image::Image(ImageStore& store, std::string path, double contentWidth, double contentHeight)
    : path_(std::move(path)), store_(&store), statedW_(contentWidth), statedH_(contentHeight),
      loadedPpu_(store.pixelsPerUnit()), loadedArrivals_(store.arrivals()) {
  picture_ = store.load(path_, contentWidth, contentHeight);
  width = contentWidth;
  height = contentHeight;
}

// Only the size is read now. The store is kept by plain pointer, so it must live until the picture
// is drawn or prepared.
Image::Image(ImageStore& store, std::string path, WhenDrawn) : path_(std::move(path)) {
  if (const auto size = store.pixelSize(path_)) {
    width = size->first;
    height = size->second;
    pending_ = &store;
  }
}

Image::Image(ImageStore& store, std::string path, UpToScale upTo, WhenDrawn)
    : path_(std::move(path)), store_(&store), scaledOwnSize_(true), loadedPpu_(store.pixelsPerUnit()),
      loadedArrivals_(store.arrivals()) {
  if (const auto size = store.pixelSize(path_)) {
    width = size->first;
    height = size->second;
    statedW_ = width * upTo.largestScale;
    statedH_ = height * upTo.largestScale;
    pending_ = &store;
  }
}

Image::Image(ImageStore& store, std::string path, UpToScale upTo) : Image(store, std::move(path), upTo, WhenDrawn{}) {
  if (!pending_) return;
  pending_ = nullptr;
  picture_ = store.load(path_, statedW_, statedH_);
}

Image::Image(ImageStore& store, std::string path, double contentWidth, double contentHeight, InBackground options)
    : path_(std::move(path)), store_(&store), statedW_(contentWidth), statedH_(contentHeight),
      loadedPpu_(store.pixelsPerUnit()), loadedArrivals_(store.arrivals()) {
  width = contentWidth;
  height = contentHeight;
  if (!store.pixelSize(path_)) return;
  arriving_ = true;
  // Runs only while the image and the store live: the image's scope and the store's decodes
  // are cancelled with them.
  arrival_.add(store.loadInBackground(path_, contentWidth, contentHeight,
                                      [this, w = contentWidth, h = contentHeight,
                                       fallback = std::move(options.fallback)](PicturePtr picture) {
                                        if (!picture && !fallback.empty()) {
                                          picture = store_->load(fallback, w, h);
                                          arrivedFallback_ = fallback;
                                        }
                                        arrived_ = std::move(picture);
                                      }));
}

void Image::followDensity(double ppu) {
  if (!store_ || !picture_) return;
  // Files laid into the resources since the picture was read (the browser's denser twins,
  // fetched after the first frame): read again when a sharper file is there now.
  if (store_->arrivals() != loadedArrivals_) {
    loadedArrivals_ = store_->arrivals();
    if (store_->sharpFileFor(path_, statedW_, statedH_) != picture_->file()) {
      if (PicturePtr sharper = store_->load(path_, statedW_, statedH_)) picture_ = std::move(sharper);
    }
  }
  // Only for the density the store now works at (a screenshot at another one changes nothing).
  if (!(ppu > 0) || ppu == loadedPpu_ || store_->pixelsPerUnit() != ppu) return;
  loadedPpu_ = ppu;
  const bool otherFile = store_->sharpFileFor(path_, statedW_, statedH_) != picture_->file();
  if (!otherFile && !keptTooSmall(ppu)) return;
  if (PicturePtr sharper = store_->load(path_, statedW_, statedH_)) picture_ = std::move(sharper);
}

// Needs a picture. A side is too small if it was kept below the file's size and more pixels are
// now wanted: 100 kept of 400, for 100 units at density 2, falls short of 200. A side kept at full
// size never is, as the file has no more to give.
bool Image::keptTooSmall(double ppu) const {
  const bool tooNarrow = picture_->pixelWidth() < picture_->filePixelWidth() &&
                         std::lround(statedW_ * ppu) > picture_->pixelWidth();
  const bool tooLow = picture_->pixelHeight() < picture_->filePixelHeight() &&
                      std::lround(statedH_ * ppu) > picture_->pixelHeight();
  return tooNarrow || tooLow;
}

void Image::setStatedSize(double w, double h) {
  if (!store_ || scaledOwnSize_) return;
  width = statedW_ = w;
  height = statedH_ = h;
  if (!picture_ || !keptTooSmall(store_->pixelsPerUnit())) return;
  loadedPpu_ = store_->pixelsPerUnit();
  if (PicturePtr sharper = store_->load(path_, statedW_, statedH_)) picture_ = std::move(sharper);
}

void Image::takeArrived() {
  if (arriving_ && arrived_) {
    picture_ = std::move(arrived_);
    if (!arrivedFallback_.empty()) path_ = std::move(arrivedFallback_);
    arriving_ = false;
  }
}

// Changes `c` to match the texture returned: once the tint is in the pixels the colour turns
// white, or drawQuad would tint twice. If no tinted copy can be made, `c` keeps its tint for the
// plain texture. Alpha is left to the caller.
SDL_Texture* Image::textureFor(const DrawContext& ctx, Color& c) {
  SDL_Texture* t = nullptr;
  // A tinted picture is drawn from a copy with the tint already in it.
  if (c.r < 1 || c.g < 1 || c.b < 1) {
    t = picture_->tintedTexture(ctx, c);
    if (t) c.r = c.g = c.b = 1;
  }
  return t ? t : picture_->texture(ctx);
}

int Image::prepare(const DrawContext& ctx, int budget) {
  takeArrived();
  if (budget <= 0) return 0;
  if (pending_) {
    // Decoded when drawn: prepared only once its picture is kept (asked for ahead).
    PicturePtr kept = scaledOwnSize_ ? pending_->keptPicture(path_, statedW_, statedH_) : pending_->keptPicture(path_);
    if (!kept) return 0;
    picture_ = std::move(kept);
    pending_ = nullptr;
  }
  if (!picture_) return 0;
  const size_t before = picture_->texturesMade();
  Color c = fill;
  textureFor(ctx, c);
  return int(picture_->texturesMade() - before);
}

void Image::draw(const DrawContext& ctx, const Affine& toPixels, float opacity) {
  takeArrived();
  followDensity(ctx.pixelsPerUnit);
  if (pending_) {
    picture_ = scaledOwnSize_ ? pending_->load(path_, statedW_, statedH_) : pending_->load(path_);
    pending_ = nullptr;
  }
  if (!picture_) return;
  const Bounds b = localBounds();
  // Off the output (a panel resting below the window): its texture waits for a prepare
  // pass or the frame it comes into view.
  if (quadOutside(ctx, toPixels, b.xMin, b.yMin, b.xMax, b.yMax)) return;
  Color c = fill;
  c.a *= opacity;
  SDL_Texture* t = textureFor(ctx, c);
  if (!t) return;
  picture_->blendFor(t, c.a);
  drawQuad(ctx, toPixels, b.xMin, b.yMin, b.xMax, b.yMax, t, c);
}

bool Image::coversOutput(const DrawContext& ctx, const Affine& m, float opacity) const {
  const PicturePtr& picture = this->picture();
  if (!picture || !picture->opaque() || fill.a * opacity < 1 || fill.r < 1 || fill.g < 1 || fill.b < 1) return false;
  if (m.b != 0 || m.c != 0 || ctx.outputWidth <= 0 || ctx.outputHeight <= 0) return false;
  const Bounds b = localBounds();
  // Two corners are enough, since turned or skewed transforms have been turned away above.
  const Point p0 = m.apply({b.xMin, b.yMin}), p1 = m.apply({b.xMax, b.yMax});
  // As drawQuad snaps it.
  const double left = std::round(std::min(p0.x, p1.x)), top = std::round(std::min(p0.y, p1.y));
  // From -0.4 with a width of 799.7 the true right edge is 799.3, but the snapped quad runs from 0
  // to 800 and covers an 800 pixel output.
  const double right = left + std::round(std::abs(p1.x - p0.x)), bottom = top + std::round(std::abs(p1.y - p0.y));
  return left <= 0 && top <= 0 && right >= ctx.outputWidth && bottom >= ctx.outputHeight;
}

void Image::describe(nlohmann::json& out) const {
  out["image"] = path();
  // What is drawn from: the file read and the pixels kept of it (shown once decoded).
  if (const PicturePtr& p = picture()) {
    out["file"] = p->file();
    out["keptPixels"] = {p->pixelWidth(), p->pixelHeight()};
  }
}

}  // namespace engine
