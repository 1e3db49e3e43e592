#pragma once
// Starts very slowly and rushes at the end: 2^(10 (t - 1)), exactly 0 at the start
// and 1 at the end.
#include "engine/actions/ActionEase.h"

namespace engine {

class EaseExponentialIn : public ActionEase {
 public:
  // Null when `action` is null.
  static EaseExponentialIn* create(ActionInterval* action);

 protected:
  float ease(float progress) const override;

 private:
  explicit EaseExponentialIn(ActionInterval* action) : ActionEase(action) {}
};

}  // namespace engine
