#pragma once
// One tornado to each living target, slower than a fire shot, lingering 0.1 s on it.
#include "battle/FireShot.h"

class TornadoBlaster : public FireShot {
 public:
  static constexpr float kTornadoSpeed = 400.0f;

  static std::unique_ptr<SkillObject> create();
  bool onAction() override;

 private:
  TornadoBlaster() = default;
};
