#pragma once
// A beam from the owner's "skilleff" bone that hits `beamHitCount` times, each hit
// dealing its share of the damage.
#include "battle/SkillObject.h"

class HeadLightBeam : public SkillObject {
 public:
  // Hits of one beam.
  static int beamHitCount;

  static std::unique_ptr<SkillObject> create();
  ChangeHpInfo calcDamage(Actor* target) override;
  bool onAction() override;

 private:
  HeadLightBeam() = default;
};
