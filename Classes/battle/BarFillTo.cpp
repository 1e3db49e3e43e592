/*
 * Moves a progress bar's percentage evenly from its value when the action starts to a given end;
 * other node types are left unchanged.
 */
#include "battle/BarFillTo.h"

#include "engine/scene/ProgressTimer.h"

BarFillTo* BarFillTo::create(float duration, float percentage) {
  return engine::autoreleased(new BarFillTo(duration, percentage));
}

void BarFillTo::startWithTarget(engine::Node* target) {
  ActionInterval::startWithTarget(target);
  if (auto* bar = dynamic_cast<engine::ProgressTimer*>(target)) start_ = bar->getPercentage();
}

void BarFillTo::update(float progress) {
  if (auto* bar = dynamic_cast<engine::ProgressTimer*>(target_)) {
    // From 80 to 50, half the progress gives 65.
    bar->setPercentage(start_ + (end_ - start_) * progress);
  }
}
