#pragma once
// How a drawn picture mixes with what is already on screen: a source and a destination
// factor, with the values of the OpenGL blend factors so they read as the platform's.
#include <cstdint>

namespace engine {

using GLenum = std::uint32_t;

constexpr GLenum GL_ZERO = 0;
constexpr GLenum GL_ONE = 1;
constexpr GLenum GL_SRC_COLOR = 0x0300;
constexpr GLenum GL_ONE_MINUS_SRC_COLOR = 0x0301;
constexpr GLenum GL_SRC_ALPHA = 0x0302;
constexpr GLenum GL_ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr GLenum GL_DST_ALPHA = 0x0304;
constexpr GLenum GL_ONE_MINUS_DST_ALPHA = 0x0305;
constexpr GLenum GL_DST_COLOR = 0x0306;
constexpr GLenum GL_ONE_MINUS_DST_COLOR = 0x0307;

struct BlendFunc {
  GLenum src = GL_ONE;
  GLenum dst = GL_ONE_MINUS_SRC_ALPHA;

  // Pictures with premultiplied alpha: the default of every sprite.
  static constexpr BlendFunc alphaPremultiplied() { return {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}; }

  constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
  constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }
};

}  // namespace engine
