#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& offset) {
  return autoreleased(new MoveBy(duration, offset));
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target->getPosition();
}

void MoveBy::update(float progress) {
  // Whatever else moved the node since the last update shifts this move's start.
  start_ += target_->getPosition() - previous_;
  previous_ = start_ + offsetAt(progress);
  target_->setPosition(previous_);
}

}  // namespace engine
