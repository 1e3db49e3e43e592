#pragma once
// A curse from the moon at the top of the screen, landing after 1 s; its team heal
// (force 21) heals the owner's side once per use, not once per target.
#include "battle/SkillObject.h"

class CurseOfMoon : public SkillObject {
 public:
  static std::unique_ptr<SkillObject> create();
  bool onAction() override;

 protected:
  bool takesTeamHeal() override;

 private:
  CurseOfMoon() = default;
  int teamHeals_ = 0;
};
