/*
 * Fires update once per start.
 */
#include "engine/actions/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(double dt) {
  excess_ = dt;
  if (done_) return;
  // Set before update, so a step made from inside it cannot fire again.
  done_ = true;
  update(1.0f);
}

}  // namespace engine
