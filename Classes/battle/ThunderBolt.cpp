/*
 * Plays shot effect k on target k, so a fallen target leaves its slot unused, and leaves the
 * impact to a single delayed attack for the whole skill.
 */
#include "battle/ThunderBolt.h"

#include "battle/Actor.h"

std::unique_ptr<SkillObject> ThunderBolt::create() {
  return std::unique_ptr<SkillObject>(new ThunderBolt());
}

bool ThunderBolt::onAction() {
  for (int k = 0; k < static_cast<int>(targets_.size()); ++k) {
    if (targets_[k]->isAlive()) playShotAt(k, *targets_[k], "root");
  }
  const int skill = getSkillId();
  regDelayAttak(skill == 96 || skill == 226 ? 0.9f : 0.1f);
  return true;
}
