#pragma once
// A caption kept on one line inside its button: the font size steps down until the line
// fits, but not below a floor; what still does not fit there tells how much wider the
// button must be.
#include <functional>

namespace engine {

struct CaptionFit {
  double size = 0;   // the font size to draw with
  double width = 0;  // the one-line width at that size
};

// `lineWidth(size)` measures the caption on one line. Steps of `step` from `size` down to `floor`.
CaptionFit fitCaption(const std::function<double(double size)>& lineWidth, double size, double floor, double maxWidth,
                      double step = 1);

}  // namespace engine
