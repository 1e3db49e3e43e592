/*
 * Small structs that the engine passes by value, with arithmetic, derived edges and tests defined
 * inline, mostly constexpr so that constants can be built at compile time. A rectangle is an
 * origin plus a size, and its edges are worked out on demand. Default geometry is zero, while
 * default colours are opaque white. Equality compares the stored numbers exactly, with no
 * tolerance.
 */
#pragma once
// Plain value types of the engine: points, sizes, rectangles and colours.
#include <cstdint>

namespace engine {

using GLubyte = std::uint8_t;

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

  constexpr Vec2 operator+(const Vec2& other) const { return {x + other.x, y + other.y}; }
  constexpr Vec2 operator-(const Vec2& other) const { return {x - other.x, y - other.y}; }
  constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
  Vec2& operator+=(const Vec2& other) {
    x += other.x;
    y += other.y;
    return *this;
  }
  // Exact float comparison: two points reached by different sums may differ in the last bit and
  // count as unequal.
  constexpr bool operator==(const Vec2& other) const { return x == other.x && y == other.y; }
  constexpr bool operator!=(const Vec2& other) const { return !(*this == other); }
};

struct Size {
  float width = 0.0f;
  float height = 0.0f;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}

  constexpr bool operator==(const Size& other) const {
    return width == other.width && height == other.height;
  }
  constexpr bool operator!=(const Size& other) const { return !(*this == other); }
};

struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}

  constexpr float getMinX() const { return origin.x; }
  // The far edge is derived, not stored, so moving the origin moves it too: Rect(10, 20, 100, 50)
  // has a maximum x of 110 and a middle x of 60.
  constexpr float getMaxX() const { return origin.x + size.width; }
  constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
  constexpr float getMinY() const { return origin.y; }
  constexpr float getMaxY() const { return origin.y + size.height; }
  constexpr float getMidY() const { return origin.y + size.height * 0.5f; }

  // Edges count as inside, so a touch on a button's border hits it.
  constexpr bool containsPoint(const Vec2& point) const {
    // A negative width or height puts the maximum below the minimum, so such a rectangle contains
    // no point.
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() &&
           point.y <= getMaxY();
  }
  constexpr bool intersectsRect(const Rect& other) const {
    // Two rectangles miss each other when one ends before the other begins on either axis. The
    // comparisons are strict, so touching edges intersect: x from 0 to 10 meets x from 10 to 15
    // because 10 < 10 is false.
    return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() ||
             getMaxY() < other.getMinY() || other.getMaxY() < getMinY());
  }
  constexpr bool operator==(const Rect& other) const {
    return origin == other.origin && size == other.size;
  }
};

struct Color3B {
  GLubyte r = 255;
  GLubyte g = 255;
  GLubyte b = 255;

  constexpr Color3B() = default;
  // Channels run from 0 to 255; an int variable passed in is reduced modulo 256, so 256 arrives as
  // 0.
  constexpr Color3B(GLubyte red, GLubyte green, GLubyte blue) : r(red), g(green), b(blue) {}
  constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
  constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }
};

struct Color4B {
  GLubyte r = 255;
  GLubyte g = 255;
  GLubyte b = 255;
  GLubyte a = 255;

  constexpr Color4B() = default;
  constexpr Color4B(GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha)
      : r(red), g(green), b(blue), a(alpha) {}
  constexpr bool operator==(const Color4B& o) const {
    return r == o.r && g == o.g && b == o.b && a == o.a;
  }
  constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }
};

// Float channels with 1.0 as the default; values are stored as given, without clamping to 0 to 1.
struct Color4F {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color4F() = default;
  constexpr Color4F(float red, float green, float blue, float alpha)
      : r(red), g(green), b(blue), a(alpha) {}
  constexpr bool operator==(const Color4F& o) const {
    return r == o.r && g == o.g && b == o.b && a == o.a;
  }
};

}  // namespace engine
