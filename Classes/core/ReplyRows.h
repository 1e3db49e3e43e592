#pragma once
// Walking the rows of a reply member that holds a list. A member that is not an
// array has no rows, and an element that is not an object is no row (its index
// is still counted).
#include <map>

#include <json/value.h>

#include "core/TableRow.h"

template <class Visit>
void forEachReplyRow(const Json::Value& member, Visit visit) {
  if (!member.isArray()) return;
  for (Json::ArrayIndex index = 0; index < member.size(); ++index) {
    const Json::Value& row = member[index];
    if (row.isObject()) visit(static_cast<int>(index), row);
  }
}

// Refills an id -> value map from two integer keys of each row; the first row of
// an id wins. A null member leaves the map as it is.
inline void refillIdValueMap(const Json::Value& rows, const char* idKey, const char* valueKey,
                             std::map<int, int>& map) {
  if (rows.isNull()) return;
  map.clear();
  forEachReplyRow(rows, [&](int, const Json::Value& row) {
    TableRow fields(row);
    map.emplace(fields.integer(idKey), fields.integer(valueKey));
  });
}
