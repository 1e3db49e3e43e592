#pragma once
// One row of the quest table (DT_QUEST) with its start and finish scripts.
#include <string>

#include <json/value.h>

struct EventData;

struct QuestData {
  int quest_id = 0;
  int act_attribute = 0;
  int act_value = 0;  // the target count, shown in the target summary
  int finish_event = 0;
  int finish_locate = 0;
  int player_rank = 0;
  std::string Acttype_kill_cha;
  int quest_area = 0;
  int quest_drop_id = 0;
  int quest_dun = 0;
  int questIdCopy = 0;
  int quest_link_area = 0;
  int quest_link_dungeon = 0;
  int quest_lv = 0;
  int quest_nm = 0;
  int quest_npc = 0;
  int quest_type = 0;
  int rewardItem[2] = {};
  int rewardType[2] = {};
  int rewardValue[2] = {};
  int start_event = 0;
  int start_locate = 0;
  int target_summary = 0;
  int unlock_dungeon = 0;
  // Scripts of the event table of the same DataSheet, or none.
  const EventData* startEventData = nullptr;
  const EventData* finishEventData = nullptr;

  // False when the row is malformed.
  bool set(const Json::Value& row);
  std::string getQuestName() const;
  // The summary text with its first "@1" replaced by act_value.
  std::string getTargetSummary() const;
};
