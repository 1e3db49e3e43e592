/*
 * Reads one day's attendance record into four integers, with ReplyObject looking up each key.
 */
#include "network/DtDailyReward.h"

#include "core/ReplyObject.h"

void DtDailyReward::set(const Json::Value& record) {
  const ReplyObject in(record);
  daily_sum = in.integer("daily_sum");
  reward_type = in.integer("reward_type");
  reward_item = in.integer("reward_item");
  reward_value = in.integer("reward_value");
}
