#pragma once
// The laboratory as the tutorial shows it: only the tabs the tutorial has reached (fusion
// from step 7, enchant from step 11; rune and evolution never), a focus circle on the tab
// or quest mark to use next, and the step moved when a laboratory quest is accepted.
// Its fusion and enchant tabs open the tutorial's own fusion and enchant windows.
#include "basecamp/Basecamp_Lab.h"
#include "tutorial/TutorialCircle.h"

class Tutorial_Basecamp_Lab : public Basecamp_Lab {
 public:
  static constexpr int kFusionQuest = 10033;
  static constexpr int kEnchantQuest = 10035;
  static constexpr int kCapsuleQuest = 10001;
  static constexpr int kCircleZOrder = 30;

  // Public for createAndInit; build it with create().
  Tutorial_Basecamp_Lab() = default;
  ~Tutorial_Basecamp_Lab() override;
  bool init() override;
  static Tutorial_Basecamp_Lab* create();

  CommonTwoFrameLayer* changeLayer() override;
  void callback_network(int requestId, int subId) override;
  // `point` in the window's 640-wide design space.
  void addTutorialCircle(const engine::Vec2& point);

  // --- what tests read
  const TutorialCircle& getCircle() const { return m_circle; }
  // Where the circle goes for the tab: its centre, as the tab hangs from its top right.
  engine::Vec2 tabCentre(int tag) const;
  // Where the circle goes for the quest giver: beside the first quest mark.
  engine::Vec2 questPoint() const;

 private:
  void showTabs(bool fusion, bool enchant);

  TutorialCircle m_circle;
};
