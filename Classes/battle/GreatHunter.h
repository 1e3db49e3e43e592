#pragma once
// The hunter's shot: when its death roll fails nothing happens at all; when it
// succeeds the target dies 1 s later.
#include "battle/SkillObject.h"

class GreatHunter : public SkillObject {
 public:
  static std::unique_ptr<SkillObject> create();
  bool onAction() override;

 protected:
  bool rollsInstantDeath(const skillForce& force) override;

 private:
  GreatHunter() = default;
};
