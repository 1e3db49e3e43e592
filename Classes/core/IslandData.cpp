/*
 * Fills an island from its table row and empties areaList, dropping areas attached before.
 */
#include "core/IslandData.h"

#include "core/TableRow.h"

bool IslandData::set(const Json::Value& row) {
  TableRow fields(row);
  island_no = fields.integer("island_no");
  island_nm = fields.integer("island_nm");
  island_file_name = fields.text("island_file_name");
  areaList.clear();
  return fields.ok();
}
