#pragma once
// A chill over the whole screen, landing after 0.5 s.
#include "battle/SkillObject.h"

class FrozenChill : public SkillObject {
 public:
  static std::unique_ptr<SkillObject> create();
  bool onAction() override;

 private:
  FrozenChill() = default;
};
