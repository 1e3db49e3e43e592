/*
 * Rebuilds the level map from rows of ids and levels.
 */
#include "core/MasteryInfo.h"

#include "core/ReplyRows.h"

void MasteryInfo::set(const Json::Value& rows) {
  refillIdValueMap(rows, "mastery_id", "mastery_lv", levels);
}
