/*
 * Fills a rank record from one table row; the fields are assigned even when the result is false.
 */
#include "core/RankData.h"

#include "core/TableRow.h"

bool RankData::set(const Json::Value& row) {
  TableRow fields(row);
  rank = fields.integer("rank");
  exp = fields.integer("exp");
  rank_unlock = fields.text("rank_unlock");
  rank_up_text = fields.integer("rank_up_text");
  rank_up_value = fields.integer("rank_up_value");
  return fields.ok();
}
