#include "engine/display/Image.h"

namespace engine {

Image::Image(ImageStore& store, std::string path) : path_(std::move(path)) {
  picture_ = store.load(path_);
  if (picture_) {
    width = picture_->filePixelWidth();
    height = picture_->filePixelHeight();
  }
}

Image::Image(ImageStore& store, std::string path, double contentWidth, double contentHeight)
    : path_(std::move(path)) {
  picture_ = store.load(path_, contentWidth, contentHeight);
  width = contentWidth;
  height = contentHeight;
}

void Image::draw(const DrawContext& ctx, const Affine& toPixels, float opacity) {
  if (!picture_) return;
  SDL_Texture* t = picture_->texture(ctx);
  if (!t) return;
  const Bounds b = localBounds();
  Color c = fill;
  c.a *= opacity;
  drawQuad(ctx, toPixels, b.xMin, b.yMin, b.xMax, b.yMax, t, c);
}

void Image::describe(nlohmann::json& out) const { out["image"] = path_; }

}  // namespace engine
