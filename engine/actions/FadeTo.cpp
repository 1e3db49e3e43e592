/*
 * Interpolates from the opacity read at start to a fixed end.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, GLubyte opacity) {
  return autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getOpacity();
}

void FadeTo::update(float progress) {
  const float opacity = start_ + (static_cast<float>(end_) - start_) * progress;
  // Rounds instead of truncating: from 0 to 255, progress 0.5 gives 127.5 and is set as 128.
  target_->setOpacity(static_cast<GLubyte>(std::lround(opacity)));
}

}  // namespace engine
