/*
 * Maps points and rectangles through 2D transforms, and chains and inverts those transforms.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>

namespace engine {

Vec2 AffineTransform::apply(const Vec2& p) const {
  return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

Rect AffineTransform::apply(const Rect& rect) const {
  // A rotation can make any corner the outermost, so two opposite ones would not do: turned by 45
  // degrees, (0,0) and (1,1) share the same x.
  const Vec2 corners[] = {
      apply(Vec2(rect.getMinX(), rect.getMinY())), apply(Vec2(rect.getMaxX(), rect.getMinY())),
      apply(Vec2(rect.getMinX(), rect.getMaxY())), apply(Vec2(rect.getMaxX(), rect.getMaxY()))};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::then(const AffineTransform& o) const {
  AffineTransform r;
  // Order matters: scaling by 2 and then moving by 10 takes x = 1 to 12, the reverse to 22.
  r.a = o.a * a + o.c * b;
  r.b = o.b * a + o.d * b;
  r.c = o.a * c + o.c * d;
  r.d = o.b * c + o.d * d;
  r.tx = o.a * tx + o.c * ty + o.tx;
  r.ty = o.b * tx + o.d * ty + o.ty;
  return r;
}

AffineTransform AffineTransform::inverse() const {
  float determinant = a * d - b * c;
  if (determinant == 0.0f) return identity();
  float k = 1.0f / determinant;
  AffineTransform r;
  r.a = k * d;
  r.b = -k * b;
  r.c = -k * c;
  r.d = k * a;
  // Undoes the move in the unscaled space: scale 2 with tx 10 gives an inverse tx of -5, so 12
  // goes back to 1.
  r.tx = k * (c * ty - d * tx);
  r.ty = k * (b * tx - a * ty);
  return r;
}

}  // namespace engine
