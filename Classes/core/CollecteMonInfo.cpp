/*
 * Keeps monster counts from a full list and from single additions.
 */
#include "core/CollecteMonInfo.h"

#include "core/ReplyRows.h"
#include "core/TableRow.h"

void CollecteMonInfo::set(const Json::Value& rows) {
  refillIdValueMap(rows, "mon_id", "cnt", counts);
}

void CollecteMonInfo::insert(const Json::Value& monster) {
  if (!monster.isObject()) return;
  // An id not yet present starts from 0.
  ++counts[TableRow(monster).integer("mon_id")];
}
