/*
 * Turns factors into an end scale at the start and leaves the rest to ScaleTo.
 */
#include "engine/actions/ScaleBy.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
  return autoreleased(new ScaleBy(duration, factorX, factorY));
}

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // Worked out per start: scale 2 with factor 1.5 ends at 3.
  endX_ = startX_ * factorX_;
  endY_ = startY_ * factorY_;
}

}  // namespace engine
