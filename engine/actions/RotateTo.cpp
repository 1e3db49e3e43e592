/*
 * Turns a node along the shorter arc from the rotation it has at the start.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
  return autoreleased(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
  // From 350 to 10 the difference of -340 becomes 20, so update passes through 360.
  turn_ = std::remainder(end_ - start_, 360.0f);  // within [-180, 180]
}

void RotateTo::update(float progress) {
  // In that case start_ + turn_ would end at 370, hence end_ itself.
  target_->setRotation(progress >= 1.0f ? end_ : start_ + turn_ * progress);
}

}  // namespace engine
