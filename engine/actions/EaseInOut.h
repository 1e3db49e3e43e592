#pragma once
// Slow at both ends: eases in over the first half and out over the second.
#include "engine/actions/ActionEase.h"

namespace engine {

class EaseInOut : public ActionEase {
 public:
  // Null when `action` is null.
  static EaseInOut* create(ActionInterval* action, float rate);

 protected:
  float ease(float progress) const override;

 private:
  EaseInOut(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}
  float rate_;
};

}  // namespace engine
