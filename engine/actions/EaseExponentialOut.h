#pragma once
// Starts very fast and settles: 1 - 2^(-10 x progress), exactly 1 at the end.
#include "engine/actions/ActionEase.h"

namespace engine {

class EaseExponentialOut : public ActionEase {
 public:
  // Null when `action` is null.
  static EaseExponentialOut* create(ActionInterval* action);

 protected:
  float ease(float progress) const override;

 private:
  explicit EaseExponentialOut(ActionInterval* action) : ActionEase(action) {}
};

}  // namespace engine
