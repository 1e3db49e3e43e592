#pragma once
// A blast on the opposing formation under a darkened sky: it lands 1.2 s later.
#include "battle/SkillObject.h"

class BigBang : public SkillObject {
 public:
  static std::unique_ptr<SkillObject> create();
  bool onAction() override;

 private:
  BigBang() = default;
};
