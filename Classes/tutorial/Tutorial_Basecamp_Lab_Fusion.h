#pragma once
// The laboratory's fusion window as the tutorial shows it: a help script when it has slid
// in while its quest runs, and another after each reply once the quest is done.
#include "basecamp/BasecampLabFusion.h"
#include "tutorial/TutorialStep.h"

class Tutorial_Basecamp_Lab_Fusion : public BasecampLabFusion {
 public:
  static constexpr int kQuest = 10033;
  static constexpr int kStep = eTutorialStep_LabQuestRecieve_Fusion;
  static constexpr int kSlidInEvent = 5101;
  static constexpr int kQuestDoneEvent = 5102;

  // Public for createAndInit; build it with create().
  Tutorial_Basecamp_Lab_Fusion() = default;
  static Tutorial_Basecamp_Lab_Fusion* create();

  void comeInEnd() override;
  void callback_network(int requestId, int subId) override;
};
