/*
 * Reads one arena reward row, taking both reward slots in one call, and answers with the row
 * reader's verdict once the fields are read.
 */
#include "core/ArenaRewardData.h"

#include "core/TableRow.h"

bool ArenaRewardData::set(const Json::Value& row) {
  TableRow fields(row);
  rank_id = fields.integer("rank_id");
  rank_name = fields.integer("rank_name");
  rank_icon = fields.text("rank_icon");
  require_rank = fields.integer("require_rank");
  require_rating = fields.integer("require_rating");
  fields.rewards(rewardType, rewardItem, rewardValue);
  reward_desc = fields.integer("reward_desc");
  return fields.ok();
}
