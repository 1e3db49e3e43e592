/*
 * Fills a reward's three integers from one JSON record, read through a ReplyObject wrapper.
 */
#include "network/RewardData.h"

#include "core/ReplyObject.h"

void RewardData::init(const Json::Value& record) {
  const ReplyObject in(record);
  reward_type = in.integer("reward_type");
  reward_item = in.integer("reward_item");
  reward_value = in.integer("reward_value");
}
