#pragma once
// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
#include "engine/base/Types.h"

namespace engine {

struct AffineTransform {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
  float tx = 0.0f, ty = 0.0f;

  static AffineTransform identity() { return {}; }

  Vec2 apply(const Vec2& point) const;
  // The axis-aligned rectangle that holds the transformed corners of `rect`.
  Rect apply(const Rect& rect) const;
  // This transform applied first, then `outer`.
  AffineTransform then(const AffineTransform& outer) const;
  // The inverse; a degenerate transform (zero scale) gives the identity.
  AffineTransform inverse() const;
};

}  // namespace engine
