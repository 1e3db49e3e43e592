#pragma once
// The base of easings: runs another action with its progress reshaped by a curve.
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

class ActionEase : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float progress) override;
  ActionInterval* getInnerAction() const { return action_.get(); }

 protected:
  explicit ActionEase(ActionInterval* action)
      : ActionInterval(action->getDuration()), action_(action) {}
  // Maps progress 0..1 to eased progress, 0 to 0 and 1 to 1.
  virtual float ease(float progress) const = 0;

 private:
  RefPtr<ActionInterval> action_;
};

}  // namespace engine
