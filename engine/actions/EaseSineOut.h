#pragma once
// Starts fast and slows along a quarter sine wave: sin(progress x pi / 2).
#include "engine/actions/ActionEase.h"

namespace engine {

class EaseSineOut : public ActionEase {
 public:
  // Null when `action` is null.
  static EaseSineOut* create(ActionInterval* action);

 protected:
  float ease(float progress) const override;

 private:
  explicit EaseSineOut(ActionInterval* action) : ActionEase(action) {}
};

}  // namespace engine
