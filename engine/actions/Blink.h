#pragma once
// Blinks its node `times` times; at the end the node is as visible as at the start.
#include "engine/actions/ActionInterval.h"

namespace engine {

class Blink : public ActionInterval {
 public:
  static Blink* create(float duration, int times);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float progress) override;

 private:
  Blink(float duration, int times) : ActionInterval(duration), times_(times) {}
  int times_;
  bool originallyVisible_ = true;
};

}  // namespace engine
