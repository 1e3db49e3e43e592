/*
 * Copies one tower reward record into its struct, each field from the key of the same name.
 */
#include "network/TowerRewardInfo.h"

#include "core/ReplyObject.h"

void TowerRewardInfo::set(const Json::Value& record) {
  const ReplyObject in(record);
  tower_no = in.integer("tower_no");
  reward_type = in.integer("reward_type");
  reward_item = in.integer("reward_item");
  reward_value = in.integer("reward_value");
  reward_grade = in.integer("reward_grade");
}
