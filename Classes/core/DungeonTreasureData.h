#pragma once
// One treasure of the entered dungeon (reply "TREASURE").
struct DungeonTreasureData {
  int account = 0;
  int dungeon_no = 0;
  int seq = 0;
  int reward_type = 0;
  int reward_item = 0;
  int reward_value = 0;
  int grade = 0;
};
