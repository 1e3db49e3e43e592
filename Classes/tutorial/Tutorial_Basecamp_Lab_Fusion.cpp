#include "tutorial/Tutorial_Basecamp_Lab_Fusion.h"

#include "core/GameData.h"
#include "framework/CommonScene.h"
#include "tutorial/TutorialScript.h"

Tutorial_Basecamp_Lab_Fusion* Tutorial_Basecamp_Lab_Fusion::create() {
  return engine::createAndInit<Tutorial_Basecamp_Lab_Fusion>();
}

void Tutorial_Basecamp_Lab_Fusion::comeInEnd() {
  BasecampLabFusion::comeInEnd();
  if (m_pGameData->tutorialStep == kStep && TutorialStep::questAt(kQuest, 1, 1)) {
    TutorialScript::play(kSlidInEvent, getRunningScene(), this);
  }
}

void Tutorial_Basecamp_Lab_Fusion::callback_network(int requestId, int subId) {
  BasecampLabFusion::callback_network(requestId, subId);
  if (m_pGameData->tutorialStep == kStep && TutorialStep::questAt(kQuest, 2, 2)) {
    TutorialScript::play(kQuestDoneEvent, getRunningScene(), this);
  }
}
