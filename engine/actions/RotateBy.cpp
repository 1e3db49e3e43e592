/*
 * Reads the node's rotation at the start and works out each angle from it, so rounding errors do
 * not add up over the frames.
 */
#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
  return autoreleased(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}

void RotateBy::update(float progress) { target_->setRotation(start_ + turn_ * progress); }

}  // namespace engine
