/*
 * Adds a parabolic lift to a straight move.
 */
#include "engine/actions/JumpBy.h"

#include <cmath>

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& offset, float height, int jumps) {
  return autoreleased(new JumpBy(duration, offset, height, jumps));
}

Vec2 JumpBy::offsetAt(float progress) const {
  const float hop = std::fmod(progress * static_cast<float>(jumps_), 1.0f);
  // hop * (1 - hop) peaks at 1/4, hence the 4: with two jumps, progress 0.25 gives hop 0.5 and the
  // full height.
  const float lift = progress >= 1.0f ? 0.0f : height_ * 4.0f * hop * (1.0f - hop);
  return {offset_.x * progress, offset_.y * progress + lift};
}

}  // namespace engine
