/*
 * Sends its shot to the far side and schedules the delayed attack.
 */
#include "battle/PoisonCloud.h"

std::unique_ptr<SkillObject> PoisonCloud::create() {
  return std::unique_ptr<SkillObject>(new PoisonCloud());
}

bool PoisonCloud::onAction() {
  playShotAt(0, farSide());
  regDelayAttak(1.2f);
  return true;
}
