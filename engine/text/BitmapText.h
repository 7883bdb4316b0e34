#pragma once
// A text drawn from a charset, one display object per drawn character so that each
// can fade on its own. The object's position is the block's origin point (CENTER by
// default); an applied animation moves the characters, never the object's own y.
#include <memory>
#include <string>

#include "engine/core/Tasks.h"
#include "engine/display/Group.h"
#include "engine/text/BitmapFonts.h"
#include "engine/text/BitmapTextLayout.h"
#include "engine/text/TextEffects.h"

namespace engine {

// One character: a rectangle of the charset's page image.
class BitmapGlyph : public DisplayObject {
public:
  BitmapGlyph(std::shared_ptr<const Charset> charset, const PlacedGlyph& glyph);
  char32_t code() const { return code_; }

  void draw(const DrawContext& ctx, const Affine& toPixels, float opacity) override;
  const char* typeName() const override { return "glyph"; }
  void describe(nlohmann::json& out) const override;

private:
  std::shared_ptr<const Charset> charset_;
  BmGlyph source_;
  char32_t code_;
};

struct BitmapTextOptions {
  std::string charset;
  std::string text;
  double x = 0, y = 0;
  BitmapTextStyle style;
};

class BitmapText : public Group {
public:
  // Made through create(), so the charset can redraw it later.
  static std::shared_ptr<BitmapText> create(BitmapFonts& fonts, BitmapTextOptions options);

  const std::string& text() const { return options_.text; }
  // Lays the text out again; restarts effects that ask for it.
  void setText(std::string text);
  // Number of drawn characters and the k-th (0-based, reading order).
  size_t charCount() const;
  std::shared_ptr<BitmapGlyph> charAt(size_t index) const;
  // Block size in content units (at the charset's current scale).
  double blockWidth() const { return layout_.width; }
  double blockHeight() const { return layout_.height; }

  void applyAnimation(TextAnimation animation);
  void applyEntrance(TextEntrance entrance);
  // Starts an animation that was applied without startNow.
  void startAnimation();
  // Stops both effects and takes the text out of the tree.
  void deleteText();

  const char* typeName() const override { return "bitmapText"; }
  void describe(nlohmann::json& out) const override;

  BitmapText(BitmapFonts& fonts, BitmapTextOptions options);

private:
  friend class BitmapFonts;
  void relayout();
  void tick(double nowMs);
  void ensureTicking();

  BitmapFonts& fonts_;
  BitmapTextOptions options_;
  BitmapTextLayout layout_;
  GroupPtr body_;
  std::optional<TextAnimation> animation_;
  bool animationRunning_ = false;
  std::optional<TextEntrance> entrance_;
  double entranceStart_ = 0;
  bool entranceDone_ = false;
  TaskHandle ticking_;
};

}  // namespace engine
