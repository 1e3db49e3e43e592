/*
 * Copies the four integers of one reply record into the struct, through a ReplyObject.
 */
#include "network/packReward.h"

#include "core/ReplyObject.h"

void packReward::set(const Json::Value& record) {
  const ReplyObject in(record);
  reward_type = in.integer("reward_type");
  reward_item = in.integer("reward_item");
  reward_value = in.integer("reward_value");
  seq = in.integer("seq");
}
