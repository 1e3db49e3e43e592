#pragma once
// A storm: bolts fall on the targets in a shuffled order, several per target (the
// turns of the first effect entry), each applying the skill when its target still
// stands.
#include <vector>

#include "battle/SkillObject.h"

class StormLightning : public SkillObject {
 public:
  struct Bolt {
    float time = 0.0f;
    int effect = 0;  // shot effect slot
    Actor* target = nullptr;
    bool fired = false;
  };

  static std::unique_ptr<SkillObject> create();
  bool onAction() override;

  const std::vector<Bolt>& getBolts() const { return bolts_; }

 private:
  StormLightning() = default;
  void skillStartTick(float dt);

  float elapsed_ = 0.0f;
  std::vector<Bolt> bolts_;
  BattleClock::TimerId tick_ = BattleClock::kNoTimer;
};
