#pragma once
// Lenient readers of request bodies, sample replies and the kept player record: the local game
// server answers whatever the game sends, so a missing or mistyped member reads as empty.
#include <json/value.h>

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

}  // namespace JsonFields
