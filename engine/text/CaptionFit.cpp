/*
 * Shrinks a caption's font size until the line fits, clamping the last step: size 12, step 5 and
 * floor 10 try 12, then 10.
 */
#include "engine/text/CaptionFit.h"

#include <algorithm>

namespace engine {

CaptionFit fitCaption(const std::function<double(double size)>& lineWidth, double size, double floor, double maxWidth,
                      double step) {
  // A size already below the floor is kept, not raised.
  floor = std::min(floor, size);
  CaptionFit fit{size, lineWidth(size)};
  while (fit.width > maxWidth && fit.size > floor) {
    fit.size = std::max(floor, fit.size - step);
    fit.width = lineWidth(fit.size);
  }
  return fit;
}

}  // namespace engine
