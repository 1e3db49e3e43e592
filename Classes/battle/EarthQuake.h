#pragma once
// The ground shakes for a second; the skill lands after 0.8 s.
#include "battle/SkillObject.h"

class EarthQuake : public SkillObject {
 public:
  static std::unique_ptr<SkillObject> create();
  bool onAction() override;

 private:
  EarthQuake() = default;
};
