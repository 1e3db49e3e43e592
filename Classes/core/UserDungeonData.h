#pragma once
// The player's progress in one dungeon.
struct UserDungeonData {
  int island_no = 0;
  int area_no = 0;
  int dungeon_no = 0;
  int tryCount = 0;  // "try"
  bool clear_yn = false;
};
