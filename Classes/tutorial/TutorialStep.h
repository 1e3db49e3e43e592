#pragma once
// The tutorial step: where a new player stands in the tutorial. GameData keeps it (and
// the stored setting "TutorialStep"); each tutorial screen reads it to decide what it
// shows, locks and points at.
enum eTutorialStep {
  eTutorialStep_None = 0,
  eTutorialStep_Start = 1,
  eTutorialStep_BasecampWelcome = 2,
  eTutorialStep_Battle1 = 3,
  eTutorialStep_Battle2 = 4,
  eTutorialStep_DungeonClear = 5,
  eTutorialStep_HomeQuestRecieve = 6,
  eTutorialStep_LabQuestRecieve_Fusion = 7,
  eTutorialStep_HomeQuestRecieve_2 = 8,
  eTutorialStep_Battle3 = 9,
  eTutorialStep_Battle4 = 10,
  eTutorialStep_LabQuestRecieve_Enchant = 11,
  eTutorialStep_HomeQuestRecieve_3 = 12,
  eTutorialStep_MonsterHunter = 13,
  eTutorialStep_NewMonster = 14,
  // Never stored: reported when the tutorial ends.
  eTutorialStep_End = 15,
};

namespace TutorialStep {

// The step a successful "/questAccept" of the monster house moves to for `questId`;
// 0 for a quest that moves nothing.
int afterHomeQuestAccept(int questId);
// Whether the player's quest list holds `questId` at a progress from `lowest` to
// `highest`; a quest the list lacks matches nothing.
bool questAt(int questId, int lowest, int highest);

}  // namespace TutorialStep
