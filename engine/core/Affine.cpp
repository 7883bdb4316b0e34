/*
 * Builds rotations and undoes transforms, for the matrix layout the header gives.
 */
#include "engine/core/Affine.h"

#include <cmath>
#include <numbers>

namespace engine {

Affine Affine::inverse() const {
  const double det = a * d - b * c;
  if (det == 0) return {0, 0, 0, 0, 0, 0};
  const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // Undoes the translation in inverted axes: scale 2 with tx 10 gives 0.5 and -5, so 16 maps back
  // to 3.
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine Affine::rotateDegrees(double degrees) {
  const double r = degrees * std::numbers::pi / 180.0;
  const double cs = std::cos(r), sn = std::sin(r);
  return {cs, sn, -sn, cs, 0, 0};
}

}  // namespace engine
