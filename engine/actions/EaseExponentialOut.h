#pragma once
// Rushes at the start and settles slowly: 1 - 2^(-10 t), exactly 0 at the start and
// 1 at the end.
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
