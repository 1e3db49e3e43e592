/*
 * Rebuilds the raid's boss side from a list of stat objects, clearing first so that nothing of an
 * earlier raid remains.
 */
#include "core/RaidBattleInfo.h"

#include "core/ReplyObject.h"
#include "core/ReplyRows.h"
#include "network/OpponentStat.h"

void RaidBattleInfo::set(const Json::Value& stats) {
  Clear();
  forEachReplyRow(stats, [&](int, const Json::Value& stat) {
    const ReplyObject in(stat);
    owner = in.integer("owner");
    seq = in.integer("seq");
    applyOpponentStat(stat, monsters, false);
  });
}
