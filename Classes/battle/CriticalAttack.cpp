/*
 * Lets the base class apply the skill first, since its result decides about the shaking.
 */
#include "battle/CriticalAttack.h"

std::unique_ptr<SkillObject> CriticalAttack::create() {
  return std::unique_ptr<SkillObject>(new CriticalAttack());
}

bool CriticalAttack::onAction() {
  const bool applied = SkillObject::onAction();
  if (applied) shakeScreen(0.5f, 10.0f);
  return applied;
}
