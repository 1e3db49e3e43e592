/*
 * Runs a list of actions over the same stretch of time. The factory takes the longest duration as
 * its own, and update offers every unfinished member the same time, stopping each one when
 * stepChild reports it done.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  double duration = 0.0;
  std::vector<Member> members;
  for (FiniteTimeAction* action : actions) {
    if (!action) {
      logError("Spawn::create: a null action in the list");
      return nullptr;
    }
    duration = std::max(duration, action->getDuration());
    members.push_back({action});
  }
  if (members.empty()) {
    logError("Spawn::create: no actions");
    return nullptr;
  }
  return autoreleased(new Spawn(std::move(members), duration));
}

Spawn::Spawn(std::vector<Member> members, double duration)
    : CompositeAction(duration), members_(std::move(members)) {}

void Spawn::startWithTarget(Node* target) {
  CompositeAction::startWithTarget(target);
  for (Member& member : members_) {
    // Cleared at each start, so the whole group can run again, for example inside a Repeat.
    member.finished = false;
    member.action->startWithTarget(target);
  }
}

void Spawn::update(float progress) {
  const bool finishing = progress >= 1.0f;
  const double time = takeTimeUntil(progress);
  for (Member& member : members_) {
    // With members of 1 and 3 seconds, the first is stopped once and then skipped while the second
    // runs on.
    if (member.finished || !stepChild(member.action.get(), time, finishing)) continue;
    member.finished = true;
    member.action->stop();
  }
}

}  // namespace engine
