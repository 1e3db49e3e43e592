#include "tutorial/Tutorial_Basecamp_Lab_Enchant.h"

#include "basecamp/MaterialInfoLayer.h"
#include "core/GameData.h"
#include "framework/CommonScene.h"
#include "tutorial/TutorialScript.h"

Tutorial_Basecamp_Lab_Enchant* Tutorial_Basecamp_Lab_Enchant::create() {
  return engine::createAndInit<Tutorial_Basecamp_Lab_Enchant>();
}

void Tutorial_Basecamp_Lab_Enchant::comeInEnd() {
  BasecampLabEnchant::comeInEnd();
  if (m_pGameData->tutorialStep == kStep && TutorialStep::questAt(kQuest, 1, 1)) {
    TutorialScript::play(kSlidInEvent, getRunningScene(), this);
  }
}

void Tutorial_Basecamp_Lab_Enchant::callback_network(int requestId, int subId) {
  BasecampLabEnchant::callback_network(requestId, subId);
  if (m_pGameData->tutorialStep == kStep && TutorialStep::questAt(kQuest, 2, 2)) {
    TutorialScript::play(kQuestDoneEvent, getRunningScene(), this);
  }
}
