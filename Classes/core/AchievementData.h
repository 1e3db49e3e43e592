#pragma once
// The achievements (DT_ACHIEVEMENT_CLIENT) and their groups.
#include <vector>

#include <json/value.h>

struct AchievementData {
  int achieve_id = 0;
  int achieve_group = 0;
  int achieve_group_seq = 0;  // place within the group
  int target_value_count = 0;
  int reward_type = 0;
  int reward_item = 0;
  int reward_value = 0;
  int quest_name = 0;
  int quest_summary = 0;

  // False when the row is malformed.
  bool set(const Json::Value& row);
};

struct AchievementGroupData {
  int achieve_group = 0;
  // Copies of the group's rows in ascending achieve_group_seq.
  std::vector<AchievementData> achievementList;

  // Puts `row` after every member whose sequence is not greater.
  void insertInOrder(const AchievementData& row);
};
