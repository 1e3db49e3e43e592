#pragma once
// Fills a progress bar from its percentage to another one over a time (the result
// screen's experience and rank bars).
#include "engine/actions/ActionInterval.h"

class BarFillTo : public engine::ActionInterval {
 public:
  static BarFillTo* create(float duration, float percentage);

  void startWithTarget(engine::Node* target) override;
  void update(float progress) override;

 private:
  BarFillTo(float duration, float percentage) : ActionInterval(duration), end_(percentage) {}

  float start_ = 0.0f;
  float end_;
};
