/*
 * Turns the reported events into text lines stamped with the clock's game time, all through
 * record.
 */
#include "battle/BattleCourseRecorder.h"

#include <cstdio>

#include "battle/Actor.h"
#include "battle/BattleClock.h"

// Hp is read when the event is reported. A line looks like "12.30 camp 0 slot 2 damage 150 hp
// 850", padded in front; snprintf cuts it at 95 characters.
void BattleCourseRecorder::record(const Actor& actor, const char* what, int value) {
  char line[96];
  std::snprintf(line, sizeof line, "%9.2f camp %d slot %d %s %d hp %d", clock_.now(),
                actor.getCamp(), actor.getBattlePosition(), what, value, actor.getHp());
  lines_.emplace_back(line);
}

void BattleCourseRecorder::playDamageAnimation(const Actor& actor, const ChangeHpInfo& info) {
  record(actor, "damage", info.value);
}

void BattleCourseRecorder::playHealAnimation(const Actor& actor, int amount) {
  record(actor, "heal", amount);
}

void BattleCourseRecorder::fighterDied(const Actor& actor, bool silent) {
  record(actor, silent ? "fallen" : "dies", 0);
}

void BattleCourseRecorder::fighterRevived(const Actor& actor) { record(actor, "revived", 0); }
