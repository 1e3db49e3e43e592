/*
 * Forwards start, stop and eased progress to the inner action, which is driven through update and
 * never stepped here.
 */
#include "engine/actions/ActionEase.h"

namespace engine {

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  action_->startWithTarget(target);
}

void ActionEase::stop() {
  action_->stop();
  ActionInterval::stop();
}

void ActionEase::update(float progress) { action_->update(ease(progress)); }

}  // namespace engine
