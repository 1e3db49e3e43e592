#pragma once
// An action without duration: it acts in its first step and is done. Inside a sequence
// it runs in the frame its turn comes, and the rest of that frame goes on to the next.
#include "engine/actions/FiniteTimeAction.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(double dt) override;
  bool isDone() const override { return done_; }
  double getExcessTime() const override { return excess_; }

 protected:
  ActionInstant() : FiniteTimeAction(0.0) {}

 private:
  bool done_ = false;
  double excess_ = 0.0;
};

}  // namespace engine
