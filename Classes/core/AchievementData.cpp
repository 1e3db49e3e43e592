/*
 * Reads an achievement row and keeps a group's rows sorted as they are inserted one by one.
 */
#include "core/AchievementData.h"

#include <algorithm>

#include "core/TableRow.h"

bool AchievementData::set(const Json::Value& row) {
  TableRow fields(row);
  achieve_id = fields.integer("achieve_id");
  achieve_group = fields.integer("achieve_group");
  achieve_group_seq = fields.integer("achieve_group_seq");
  target_value_count = fields.integer("target_value_count");
  reward_type = fields.integer("reward_type");
  reward_item = fields.integer("reward_item");
  reward_value = fields.integer("reward_value");
  quest_name = fields.integer("quest_name");
  quest_summary = fields.integer("quest_summary");
  return fields.ok();
}

void AchievementGroupData::insertInOrder(const AchievementData& row) {
  // Stops at the first greater sequence, so equal ones keep their order of arrival: a 2 added to
  // 1, 2, 3 goes before the 3. With none greater it goes to the end.
  auto later = std::find_if(achievementList.begin(), achievementList.end(),
                            [&](const AchievementData& member) {
                              return member.achieve_group_seq > row.achieve_group_seq;
                            });
  achievementList.insert(later, row);
}
