#pragma once
// One row of the area table (DT_AREA) with the dungeons it holds.
#include <map>
#include <string>

#include <json/value.h>

struct DungeonData;

struct AreaData {
  int area_no = 0;
  int area_nm = 0;
  int island_no = 0;
  int area_lv = 0;
  int entrance_limit = 0;
  int entrance_value = 0;
  std::string area_file_name;  // also the stem of its dungeons' map names
  float point[2] = {};         // position on the island
  std::string battle_map_file;
  // Rows of the dungeon table of the same DataSheet, by dungeon number.
  std::map<int, DungeonData*> dungeonMap;
  int map_sound = 0;

  // False when the row is malformed.
  bool set(const Json::Value& row);
  std::string getName() const;
};
