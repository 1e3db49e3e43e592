#pragma once
// The base of actions made of other actions (sequence, spawn, repeat). It turns the
// progress it is given into time for its children, so it works the same when stepped
// by the manager, by a parent, or driven through an easing.
#include "engine/actions/ActionInterval.h"

namespace engine {

class CompositeAction : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;

 protected:
  explicit CompositeAction(double duration) : ActionInterval(duration) {}

  // The time from the last call up to `progress`; progress 1 reaches the duration exactly.
  double takeTimeUntil(float progress);
  // Steps `child` by `dt`; with `finishing`, also makes sure it completes, whatever the
  // rounding of the times before. Returns whether the child is done.
  static bool stepChild(FiniteTimeAction* child, double dt, bool finishing);

 private:
  double played_ = 0.0;
};

}  // namespace engine
