#pragma once
// An action that lasts a given time. It completes in the step in which its elapsed
// time reaches the duration, and that step applies progress 1 exactly.
#include "engine/actions/FiniteTimeAction.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(double dt) override;
  bool isDone() const override;
  double getExcessTime() const override;
  double getElapsed() const { return elapsed_; }

 protected:
  explicit ActionInterval(double duration) : FiniteTimeAction(duration) {}

 private:
  double elapsed_ = 0.0;
};

}  // namespace engine
