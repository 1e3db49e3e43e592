#pragma once
// Rows of the dungeon table (DT_DUNGEON) and of the special-dungeon drop table
// (DT_DUNGEON_SP).
#include <string>

#include <json/value.h>

class TableRow;

constexpr int kDropListSize = 10;

// The monsters, parts and runes a dungeon can drop; unused entries hold 0.
struct DungeonDrops {
  int dropMon[kDropListSize] = {};
  int dropPart[kDropListSize] = {};
  int dropRune[kDropListSize] = {};

  // Each list is a JSON text such as {"mon_id":[101,102]}, or "0" for none; a
  // text that does not parse gives no ids, and ids past the tenth are dropped.
  void read(TableRow& fields);
};

struct DungeonData : DungeonDrops {
  int dungeon_no = 0;
  int dungeon_nm = 0;
  std::string nameText;  // a display name over dungeon_nm; empty in table rows
  int island_no = 0;
  int area_no = 0;
  int entrance_stamina = 0;
  int boss_info = 0;
  std::string metaName;  // area file stem + "_meta_" + place among the area's dungeons
  int clear_event = 0;
  int mon_rate = 0;

  // False when the row is malformed.
  bool set(const Json::Value& row);
  std::string getName() const;
};

struct SpDungeonData : DungeonDrops {
  int dungeon_no = 0;

  bool set(const Json::Value& row);
};
