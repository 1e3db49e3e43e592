#pragma once
// A typhoon sweeps across the whole field from the owner's side: each target is hit
// as the typhoon reaches it.
#include <vector>

#include "battle/SkillObject.h"

class PowerOfTyphoon : public SkillObject {
 public:
  static constexpr float kSpeed = 300.0f;  // points per second

  static std::unique_ptr<SkillObject> create();
  bool onAction() override;

 private:
  PowerOfTyphoon() = default;
  void collisionCheckTick();

  std::vector<Actor*> unpassed_;
  BattleClock::TimerId collisionCheck_ = BattleClock::kNoTimer;
};
