#pragma once
// A cloud over the opposing formation, landing after 1.2 s.
#include "battle/SkillObject.h"

class PoisonCloud : public SkillObject {
 public:
  static std::unique_ptr<SkillObject> create();
  bool onAction() override;

 private:
  PoisonCloud() = default;
};
