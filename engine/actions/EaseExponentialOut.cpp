/*
 * Eases by a decaying power of two.
 */
#include "engine/actions/EaseExponentialOut.h"

#include <cmath>

namespace engine {

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
  return hasInner(action, "EaseExponentialOut::create")
             ? autoreleased(new EaseExponentialOut(action))
             : nullptr;
}

float EaseExponentialOut::ease(float progress) const {
  // At 1 the formula alone gives 1 - 2^-10, about 0.999, just short of the end.
  if (progress >= 1.0f) return 1.0f;
  return 1.0f - std::pow(2.0f, -10.0f * progress);
}

}  // namespace engine
