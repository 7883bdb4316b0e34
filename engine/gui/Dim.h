#pragma once
// A widget's position or size: absolute content units, or a fraction of the window's
// client area (0.4 = 40 %).
namespace engine::gui {

struct Dim {
  double value = 0;
  bool fraction = false;

  static Dim units(double v) { return {v, false}; }
  static Dim frac(double f) { return {f, true}; }
  double resolve(double whole) const { return fraction ? value * whole : value; }
};

}  // namespace engine::gui
