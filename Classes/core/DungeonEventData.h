#pragma once
// One event reward of the entered dungeon (reply "EVENT").
#include <json/forwards.h>

struct DungeonEventData {
  int account = 0;
  int dungeon_no = 0;
  int seq = 0;
  int reward_type = 0;
  int reward_item = 0;
  int reward_value = 0;

  // Missing keys read as 0.
  void set(const Json::Value& row);
};
