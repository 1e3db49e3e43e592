/*
 * Fills the three integers of one offered monster from its JSON record.
 */
#include "network/DeckMonInfo.h"

#include "core/ReplyObject.h"

void DeckMonInfo::set(const Json::Value& record) {
  const ReplyObject in(record);
  mon_id = in.integer("mon_id");
  rare = in.integer("rare");
  mon_lv = in.integer("mon_lv");
}
