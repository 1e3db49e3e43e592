#include "battle/NoisySound.h"

std::unique_ptr<SkillObject> NoisySound::create() {
  return std::unique_ptr<SkillObject>(new NoisySound());
}

void NoisySound::playAttackedEffect(Actor* target) {
  if (target) playAt(idleEffect(hitEffects_, getSkillRow()->attackedEffect), *target, "hiteff");
}
