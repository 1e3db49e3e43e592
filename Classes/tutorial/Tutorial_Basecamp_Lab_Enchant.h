#pragma once
// The laboratory's enchant window as the tutorial shows it, with its help scripts.
#include "basecamp/BasecampLabEnchant.h"
#include "tutorial/TutorialLabWindow.h"

class Tutorial_Basecamp_Lab_Enchant : public TutorialLabWindow<BasecampLabEnchant> {
 public:
  static constexpr int kQuest = 10035;
  static constexpr int kSlidInEvent = 5103;
  static constexpr int kQuestDoneEvent = 5104;

  // Public for createAndInit; build it with create().
  Tutorial_Basecamp_Lab_Enchant();
  static Tutorial_Basecamp_Lab_Enchant* create();
};
