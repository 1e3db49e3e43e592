#pragma once
// Bombs over the opposing formation: three explosions walk across it (shown only for
// the player's side) before the skill lands, 1.7 s after the use.
#include "battle/SkillObject.h"

class Bombing : public SkillObject {
 public:
  static constexpr int kExplosionCount = 5;

  static std::unique_ptr<SkillObject> create();
  bool initResource() override;
  bool onAction() override;
  void delayAttack() override;

  const SkillEffectSkeleton* getExplosion(int n) const;

 protected:
  Bombing() = default;
  SkillEffectSlots explosions_;

 private:
  int explosionCount_ = 0;
};
