#include "world/QuestDetailBox.h"

#include "core/DataSheet.h"
#include "core/GameData.h"

QuestDetailBox* QuestDetailBox::create(int questId, engine::Node* /*row*/) {
  if (GameData::sharedDirector()->questInfo.questList.count(questId) == 0) return nullptr;
  if (DataSheet::getInstance()->m_questDataMap.count(questId) == 0) return nullptr;
  QuestDetailBox* box = engine::createAndInit<QuestDetailBox>();
  if (box) box->m_questId = questId;
  return box;
}
