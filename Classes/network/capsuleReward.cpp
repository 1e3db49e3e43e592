/*
 * Reads one capsule draw result from JSON; nickname is stored whole, without the byte limit that
 * UserInfo puts on display texts.
 */
#include "network/capsuleReward.h"

#include "core/ReplyObject.h"

void capsuleReward::set(const Json::Value& record) {
  const ReplyObject in(record);
  reward_type = in.integer("reward_type");
  reward_item = in.integer("reward_item");
  reward_value = in.integer("reward_value");
  mon_id = in.integer("mon_id");
  nickname = in.text("nickname");
}
