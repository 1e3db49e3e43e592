/*
 * Reads the shared reward fields through the base, then the grade.
 */
#include "core/DungeonTreasureData.h"

#include "core/TableRow.h"

void DungeonTreasureData::set(const Json::Value& row) {
  DungeonEventData::set(row);
  grade = TableRow(row).integer("grade");
}
