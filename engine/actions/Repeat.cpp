/*
 * Plays one held action a set number of times, restarting it between runs and passing the time a
 * finished run left over to the next.
 */
#include "engine/actions/Repeat.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  return hasInner(action, "Repeat::create") ? autoreleased(new Repeat(action, times)) : nullptr;
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : CompositeAction(action->getDuration() * times), action_(action), times_(times) {}

void Repeat::startWithTarget(Node* target) {
  CompositeAction::startWithTarget(target);
  runsDone_ = 0;
  if (times_ > 0) action_->startWithTarget(target);
}

void Repeat::update(float progress) {
  const bool finishing = progress >= 1.0f;
  double time = takeTimeUntil(progress);
  while (runsDone_ < times_) {
    if (!stepChild(action_.get(), time, finishing)) return;
    time = action_->getExcessTime();
    action_->stop();
    // No restart follows the last run: with times_ 3 the action is started once in startWithTarget
    // and twice here.
    if (++runsDone_ < times_) action_->startWithTarget(target_);
  }
}

}  // namespace engine
