#pragma once
// Runs another action faster (speed > 1) or slower (speed < 1).
#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Speed : public Action {
 public:
  // Null when `action` is null.
  static Speed* create(Action* action, float speed);

  void startWithTarget(Node* target) override;
  void stop() override;
  void step(double dt) override;
  bool isDone() const override;

  void setSpeed(float speed) { speed_ = speed; }
  float getSpeed() const { return speed_; }
  Action* getInnerAction() const { return action_.get(); }

 private:
  Speed(Action* action, float speed) : action_(action), speed_(speed) {}
  RefPtr<Action> action_;
  float speed_;
};

}  // namespace engine
