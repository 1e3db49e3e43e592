#include "battle/TimedMove.h"

#include <cmath>

namespace {

// The engine's easing curves (EaseIn, EaseInOut), so a logic position matches what
// the screen shows.
float eased(TimedMove::Easing easing, float rate, float progress) {
  switch (easing) {
    case TimedMove::EaseIn:
      return std::pow(progress, rate);
    case TimedMove::EaseInOut: {
      const float doubled = progress * 2.0f;
      if (doubled < 1.0f) return 0.5f * std::pow(doubled, rate);
      return 1.0f - 0.5f * std::pow(2.0f - doubled, rate);
    }
    default:
      return progress;
  }
}

}  // namespace

engine::Vec2 TimedMove::at(double now) const {
  if (seconds <= 0.0f || isOver(now)) return to;
  const double elapsed = now - start;
  if (elapsed <= 0.0) return from;
  const float progress = eased(easing, rate, static_cast<float>(elapsed / seconds));
  return from + (to - from) * progress;
}
