#pragma once
// Watches the tutorial step of the running game, frame by frame, so that the host can
// print each step as the tutorial passes it.
#include <string>

class TutorialProgress {
 public:
  // "tutorial step 2 (eTutorialStep_BasecampWelcome)" once the step differs from the
  // one seen before (at first: from 0, no tutorial); empty otherwise.
  std::string change();

 private:
  int seen_ = 0;
};
