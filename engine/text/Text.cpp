/*
 * Keeps a text as a rendered surface and makes a texture from it only when one is needed.
 * Construction and each change of text or options go through render, which replaces the surface,
 * drops the texture made from the old one and sets width and height in content units. Drawing has
 * to pass through prepare first, since that renders again for a new density and then makes the
 * texture if there is none.
 */
#include "engine/text/Text.h"

#include <cmath>

#include "engine/display/Textures.h"

namespace engine {

Text::Text(FontRegistry& fonts, TextOptions options) : fonts_(fonts), options_(std::move(options)) {
  render(fonts_.pixelsPerUnit());
}

Text::~Text() { dropTexture(); }

void Text::setText(std::string text) {
  if (text == options_.text) return;
  options_.text = std::move(text);
  render(renderedPpu_);
}

void Text::setOptions(TextOptions options) {
  options_ = std::move(options);
  render(renderedPpu_);
}

void Text::dropTexture() {
  texture_.reset();
}

void Text::render(double ppu) {
  dropTexture();
  renderedPpu_ = ppu > 0 ? ppu : 1;
  TextRenderRequest req;
  req.font = options_.font;
  req.pixelSize = std::max(1, static_cast<int>(std::lround(options_.size * renderedPpu_)));
  req.text = options_.text;
  req.align = options_.align;
  // Zero stays zero because it means no wrapping; a positive width is held at one pixel or more,
  // so that 0.3 units at density 1 does not round to 0 and switch wrapping off.
  req.wrapWidth = options_.wrapWidth > 0 ? std::max(1, static_cast<int>(std::lround(options_.wrapWidth * renderedPpu_))) : 0;
  RenderedText r = renderText(fonts_, req);
  surface_ = std::move(r.surface);
  if (surface_ && options_.look) {
    // If painting fails, the plain glyphs stay, with their own size.
    if (SurfacePtr painted = paintGlyphs(*surface_, *options_.look, renderedPpu_)) {
      r.width = painted->w;
      r.height = painted->h;
      surface_ = std::move(painted);
    }
  }
  width = r.width / renderedPpu_;
  height = r.height / renderedPpu_;
}

bool Text::prepare(const DrawContext& ctx) {
  if (ctx.pixelsPerUnit > 0 && std::abs(ctx.pixelsPerUnit - renderedPpu_) > 1e-9) render(ctx.pixelsPerUnit);
  if (!surface_ || !ctx.renderer) return false;
  if (!texture_.get(ctx)) {
    SDL_Texture* t = textureFromSurface(ctx.renderer, surface_.get());
    if (!t) return false;
    texture_.set(ctx, t);
    noteTextureMade(ctx);
  }
  return true;
}

// Returns 1 only when this call made the texture; one already held costs nothing.
int Text::prepare(const DrawContext& ctx, int budget) {
  if (budget <= 0 || texture_.get(ctx)) return 0;
  return prepare(ctx) ? 1 : 0;
}

void Text::drawTexture(const DrawContext& ctx, const Affine& toPixels, double dx, double dy, Color color) const {
  double x0 = -anchorX * width + dx, y0 = -anchorY * height + dy;
  drawQuad(ctx, toPixels, x0, y0, x0 + width, y0 + height, texture_.current(), color);
}

void Text::draw(const DrawContext& ctx, const Affine& toPixels, float opacity) {
  if (!prepare(ctx)) return;
  drawTexture(ctx, toPixels, 0, 0, {fill.r, fill.g, fill.b, fill.a * opacity});
}

void Text::describe(nlohmann::json& out) const {
  out["text"] = options_.text;
  out["font"] = options_.font;
  out["size"] = options_.size;
  out["align"] = options_.align == TextAlign::Left ? "left" : options_.align == TextAlign::Right ? "right" : "center";
}

// One texture drawn three times in different tints; the fill goes last so that it covers the two
// offset copies.
void EmbossedText::draw(const DrawContext& ctx, const Affine& toPixels, float opacity) {
  if (!prepare(ctx)) return;
  drawTexture(ctx, toPixels, 1, 1, {highlight.r, highlight.g, highlight.b, highlight.a * opacity});
  drawTexture(ctx, toPixels, -1, -1, {shadow.r, shadow.g, shadow.b, shadow.a * opacity});
  drawTexture(ctx, toPixels, 0, 0, {fill.r, fill.g, fill.b, fill.a * opacity});
}

}  // namespace engine
