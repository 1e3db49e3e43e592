/*
 * Copies one part table row into the record, field by field, and returns whether TableRow accepted
 * the whole row.
 */
#include "core/PartData.h"

#include "core/TableRow.h"

bool PartData::set(const Json::Value& row) {
  TableRow fields(row);
  part_id = fields.integer("part_id");
  part_nm = fields.integer("part_nm");
  part = fields.text("part");
  part_icon = fields.text("part_icon");
  part_type = fields.integer("part_type");
  part_item_desc = fields.integer("part_item_desc");
  return fields.ok();
}
