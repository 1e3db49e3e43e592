/*
 * Steps a held action each frame and restarts it whenever it is done, feeding the excess time into
 * the new run.
 */
#include "engine/actions/RepeatForever.h"

#include "engine/base/TimeTolerance.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
  return hasInner(action, "RepeatForever::create") ? autoreleased(new RepeatForever(action))
                                                   : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  action_->startWithTarget(target);
}

void RepeatForever::step(double dt) {
  action_->step(dt);
  while (action_->isDone()) {
    const double excess = action_->getExcessTime();
    action_->stop();
    action_->startWithTarget(target_);
    // An action without duration could be done again after each step, which would keep this loop
    // from ending.
    if (action_->getDuration() <= kTimeTolerance) return;
    action_->step(excess);
  }
}

}  // namespace engine
