#pragma once
// A heavy blow: the screen shakes when it hits anyone.
#include "battle/SkillObject.h"

class CriticalAttack : public SkillObject {
 public:
  static std::unique_ptr<SkillObject> create();
  bool onAction() override;

 private:
  CriticalAttack() = default;
};
