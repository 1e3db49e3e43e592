/*
 * Eases along a cosine's first quarter turn.
 */
#include "engine/actions/EaseSineIn.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kHalfPi = 1.57079632679489661923f;

}  // namespace

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
  return hasInner(action, "EaseSineIn::create") ? autoreleased(new EaseSineIn(action)) : nullptr;
}

// Halfway gives 1 - cos(pi / 4), about 0.29, so the inner action lags behind time.
float EaseSineIn::ease(float progress) const { return 1.0f - std::cos(progress * kHalfPi); }

}  // namespace engine
