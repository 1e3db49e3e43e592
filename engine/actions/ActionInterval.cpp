/*
 * Turns stepped time into progress for update.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

#include "engine/base/TimeTolerance.h"

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0.0;
}

void ActionInterval::step(double dt) {
  elapsed_ += dt;
  // With duration 2, an elapsed 0.5 gives progress 0.25; a zero duration counts as done, so it is
  // not divided by.
  update(isDone() ? 1.0f : static_cast<float>(elapsed_ / duration_));
}

bool ActionInterval::isDone() const { return elapsed_ + kTimeTolerance >= duration_; }

double ActionInterval::getExcessTime() const { return std::max(0.0, elapsed_ - duration_); }

}  // namespace engine
