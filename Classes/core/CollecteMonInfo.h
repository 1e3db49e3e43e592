#pragma once
// How many of each monster id the player has ever collected.
#include <map>

#include <json/forwards.h>

struct CollecteMonInfo {
  std::map<int, int> counts;  // monster id -> count

  void Clear() { counts.clear(); }
  // "USR_COL_MON": the counts afresh, {"mon_id" -> "cnt"}; the first row of an id wins.
  void set(const Json::Value& rows);
  // One monster of "INSERT_MONSTER" or "UPDATE_MONSTER": its id counts one more.
  void insert(const Json::Value& monster);
};
