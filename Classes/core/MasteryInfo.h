#pragma once
// The player's mastery levels by mastery id.
#include <map>

#include <json/forwards.h>

struct MasteryInfo {
  std::map<int, int> levels;  // "mastery_id" -> "mastery_lv"

  void Clear() { levels.clear(); }
  // "USR_MASTERY": the levels afresh; the first row of an id wins.
  void set(const Json::Value& rows);
};
