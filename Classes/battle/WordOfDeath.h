#pragma once
// A spoken doom under a long darkening, landing after 1 s.
#include "battle/SkillObject.h"

class WordOfDeath : public SkillObject {
 public:
  static std::unique_ptr<SkillObject> create();
  bool onAction() override;

 private:
  WordOfDeath() = default;
};
