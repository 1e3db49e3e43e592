/*
 * Fills one achievement from its reply object; AchieveInfo then files the result under the
 * achieve_id read here.
 */
#include "network/AchieveDetailInfo.h"

#include "core/ReplyObject.h"

void AchieveDetailInfo::set(const Json::Value& record) {
  const ReplyObject in(record);
  achieve_id = in.integer("achieve_id");
  progress = in.integer("progress");
  progress_target_value_count = in.integer("progress_target_value_count");
  quest_target_value_count = in.integer("quest_target_value_count");
}
