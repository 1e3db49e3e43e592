/*
 * Plays the attacked effect at the target's "hiteff" point; a null target gets none.
 */
#include "battle/NoisySound.h"

std::unique_ptr<SkillObject> NoisySound::create() {
  return std::unique_ptr<SkillObject>(new NoisySound());
}

void NoisySound::playAttackedEffect(Actor* target) {
  if (target) playAt(hitEffects_.idle(getSkillRow()->attackedEffect), *target, "hiteff");
}
