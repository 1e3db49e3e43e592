/*
 * Reads an area row and looks its name up by text id.
 */
#include "core/AreaData.h"

#include "core/TableRow.h"
#include "core/TextManager.h"

bool AreaData::set(const Json::Value& row) {
  TableRow fields(row);
  area_no = fields.integer("area_no");
  area_nm = fields.integer("area_nm");
  island_no = fields.integer("island_no");
  area_lv = fields.integer("area_lv");
  entrance_limit = fields.integer("entrance_limit");
  entrance_value = fields.integer("entrance_value");
  area_file_name = fields.text("area_file_name");
  point[0] = static_cast<float>(fields.real("pointX"));
  point[1] = static_cast<float>(fields.real("pointY"));
  battle_map_file = fields.text("battle_map_file");
  // The row itself carries no dungeons: DataSheet links them when the dungeon table is read, so a
  // row set again must not keep pointers from before.
  dungeonMap.clear();
  map_sound = fields.integer("map_sound");
  return fields.ok();
}

std::string AreaData::getName() const {
  return TextManager::sharedDirector()->getText(TextKind_Text, area_nm);
}
