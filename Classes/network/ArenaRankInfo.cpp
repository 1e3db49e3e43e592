#include "network/ArenaRankInfo.h"

#include "core/ReplyRows.h"
#include "network/ReplyObject.h"

void ArenaRankInfo::set(const Json::Value& rows) {
  Clear();
  forEachReplyRow(
      rows, [&](int, const Json::Value& row) { this->rows.push_back(readRecord<ArenaRank>(row)); });
}
