/*
 * Plays one shot effect at the screen centre and registers one delayed attack.
 */
#include "battle/FrozenChill.h"

std::unique_ptr<SkillObject> FrozenChill::create() {
  return std::unique_ptr<SkillObject>(new FrozenChill());
}

bool FrozenChill::onAction() {
  playShotAt(0, screenCentre());
  regDelayAttak(0.5f);
  return true;
}
