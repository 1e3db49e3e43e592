/*
 * Eases by the inverse of EaseIn's power.
 */
#include "engine/actions/EaseOut.h"

#include <cmath>

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
  return hasInner(action, "EaseOut::create") ? autoreleased(new EaseOut(action, rate)) : nullptr;
}

// Rate 2 is a square root: 0.25 becomes 0.5.
float EaseOut::ease(float progress) const { return std::pow(progress, 1.0f / rate_); }

}  // namespace engine
