/*
 * Binds the shared tutorial window to the enchant step, the enchant quest and the two script
 * numbers that go with them.
 */
#include "tutorial/Tutorial_Basecamp_Lab_Enchant.h"

#include "basecamp/MaterialInfoLayer.h"

Tutorial_Basecamp_Lab_Enchant::Tutorial_Basecamp_Lab_Enchant()
    : TutorialLabWindow(eTutorialStep_LabQuestRecieve_Enchant, kQuest, kSlidInEvent,
                        kQuestDoneEvent) {}

Tutorial_Basecamp_Lab_Enchant* Tutorial_Basecamp_Lab_Enchant::create() {
  return engine::createAndInit<Tutorial_Basecamp_Lab_Enchant>();
}
