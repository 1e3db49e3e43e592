#pragma once
// Turns its node to an angle (degrees, clockwise) the short way round; it ends on the
// angle exactly as given.
#include "engine/actions/ActionInterval.h"

namespace engine {

class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float degrees);

  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
  float end_;
  float start_ = 0.0f;
  float turn_ = 0.0f;
};

}  // namespace engine
