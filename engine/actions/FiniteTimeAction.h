#pragma once
// An action with a known duration: it can be part of a sequence, a spawn or a repeat.
#include "engine/actions/Action.h"

namespace engine {

class FiniteTimeAction : public Action {
 public:
  double getDuration() const { return duration_; }
  // Applies the state at `progress` (0 = start, 1 = end) of the action.
  virtual void update(float progress) = 0;
  // After the step that finished the action: the part of that step beyond its end,
  // which a sequence hands on to the next action.
  virtual double getExcessTime() const = 0;

 protected:
  explicit FiniteTimeAction(double duration) : duration_(duration > 0.0 ? duration : 0.0) {}
  double duration_;
};

}  // namespace engine
