#pragma once
// A presentation that shows nothing and writes down the course of a battle: every
// damage, heal, death and revival with the game time, one line each. Two runs
// that took the same course give the same lines.
#include <string>
#include <vector>

#include "battle/NullBattlePresentation.h"

class BattleClock;

class BattleCourseRecorder : public NullBattlePresentation {
 public:
  explicit BattleCourseRecorder(const BattleClock& clock) : clock_(clock) {}

  const std::vector<std::string>& lines() const { return lines_; }

  void playDamageAnimation(const Actor& actor, const ChangeHpInfo& info) override;
  void playHealAnimation(const Actor& actor, int amount) override;
  void fighterDied(const Actor& actor, bool silent) override;
  void fighterRevived(const Actor& actor) override;

 private:
  void record(const Actor& actor, const char* what, int value);

  const BattleClock& clock_;
  std::vector<std::string> lines_;
};
