#pragma once
// A call to arms: every able fighter of the owner's side strikes the target with its
// own basic attack, one after another, in a shuffled order; the strength of each
// strike comes from the skill's damage entry.
#include "battle/SkillObject.h"

class PlantsWar : public SkillObject {
 public:
  static constexpr float kStrikeGap = 0.2f;

  static std::unique_ptr<SkillObject> create();
  bool useSkill() override;

 private:
  PlantsWar() = default;
};
