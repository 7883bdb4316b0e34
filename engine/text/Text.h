#pragma once
// Text in a named font (TTF through the font chain), rendered to a texture at the
// device's pixel density and kept until the text, its style or the density changes.
// width and height follow the rendered text, in content units.
#include <optional>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/display/RendererTexture.h"
#include "engine/text/TextLook.h"
#include "engine/text/TextRenderer.h"

namespace engine {

struct TextOptions {
  std::string text;
  std::string font = std::string(kDefaultFont);
  double size = 16;          // content units
  TextAlign align = TextAlign::Left;
  double wrapWidth = 0;      // content units; 0 never wraps
  // Painted glyphs (fill gradient, outline, shadow), drawn untinted; none: plain glyphs in the
  // object's fill colour. The picture grows by the look's margins.
  std::optional<TextLook> look;
};

class Text : public DisplayObject {
public:
  Text(FontRegistry& fonts, TextOptions options);
  ~Text() override;

  const std::string& text() const { return options_.text; }
  void setText(std::string text);
  const TextOptions& options() const { return options_; }
  void setOptions(TextOptions options);

  void draw(const DrawContext& ctx, const Affine& toPixels, float alpha) override;
  const char* typeName() const override { return "text"; }
  void describe(nlohmann::json& out) const override;

protected:
  // Draws the cached texture at a local offset, tinted.
  void drawTexture(const DrawContext& ctx, const Affine& toPixels, double dx, double dy, Color color) const;
  bool prepare(const DrawContext& ctx);
  int prepare(const DrawContext& ctx, int budget) override;

private:
  void render(double ppu);
  void dropTexture();

  FontRegistry& fonts_;
  TextOptions options_;
  double renderedPpu_ = 0;
  SurfacePtr surface_;
  RendererTexture texture_;
};

// Text with a highlight and a shadow copy, 1 unit below-right and above-left of it.
class EmbossedText : public Text {
public:
  EmbossedText(FontRegistry& fonts, TextOptions options) : Text(fonts, std::move(options)) {}

  Color highlight{1, 1, 1, 1};
  Color shadow{0, 0, 0, 1};

  void draw(const DrawContext& ctx, const Affine& toPixels, float alpha) override;
  const char* typeName() const override { return "embossedText"; }
};

}  // namespace engine
