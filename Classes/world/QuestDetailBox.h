#pragma once
// The detail box of one of the player's quests, opened from the quest list or from a
// window's quest mark. For now it is the full-screen box that knows its quest and
// closes on the back key.
#include "framework/CommonLayer.h"

class QuestDetailBox : public CommonLayer {
 public:
  // Public for createAndInit; build it with create().
  QuestDetailBox() = default;
  // Null when the quest is not among the player's quests or not in the quest table.
  // `row` is the list row it was opened from (null from a quest mark).
  static QuestDetailBox* create(int questId, engine::Node* row);

  int getQuestId() const { return m_questId; }

 private:
  int m_questId = 0;
};
