#pragma once
// Starts slowly along a quarter sine wave: 1 - cos(progress x pi / 2).
#include "engine/actions/ActionEase.h"

namespace engine {

class EaseSineIn : public ActionEase {
 public:
  // Null when `action` is null.
  static EaseSineIn* create(ActionInterval* action);

 protected:
  float ease(float progress) const override;

 private:
  explicit EaseSineIn(ActionInterval* action) : ActionEase(action) {}
};

}  // namespace engine
