#pragma once
// The laboratory's enchant window as the tutorial shows it: a help script when it has slid
// in while its quest runs, and another after each reply once the quest is done.
#include "basecamp/BasecampLabEnchant.h"
#include "tutorial/TutorialStep.h"

class Tutorial_Basecamp_Lab_Enchant : public BasecampLabEnchant {
 public:
  static constexpr int kQuest = 10035;
  static constexpr int kStep = eTutorialStep_LabQuestRecieve_Enchant;
  static constexpr int kSlidInEvent = 5103;
  static constexpr int kQuestDoneEvent = 5104;

  // Public for createAndInit; build it with create().
  Tutorial_Basecamp_Lab_Enchant() = default;
  static Tutorial_Basecamp_Lab_Enchant* create();

  void comeInEnd() override;
  void callback_network(int requestId, int subId) override;
};
