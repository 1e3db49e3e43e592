#pragma once
// Projectiles: from the owner's "skilleff" bone a number of shots fly to each living
// target, one after another, and each applies the skill to the target it reaches.
#include "battle/SkillObject.h"

class FireShot : public SkillObject {
 public:
  static constexpr float kShotSpeed = 500.0f;  // points per second

  static std::unique_ptr<SkillObject> create();
  void setAttackInfo(int strikes, float percent) override;
  bool onAction() override;
  void playEffectEnd(SkillEffectSkeleton* effect) override;

  int getShotsPerTarget() const { return shots_; }
  float getShotInterval() const { return interval_; }

 protected:
  FireShot() = default;
  bool usesEveryEffectSlot() const override { return true; }
  bool hasShotEffect() const { return shotEffects_.at(0) != nullptr; }
  // Shot effect `slot` loops facing `target`, waits `wait`, flies to the target's
  // "hiteff" point at `speed` points a second, and ends `linger` after arriving.
  void launch(int slot, Actor* target, float wait, float speed, float linger);
  void placeShotsAtOwner(int count);

 private:
  struct Flight {
    SkillEffectSkeleton* shot = nullptr;
    engine::Vec2 point;
    float speed = 0.0f;
    float linger = 0.0f;
  };

  // The launched shot of `slot` flies to its point.
  void fly(int slot);

  int shots_ = 1;
  float interval_ = 0.1f;
  // The target each shot in flight flies to: it is the one the shot hits.
  Actor* shotTargets_[kEffectSlots] = {};
  Flight flights_[kEffectSlots];
};
