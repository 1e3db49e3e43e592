#pragma once
// A bolt on every living target's "root" bone; the skill lands 0.1 s later (0.9 s for
// skills 96 and 226).
#include "battle/SkillObject.h"

class ThunderBolt : public SkillObject {
 public:
  static std::unique_ptr<SkillObject> create();
  bool onAction() override;

 private:
  ThunderBolt() = default;
};
