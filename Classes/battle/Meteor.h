#pragma once
// A meteor on the opposing formation: it lands 1.2 s after the use with an impact
// and a shake.
#include "battle/Bombing.h"

class Meteor : public Bombing {
 public:
  static std::unique_ptr<SkillObject> create();
  bool initResource() override;
  bool onAction() override;
  void delayAttack() override;

 private:
  Meteor() = default;
};
