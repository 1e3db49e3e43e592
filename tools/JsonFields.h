#pragma once
// Lenient readers of request bodies, sample replies and the kept player record: the local game
// server answers whatever the game sends, so a missing or mistyped member reads as empty.
#include <json/value.h>

#include <map>
#include <string>

#include "core/GameUtil.h"

namespace JsonFields {

inline int intOf(const Json::Value& value) { return value.isIntegral() ? value.asInt() : 0; }

inline int intOf(const Json::Value& object, const char* name) {
  return object.isObject() ? intOf(object[name]) : 0;
}

inline std::string textOf(const Json::Value& object, const char* name) {
  return object.isObject() && object[name].isString() ? object[name].asString() : std::string();
}

// A text member as the player typed it: the request builder sends texts URL-encoded.
inline std::string bodyText(const Json::Value& body, const char* name) {
  return GameUtil::urlDecode(textOf(body, name));
}

inline Json::Value arrayOr(const Json::Value& value) {
  return value.isArray() ? value : Json::Value(Json::arrayValue);
}

// The `count` member of each row by its `id` member ("part_id" -> "part_cnt"); rows that are
// no objects are left out.
inline std::map<int, int> countsById(const Json::Value& rows, const char* id, const char* count) {
  std::map<int, int> counts;
  for (const Json::Value& row : arrayOr(rows)) {
    if (row.isObject()) counts.emplace(intOf(row, id), intOf(row, count));
  }
  return counts;
}

}  // namespace JsonFields
