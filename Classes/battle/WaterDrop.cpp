/*
 * Plays one shot per living target, numbered by its place in the target list, then registers a
 * single delay.
 */
#include "battle/WaterDrop.h"

#include "battle/Actor.h"

std::unique_ptr<SkillObject> WaterDrop::create() {
  return std::unique_ptr<SkillObject>(new WaterDrop());
}

bool WaterDrop::onAction() {
  for (int k = 0; k < static_cast<int>(targets_.size()); ++k) {
    if (targets_[k]->isAlive()) playShotAt(k, *targets_[k], "hiteff");
  }
  regDelayAttak(0.9f);
  return true;
}
