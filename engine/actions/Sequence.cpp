/*
 * Plays a list of actions in order from a single update. The factory holds a reference to each
 * action and sums the durations; update then steps the current action and, when it ends, moves on
 * with its leftover time, so one call can finish several.
 */
#include "engine/actions/Sequence.h"

#include "engine/base/Log.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  double duration = 0.0;
  // Held by RefPtr, so an early return below releases the actions already taken.
  std::vector<RefPtr<FiniteTimeAction>> held;
  for (FiniteTimeAction* action : actions) {
    if (!action) {
      logError("Sequence::create: a null action in the list");
      return nullptr;
    }
    duration += action->getDuration();
    held.emplace_back(action);
  }
  if (held.empty()) {
    logError("Sequence::create: no actions");
    return nullptr;
  }
  return autoreleased(new Sequence(std::move(held), duration));
}

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, double duration)
    : CompositeAction(duration), actions_(std::move(actions)) {}

void Sequence::startWithTarget(Node* target) {
  CompositeAction::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
}

void Sequence::update(float progress) {
  const bool finishing = progress >= 1.0f;
  double time = takeTimeUntil(progress);
  while (current_ < actions_.size()) {
    FiniteTimeAction* action = actions_[current_].get();
    // Started only when its turn comes, so an action such as RotateBy reads the state its
    // predecessors left.
    if (!currentStarted_) {
      action->startWithTarget(target_);
      currentStarted_ = true;
    }
    if (!stepChild(action, time, finishing)) return;
    time = action->getExcessTime();
    action->stop();
    currentStarted_ = false;
    ++current_;
  }
}

}  // namespace engine
