#include "battle/FlameTail.h"

std::unique_ptr<SkillObject> FlameTail::create() { return std::unique_ptr<SkillObject>(new FlameTail()); }

void FlameTail::playAttackedEffect(Actor* target) {
  SkillObject::playAttackedEffect(target);
  if (target) playAt(idleEffect(shotEffects_, getSkillRow()->shotEffect), *target, "hiteff");
}
