#include "engine/actions/Blink.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

Blink* Blink::create(float duration, int times) { return autoreleased(new Blink(duration, times)); }

void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  originallyVisible_ = target->isVisible();
}

void Blink::stop() {
  target_->setVisible(originallyVisible_);
  ActionInterval::stop();
}

void Blink::update(float progress) {
  if (times_ <= 0) return;
  // Each blink is a slice of the duration: hidden in its first half, shown in its second.
  const float slice = 1.0f / static_cast<float>(times_);
  target_->setVisible(std::fmod(progress, slice) > slice * 0.5f);
}

}  // namespace engine
