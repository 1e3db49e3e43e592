#pragma once
// Blades fly from the owner off the far edge of the field; the skill lands after 1 s.
#include "battle/SkillObject.h"

class BitCutter : public SkillObject {
 public:
  static std::unique_ptr<SkillObject> create();
  bool onAction() override;

 private:
  BitCutter() = default;
};
