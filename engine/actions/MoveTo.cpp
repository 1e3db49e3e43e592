/*
 * Turns an absolute goal into MoveBy's offset.
 */
#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  return autoreleased(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
  // Recomputed at each start, because the node may stand elsewhere by then.
  offset_ = end_ - target->getPosition();
  MoveBy::startWithTarget(target);
}

}  // namespace engine
