#pragma once
// Takes its node out of its parent (by default also stopping its actions and timers).
#include "engine/actions/ActionInstant.h"

namespace engine {

class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  void update(float progress) override;

 private:
  explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
  bool cleanup_;
};

}  // namespace engine
