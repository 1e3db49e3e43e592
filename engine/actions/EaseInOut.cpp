/*
 * Joins two mirrored power curves at the midpoint.
 */
#include "engine/actions/EaseInOut.h"

#include <cmath>

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
  return hasInner(action, "EaseInOut::create") ? autoreleased(new EaseInOut(action, rate))
                                               : nullptr;
}

float EaseInOut::ease(float progress) const {
  const float doubled = progress * 2.0f;
  if (doubled < 1.0f) return 0.5f * std::pow(doubled, rate_);
  // With rate 2, progress 0.25 gives 0.125 and 0.75 gives 0.875; the halves meet at 0.5.
  return 1.0f - 0.5f * std::pow(2.0f - doubled, rate_);
}

}  // namespace engine
