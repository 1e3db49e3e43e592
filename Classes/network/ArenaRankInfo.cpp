/*
 * Turns the elements of a reply into ranking rows.
 */
#include "network/ArenaRankInfo.h"

#include "core/ReplyObject.h"
#include "core/ReplyRows.h"

void ArenaRankInfo::set(const Json::Value& rows) {
  // This blanks ownRow too, so fill that after this call.
  Clear();
  forEachReplyRow(
      rows, [&](int, const Json::Value& row) { this->rows.push_back(readRecord<ArenaRank>(row)); });
}
