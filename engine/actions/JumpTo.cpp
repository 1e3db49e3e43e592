/*
 * Turns an absolute goal into the offset JumpBy plays.
 */
#include "engine/actions/JumpTo.h"

#include "engine/scene/Node.h"

namespace engine {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
  return autoreleased(new JumpTo(duration, position, height, jumps));
}

void JumpTo::startWithTarget(Node* target) {
  // Worked out at each start, so a restart from elsewhere still heads for end_.
  offset_ = end_ - target->getPosition();
  JumpBy::startWithTarget(target);
}

}  // namespace engine
