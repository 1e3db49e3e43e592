/*
 * Tests the role before indexing: a team of 5 accepts 0 to 4, and role 5 writes nothing.
 */
#include "network/OpponentStat.h"

#include "core/ReplyObject.h"

bool applyOpponentStat(const Json::Value& stat, CustomMonsterData* team, int teamSize,
                       bool withEnhanceLv) {
  const int role = ReplyObject(stat).integer("mon_role");
  if (role < 0 || role >= teamSize) return false;
  team[role].set(stat, withEnhanceLv);
  return true;
}
