/*
 * Turns an accepted quest into a tutorial step and checks a quest's progress in GameData's list.
 */
#include "tutorial/TutorialStep.h"

#include "core/GameData.h"

namespace TutorialStep {

int afterHomeQuestAccept(int questId) {
  switch (questId) {
    case 10032:
      return eTutorialStep_HomeQuestRecieve;
    case 2:
      return eTutorialStep_HomeQuestRecieve_2;
    case 3:
      return eTutorialStep_HomeQuestRecieve_3;
    case 10025:
      return eTutorialStep_MonsterHunter;
    default:
      // Also the value of eTutorialStep_None, so a caller must not store it as a step.
      return 0;
  }
}

// Both ends count: 1 and 1 match progress 1 alone.
bool questAt(int questId, int lowest, int highest) {
  const auto& quests = GameData::sharedDirector()->questInfo.questList;
  const auto quest = quests.find(questId);
  return quest != quests.end() && quest->second.progress >= lowest &&
         quest->second.progress <= highest;
}

}  // namespace TutorialStep
