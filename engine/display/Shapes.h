/*
 * Declares two shapes that share size, stroke and the inherited fill, the rounded one replacing
 * only how they are drawn and named.
 */
#pragma once
// Plain shapes: rectangles and rounded rectangles with an optional stroke.
#include "engine/display/DisplayObject.h"

namespace engine {

class Rect : public DisplayObject {
public:
  Rect(double w, double h) { width = w; height = h; }
  Rect(double x0, double y0, double w, double h) : Rect(w, h) { x = x0; y = y0; }

  // Zero draws no stroke. Otherwise half of it falls outside the shape's bounds.
  double strokeWidth = 0;
  Color stroke{0, 0, 0, 1};

  void draw(const DrawContext& ctx, const Affine& toPixels, float opacity) override;
  const char* typeName() const override { return "rect"; }
};

class RoundedRect : public Rect {
public:
  RoundedRect(double w, double h, double radius) : Rect(w, h), cornerRadius(radius) {}
  RoundedRect(double x0, double y0, double w, double h, double radius) : Rect(x0, y0, w, h), cornerRadius(radius) {}

  // Limited when drawn, not here: 50 on a 40 x 20 shape is drawn as 10.
  double cornerRadius = 0;

  void draw(const DrawContext& ctx, const Affine& toPixels, float opacity) override;
  const char* typeName() const override { return "roundedRect"; }
};

}  // namespace engine
