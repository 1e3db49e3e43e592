#pragma once
// A hit that also leaves a burning trail on the target.
#include "battle/SkillObject.h"

class FlameTail : public SkillObject {
 public:
  static std::unique_ptr<SkillObject> create();
  void playAttackedEffect(Actor* target) override;

 private:
  FlameTail() = default;
};
