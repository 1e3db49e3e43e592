#pragma once
// The battle clock of the shown battle: the headless clock's queue of timers, moved
// on by the frames of the battle scene (whose frame time the engine's time scale has
// already scaled), so a shown battle fires its timers in exactly the order and at
// exactly the game times of the same battle run headless. Its time scale is the
// engine scheduler's: speeding the battle up also speeds up what the screen shows.
#include "battle/SimulatedBattleClock.h"

class SceneBattleClock : public SimulatedBattleClock {
 public:
  void setTimeScale(float scale) override;
  float getTimeScale() const override;
};
