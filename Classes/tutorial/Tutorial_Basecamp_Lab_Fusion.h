#pragma once
// The laboratory's fusion window as the tutorial shows it, with its help scripts.
#include "basecamp/BasecampLabFusion.h"
#include "tutorial/TutorialLabWindow.h"

class Tutorial_Basecamp_Lab_Fusion : public TutorialLabWindow<BasecampLabFusion> {
 public:
  static constexpr int kQuest = 10033;
  static constexpr int kSlidInEvent = 5101;
  static constexpr int kQuestDoneEvent = 5102;

  // Public for createAndInit; build it with create().
  Tutorial_Basecamp_Lab_Fusion();
  static Tutorial_Basecamp_Lab_Fusion* create();
};
