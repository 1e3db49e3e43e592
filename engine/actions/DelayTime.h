#pragma once
// Waits; in a sequence, the pause between two actions.
#include "engine/actions/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  void update(float /*progress*/) override {}

 private:
  explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
