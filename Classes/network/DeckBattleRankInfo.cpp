/*
 * Rebuilds the ranking map from a reply.
 */
#include "network/DeckBattleRankInfo.h"

#include "core/ReplyRows.h"
void DeckBattleRankInfo::set(const Json::Value& rows) {
  Clear();
  // Indexing creates the entry, which set() then fills in place.
  forEachReplyRow(rows, [&](int position, const Json::Value& row) { ranks[position].set(row); });
}
