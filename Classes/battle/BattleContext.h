#pragma once
// What one battle runs on: its clock, its presentation, its two random generators
// (rolls that decide the course, cosmetic draws that do not), the battle's settings,
// the turn loop's ticking flag and the turn counters of the result report.
#include "battle/BattleClock.h"
#include "battle/BattlePresentation.h"
#include "battle/BattleRandom.h"

struct BattleSetup {
  int battleType = 0;     // as GameData: 0 dungeon, 1 arena, 2 raid, 3 special dungeon, ...
  int encounterKind = 0;  // the met monster group's kind (dungeon battles; not 0: a boss kind)
  bool autoMode = false;
  bool speedUp = false;
  float fastSpeed = 2.0f;  // the time scale while sped up
  long seed = 0;           // the cosmetic generator takes seed + 1
};

class BattleContext {
 public:
  BattleContext(BattleClock& clock, BattlePresentation& presentation, const BattleSetup& setup);
  // Clears the fighter manager when its fighters belong to this battle.
  ~BattleContext();
  BattleContext(const BattleContext&) = delete;
  BattleContext& operator=(const BattleContext&) = delete;

  BattleClock& clock() const { return clock_; }
  BattlePresentation& presentation() const { return presentation_; }
  BattleRandom& rolls() { return rolls_; }
  BattleRandom& cosmetic() { return cosmetic_; }
  const BattleSetup& setup() const { return setup_; }

  bool isAutoMode() const { return setup_.autoMode; }
  void setAutoMode(bool on) { setup_.autoMode = on; }

  // The turn loop advances only while ticking is on; a finished action sets it.
  void setTickOn();
  void setTickOff();
  bool isTickOn() const { return ticking_; }
  // A repeating timer that can act only while ticking is on: it skips its firings
  // while ticking is off. kNoTimer: none.
  void setTickWaiter(BattleClock::TimerId timer);

  // A turn begun (skill_cnt counts the player's side, skill_tot_cnt everyone).
  void countTurn(int camp);
  int getSkillCount() const { return skillCount_; }
  int getSkillTotalCount() const { return skillTotalCount_; }

  // The time scale is the base speed (1 or the fast speed) times a factor that
  // slow motion lowers.
  void setSpeedUp(bool on);
  void gameSpeedChange(float factor);

 private:
  BattleClock& clock_;
  BattlePresentation& presentation_;
  BattleSetup setup_;
  BattleRandom rolls_;
  BattleRandom cosmetic_;
  bool ticking_ = false;
  BattleClock::TimerId tickWaiter_ = BattleClock::kNoTimer;
  int skillCount_ = 0;
  int skillTotalCount_ = 0;
  float speedFactor_ = 1.0f;
};
