#pragma once
// Turns its node by an angle (degrees, clockwise).
#include "engine/actions/ActionInterval.h"

namespace engine {

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees);

  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  RotateBy(float duration, float degrees) : ActionInterval(duration), turn_(degrees) {}
  float turn_;
  float start_ = 0.0f;
};

}  // namespace engine
