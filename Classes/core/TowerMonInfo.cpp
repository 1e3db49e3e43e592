/*
 * Rebuilds the floor's enemies from reply stats, clearing first so no slot keeps an old enemy.
 */
#include "core/TowerMonInfo.h"

#include "core/ReplyRows.h"
#include "network/OpponentStat.h"

void TowerMonInfo::set(const Json::Value& stats) {
  Clear();
  forEachReplyRow(stats,
                  [&](int, const Json::Value& stat) { applyOpponentStat(stat, monsters, false); });
}
