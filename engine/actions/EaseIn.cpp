/*
 * Eases by raising progress to a fixed rate.
 */
#include "engine/actions/EaseIn.h"

#include <cmath>

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
  return hasInner(action, "EaseIn::create") ? autoreleased(new EaseIn(action, rate)) : nullptr;
}

// Rate 2 turns 0.5 into 0.25; rate 1 changes nothing.
float EaseIn::ease(float progress) const { return std::pow(progress, rate_); }

}  // namespace engine
