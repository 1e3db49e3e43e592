#pragma once
// Runs an action again and again until it is stopped. An action without duration runs
// once a frame; a longer one catches up when a frame spans several runs.
#include "engine/actions/Action.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/RefPtr.h"

namespace engine {

class RepeatForever : public Action {
 public:
  // Null when `action` is null.
  static RepeatForever* create(FiniteTimeAction* action);

  void startWithTarget(Node* target) override;
  void step(double dt) override;
  bool isDone() const override { return false; }

 private:
  explicit RepeatForever(FiniteTimeAction* action) : action_(action) {}
  RefPtr<FiniteTimeAction> action_;
};

}  // namespace engine
