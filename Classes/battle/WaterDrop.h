#pragma once
// A drop on every living target's "hiteff" bone; the skill lands 0.9 s later.
#include "battle/SkillObject.h"

class WaterDrop : public SkillObject {
 public:
  static std::unique_ptr<SkillObject> create();
  bool onAction() override;

 private:
  WaterDrop() = default;
};
