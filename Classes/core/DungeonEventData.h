#pragma once
// One event reward of the entered dungeon (reply "EVENT").
struct DungeonEventData {
  int account = 0;
  int dungeon_no = 0;
  int seq = 0;
  int reward_type = 0;
  int reward_item = 0;
  int reward_value = 0;
};
