/*
 * Fills a quest record from one table row and builds its display texts. Name and summary are
 * stored as text ids and looked up at each call, so the record itself holds no shown text.
 */
#include "core/QuestData.h"

#include "core/TableRow.h"
#include "core/TextManager.h"

bool QuestData::set(const Json::Value& row) {
  TableRow fields(row);
  quest_id = fields.integer("quest_id");
  act_attribute = fields.integer("act_attribute");
  act_value = fields.integer("act_value");
  finish_event = fields.integer("finish_event");
  finish_locate = fields.integer("finish_locate");
  player_rank = fields.integer("player_rank");
  Acttype_kill_cha = fields.text("Acttype_kill_cha");
  quest_area = fields.integer("quest_area");
  quest_drop_id = fields.integer("quest_drop_id");
  quest_dun = fields.integer("quest_dun");
  questIdCopy = fields.integer("quest_id");
  quest_link_area = fields.integer("quest_link_area");
  quest_link_dungeon = fields.integer("quest_link_dungeon");
  quest_lv = fields.integer("quest_lv");
  quest_nm = fields.integer("quest_nm");
  quest_npc = fields.integer("quest_npc");
  quest_type = fields.integer("quest_type");
  // Fills the three reward arrays together, so the same index in each describes one reward.
  fields.rewards(rewardType, rewardItem, rewardValue);
  start_event = fields.integer("start_event");
  start_locate = fields.integer("start_locate");
  target_summary = fields.integer("target_summary");
  unlock_dungeon = fields.integer("unlock_dungeon");
  // The scripts are not in the row; clearing the links keeps a refilled record from pointing at
  // those of its former quest.
  startEventData = nullptr;
  finishEventData = nullptr;
  return fields.ok();
}

std::string QuestData::getQuestName() const {
  return TextManager::sharedDirector()->getText(TextKind_Text, quest_nm);
}

std::string QuestData::getTargetSummary() const {
  std::string summary = TextManager::sharedDirector()->getText(TextKind_Text, target_summary);
  // With act_value 5, "Defeat @1 foes" becomes "Defeat 5 foes". A text without the marker is
  // returned unchanged, and the 2 is the marker's length.
  size_t at = summary.find("@1");
  if (at != std::string::npos) summary.replace(at, 2, std::to_string(act_value));
  return summary;
}
