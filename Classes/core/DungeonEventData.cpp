/*
 * Fills one event reward from a reply row, reading integers under keys that equal the field names.
 */
#include "core/DungeonEventData.h"

#include "core/TableRow.h"

void DungeonEventData::set(const Json::Value& row) {
  TableRow fields(row);
  account = fields.integer("account");
  dungeon_no = fields.integer("dungeon_no");
  seq = fields.integer("seq");
  reward_type = fields.integer("reward_type");
  reward_item = fields.integer("reward_item");
  reward_value = fields.integer("reward_value");
}
