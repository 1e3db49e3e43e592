/*
 * Overrides setAttackInfo so that kStrikes replaces the strike count the caller passes in.
 */
#pragma once
// Claws that always strike twice.
#include "battle/SkillObject.h"

class PowerClaw : public SkillObject {
 public:
  static constexpr int kStrikes = 2;

  static std::unique_ptr<SkillObject> create();
  void setAttackInfo(int strikes, float percent) override;

 private:
  PowerClaw() = default;
};
