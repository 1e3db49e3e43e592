#pragma once
// One opponent stat object of a reply (the "..._STAT" lists, "TOWER_MON_STAT",
// "RAID_DATA"): a fresh monster block read from it replaces the team slot its
// "mon_role" names; an object naming no slot of the team changes nothing.
#include <json/value.h>

#include "core/CustomMonsterData.h"

// False when "mon_role" lies outside 0 to teamSize - 1.
bool applyOpponentStat(const Json::Value& stat, CustomMonsterData* team, int teamSize,
                       bool withEnhanceLv);

template <int N>
bool applyOpponentStat(const Json::Value& stat, CustomMonsterData (&team)[N], bool withEnhanceLv) {
  return applyOpponentStat(stat, team, N, withEnhanceLv);
}
