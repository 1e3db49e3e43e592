#pragma once
// Runs an action `times` times in all, one run after the other.
#include "engine/actions/CompositeAction.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Repeat : public CompositeAction {
 public:
  // Null when `action` is null.
  static Repeat* create(FiniteTimeAction* action, unsigned times);

  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  Repeat(FiniteTimeAction* action, unsigned times);

  RefPtr<FiniteTimeAction> action_;
  unsigned times_;
  unsigned runsDone_ = 0;
};

}  // namespace engine
