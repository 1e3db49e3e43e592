#pragma once
// A blow that may kill: its death roll is made at the use. Without it the skill only
// deals its damage; with it the first application deals the damage and a second one,
// 1 s later, kills.
#include "battle/SkillObject.h"

class DeathBlow : public SkillObject {
 public:
  static std::unique_ptr<SkillObject> create();
  void playShotEffect(Actor* from) override;
  bool onAction() override;

 protected:
  bool dealsDamageNow() const override;
  bool rollsInstantDeath(const skillForce& force) override;

 private:
  DeathBlow() = default;
  bool dies_ = false;
};
