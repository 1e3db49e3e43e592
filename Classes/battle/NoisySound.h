#pragma once
// A hit that is seen but not heard.
#include "battle/SkillObject.h"

class NoisySound : public SkillObject {
 public:
  static std::unique_ptr<SkillObject> create();
  void playAttackedEffect(Actor* target) override;

 private:
  NoisySound() = default;
};
