/*
 * Binds the shared tutorial window to the fusion step, the fusion quest and its two script
 * numbers.
 */
#include "tutorial/Tutorial_Basecamp_Lab_Fusion.h"

Tutorial_Basecamp_Lab_Fusion::Tutorial_Basecamp_Lab_Fusion()
    : TutorialLabWindow(eTutorialStep_LabQuestRecieve_Fusion, kQuest, kSlidInEvent,
                        kQuestDoneEvent) {}

Tutorial_Basecamp_Lab_Fusion* Tutorial_Basecamp_Lab_Fusion::create() {
  return engine::createAndInit<Tutorial_Basecamp_Lab_Fusion>();
}
