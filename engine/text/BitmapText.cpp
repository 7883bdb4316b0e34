/*
 * Shows a text as a body group with a glyph object for each drawn character, and plays its
 * animation and entrance. relayout rebuilds the body from the charset; tick writes the effects
 * onto it, the animation as the body's y and the entrance as each glyph's alpha and visibility.
 * Starting an effect makes ensureTicking subscribe to the frames, and tick cancels that
 * subscription once neither effect has work left.
 */
#include "engine/text/BitmapText.h"

#include "engine/core/Log.h"
#include "engine/text/Utf8.h"

namespace engine {

// The layout gives a top-left corner, but draw spreads the quad evenly around the object's
// position, so the centre is stored: x 10 and width 8 give 14, drawn from 10 to 18.
BitmapGlyph::BitmapGlyph(std::shared_ptr<const Charset> charset, const PlacedGlyph& glyph)
    : charset_(std::move(charset)), source_(glyph.source), code_(glyph.code) {
  x = glyph.x + glyph.width / 2;
  y = glyph.y + glyph.height / 2;
  width = glyph.width;
  height = glyph.height;
}

void BitmapGlyph::draw(const DrawContext& ctx, const Affine& toPixels, float opacity) {
  const PicturePtr& page = charset_->page;
  // The size check also keeps zero out of the divisions that turn page pixels into texture
  // fractions.
  if (!page || page->filePixelWidth() <= 0 || page->filePixelHeight() <= 0) return;
  float fw = static_cast<float>(page->filePixelWidth()), fh = static_cast<float>(page->filePixelHeight());
  double x0 = -width / 2, y0 = -height / 2;
  drawQuad(ctx, toPixels, x0, y0, x0 + width, y0 + height, page->texture(ctx),
           {fill.r, fill.g, fill.b, fill.a * opacity}, source_.x / fw, source_.y / fh, (source_.x + source_.width) / fw,
           (source_.y + source_.height) / fh);
}

void BitmapGlyph::describe(nlohmann::json& out) const {
  std::string s;
  appendUtf8(s, code_);
  out["text"] = s;
}

std::shared_ptr<BitmapText> BitmapText::create(BitmapFonts& fonts, BitmapTextOptions options) {
  auto text = std::make_shared<BitmapText>(fonts, std::move(options));
  text->insert(text->body_);
  // track needs a shared pointer to the text, which the constructor cannot provide yet.
  fonts.track(text);
  text->relayout();
  return text;
}

BitmapText::BitmapText(BitmapFonts& fonts, BitmapTextOptions options) : fonts_(fonts), options_(std::move(options)) {
  x = options_.x;
  y = options_.y;
  body_ = Group::create();
}

void BitmapText::relayout() {
  body_->removeAll();
  auto it = fonts_.charsets_.find(options_.charset);
  if (it == fonts_.charsets_.end()) {
    logLine("Bitmap text: charset " + options_.charset + " is not registered");
    layout_ = {};
    return;
  }
  std::shared_ptr<const Charset> charset = it->second;
  layout_ = layoutBitmapText(charset->font, charset->scale, options_.text, options_.style);
  for (const PlacedGlyph& g : layout_.glyphs) body_->insert(std::make_shared<BitmapGlyph>(charset, g));
  // The glyphs are new and carry no entrance state, so it is applied now instead of at the next
  // frame.
  if (entrance_ && !entranceDone_) tick(fonts_.clock().nowMs());
}

void BitmapText::setText(std::string text) {
  if (text == options_.text) return;
  options_.text = std::move(text);
  if (entrance_ && entrance_->restartOnChange) {
    // Reset before relayout, whose tick already measures the entrance from this start.
    entranceStart_ = fonts_.clock().nowMs();
    entranceDone_ = false;
    ensureTicking();
  }
  if (animation_ && animation_->restartOnChange) {
    animationRunning_ = true;
    ensureTicking();
  }
  relayout();
  // relayout ticks only for an unfinished entrance; this call also brings the animation's offset
  // up to date.
  tick(fonts_.clock().nowMs());
}

size_t BitmapText::charCount() const { return body_->numChildren(); }

std::shared_ptr<BitmapGlyph> BitmapText::charAt(size_t index) const {
  // The cast holds because relayout puts nothing but BitmapGlyph objects into the body.
  return std::static_pointer_cast<BitmapGlyph>(body_->child(index));
}

void BitmapText::applyAnimation(TextAnimation animation) {
  animation_ = animation;
  animationRunning_ = animation.startNow;
  if (animationRunning_) ensureTicking();
  tick(fonts_.clock().nowMs());
}

void BitmapText::startAnimation() {
  if (!animation_) return;
  animationRunning_ = true;
  ensureTicking();
  tick(fonts_.clock().nowMs());
}

void BitmapText::applyEntrance(TextEntrance entrance) {
  entrance_ = std::move(entrance);
  entranceStart_ = fonts_.clock().nowMs();
  entranceDone_ = false;
  ensureTicking();
  tick(fonts_.clock().nowMs());
}

void BitmapText::deleteText() {
  ticking_.cancel();
  animation_.reset();
  entrance_.reset();
  if (parent()) removeSelf();
}

void BitmapText::ensureTicking() {
  if (ticking_.active()) return;
  // The listener holds the text weakly, so a subscription does not keep a dropped text alive.
  std::weak_ptr<BitmapText> weak = std::static_pointer_cast<BitmapText>(shared_from_this());
  ticking_ = fonts_.frames().add([weak](double nowMs) {
    if (auto self = weak.lock()) self->tick(nowMs);
  });
}

void BitmapText::tick(double nowMs) {
  body_->y = animation_ && animationRunning_ ? animationOffset(*animation_, nowMs) : 0;
  if (entrance_ && !entranceDone_) {
    double elapsed = nowMs - entranceStart_;
    int count = static_cast<int>(charCount());
    for (int k = 0; k < count; ++k) {
      CharState s = entranceState(*entrance_, k, count, elapsed);
      auto glyph = charAt(static_cast<size_t>(k));
      glyph->alpha = s.alpha;
      glyph->visible = s.visible;
    }
    // Tested after the loop, so the glyphs have received their state for this last time before
    // updates stop. A looping entrance is never marked done and keeps the subscription.
    if (!entrance_->loop && elapsed >= entranceDuration(*entrance_, count)) entranceDone_ = true;
  }
  bool animating = animation_ && animationRunning_;
  if (!animating && (!entrance_ || entranceDone_)) ticking_.cancel();
}

void BitmapText::describe(nlohmann::json& out) const {
  out["text"] = options_.text;
  out["charset"] = options_.charset;
}

}  // namespace engine
