/*
 * Wraps an action and scales the time it receives; the wrapped action decides when both are done.
 */
#include "engine/actions/Speed.h"

namespace engine {

Speed* Speed::create(Action* action, float speed) {
  return hasInner(action, "Speed::create") ? autoreleased(new Speed(action, speed)) : nullptr;
}

void Speed::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  action_->startWithTarget(target);
}

void Speed::stop() {
  action_->stop();
  Action::stop();
}

// At speed 2, a step of 0.5 seconds advances the inner action by 1.
void Speed::step(double dt) { action_->step(dt * speed_); }

bool Speed::isDone() const { return action_->isDone(); }

}  // namespace engine
