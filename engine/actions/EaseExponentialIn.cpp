/*
 * Eases by a power of two with both ends pinned.
 */
#include "engine/actions/EaseExponentialIn.h"

#include <cmath>

namespace engine {

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
  return hasInner(action, "EaseExponentialIn::create") ? autoreleased(new EaseExponentialIn(action))
                                                       : nullptr;
}

float EaseExponentialIn::ease(float progress) const {
  // At 0 the formula alone gives 2^-10, about 0.001, so the action would not begin exactly at its
  // start.
  if (progress <= 0.0f) return 0.0f;
  if (progress >= 1.0f) return 1.0f;
  return std::pow(2.0f, 10.0f * (progress - 1.0f));
}

}  // namespace engine
