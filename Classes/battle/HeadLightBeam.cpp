/*
 * Plays one effect and registers evenly spaced attacks; the static count sets both their number
 * and the division of the damage.
 */
#include "battle/HeadLightBeam.h"

int HeadLightBeam::beamHitCount = 1;

std::unique_ptr<SkillObject> HeadLightBeam::create() {
  return std::unique_ptr<SkillObject>(new HeadLightBeam());
}

ChangeHpInfo HeadLightBeam::calcDamage(Actor* target) {
  ChangeHpInfo damage = SkillObject::calcDamage(target);
  if (beamHitCount > 0) damage.value /= beamHitCount;
  return damage;
}

bool HeadLightBeam::onAction() {
  playShotAt(0, *owner_, "skilleff");
  const int skill = getSkillId();
  const float step = skill == 192 || skill == 212 ? 0.1f : 0.2f;
  // With a count of 3, skill 192 hits at 0.1, 0.2 and 0.3 s.
  for (int k = 1; k <= beamHitCount; ++k) regDelayAttak(static_cast<float>(k) * step);
  return true;
}
