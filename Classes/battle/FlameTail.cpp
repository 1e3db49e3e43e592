/*
 * Adds a shot effect at the target's "hiteff" bone to the base class's hit effect.
 */
#include "battle/FlameTail.h"

std::unique_ptr<SkillObject> FlameTail::create() {
  return std::unique_ptr<SkillObject>(new FlameTail());
}

void FlameTail::playAttackedEffect(Actor* target) {
  SkillObject::playAttackedEffect(target);
  // Without a target only the base handling runs.
  if (target) playAt(shotEffects_.idle(getSkillRow()->shotEffect), *target, "hiteff");
}
