#pragma once
// A fire bomb on the opposing formation, landing after 0.1 s (0.5 s for skill 125).
#include "battle/SkillObject.h"

class FlameBomb : public SkillObject {
 public:
  static std::unique_ptr<SkillObject> create();
  bool onAction() override;

 private:
  FlameBomb() = default;
};
