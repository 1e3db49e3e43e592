#pragma once
// Two waves roll across the field from the owner's edge; each living target is hit
// once, by the first wave that reaches it.
#include <set>

#include "battle/SkillObject.h"

class SeaWave : public SkillObject {
 public:
  static constexpr int kWaves = 2;
  static constexpr float kSpeed = 200.0f;  // points per second

  static std::unique_ptr<SkillObject> create();
  bool onAction() override;
  void playEffectEnd(SkillEffectSkeleton* effect) override;

 private:
  SeaWave() = default;
  void collisionCheckTick();
  void stopCheck();

  std::set<Actor*> hit_;
  BattleClock::TimerId collisionCheck_ = BattleClock::kNoTimer;
};
