/*
 * Hands the attack info to the base class first and sets the strike count last, so kStrikes
 * stands.
 */
#include "battle/PowerClaw.h"

std::unique_ptr<SkillObject> PowerClaw::create() {
  return std::unique_ptr<SkillObject>(new PowerClaw());
}

void PowerClaw::setAttackInfo(int strikes, float percent) {
  SkillObject::setAttackInfo(strikes, percent);
  setStrikesLeft(kStrikes);
}
