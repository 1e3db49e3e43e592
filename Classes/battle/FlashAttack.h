#pragma once
// A dash through the opposing formation (the penetrate motion): every target is hit
// as the owner passes it, and a glow follows the owner's "hiteff" bone while it runs.
#include <vector>

#include "battle/SkillObject.h"

class FlashAttack : public SkillObject {
 public:
  static std::unique_ptr<SkillObject> create();
  bool onAction() override;
  // With `on`, the first shot effect loops at the owner's "hiteff" bone and follows
  // it every 0.1 s; without, it ends and stops following.
  void playEngulf(bool on);

  const std::vector<Actor*>& getUnpassedTargets() const { return unpassed_; }

 private:
  FlashAttack() = default;
  void collisionCheckTick();
  void changeEngulfPosition();

  std::vector<Actor*> unpassed_;
  BattleClock::TimerId collisionCheck_ = BattleClock::kNoTimer;
  BattleClock::TimerId engulfFollow_ = BattleClock::kNoTimer;
};
