#pragma once
// Starts fast and slows down: progress^(1/rate).
#include "engine/actions/ActionEase.h"

namespace engine {

class EaseOut : public ActionEase {
 public:
  // Null when `action` is null.
  static EaseOut* create(ActionInterval* action, float rate);

 protected:
  float ease(float progress) const override;

 private:
  EaseOut(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}
  float rate_;
};

}  // namespace engine
