/*
 * Eases along a sine's first quarter turn.
 */
#include "engine/actions/EaseSineOut.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kHalfPi = 1.57079632679489661923f;

}  // namespace

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
  return hasInner(action, "EaseSineOut::create") ? autoreleased(new EaseSineOut(action)) : nullptr;
}

// Halfway gives sin(pi / 4), about 0.71, so the inner action runs ahead of time.
float EaseSineOut::ease(float progress) const { return std::sin(progress * kHalfPi); }

}  // namespace engine
