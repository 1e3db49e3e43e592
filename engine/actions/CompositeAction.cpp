/*
 * Converts progress into time and steps children with it.
 */
#include "engine/actions/CompositeAction.h"

#include <algorithm>

namespace engine {

void CompositeAction::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  played_ = 0.0;
}

double CompositeAction::takeTimeUntil(float progress) {
  const double goal = progress >= 1.0f ? duration_ : progress * duration_;
  // With duration 4, progress 0.25 and then 0.75 yields 1 and then 2; progress that falls back
  // yields 0.
  const double time = std::max(0.0, goal - played_);
  played_ = std::max(played_, goal);
  return time;
}

bool CompositeAction::stepChild(FiniteTimeAction* child, double dt, bool finishing) {
  child->step(dt);
  // A whole extra duration covers whatever rounding left short.
  if (finishing && !child->isDone()) child->step(child->getDuration());
  return child->isDone();
}

}  // namespace engine
