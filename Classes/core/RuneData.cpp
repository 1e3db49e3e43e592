/*
 * Fills the two kinds of rune record from table rows in the same way: each column is read by its
 * key, and the row's verdict is asked for last, after the final read.
 */
#include "core/RuneData.h"

#include "core/TableRow.h"

bool RuneData::set(const Json::Value& row) {
  TableRow fields(row);
  rune_id = fields.integer("rune_id");
  rune_nm = fields.integer("rune_nm");
  opt = fields.integer("opt");
  icon_file_aname = fields.text("icon_file_aname");
  return fields.ok();
}

bool RuneOptData::set(const Json::Value& row) {
  TableRow fields(row);
  rune_op_id = fields.integer("rune_op_id");
  rune_opt_nm = fields.integer("rune_opt_nm");
  max = fields.integer("max");
  min = fields.integer("min");
  op_grade = fields.integer("op_grade");
  per_yn = fields.flag("per_yn");
  return fields.ok();
}
