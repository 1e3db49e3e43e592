#pragma once
// The achievements board: the player's overall completion (achievements rewarded out
// of all) as a bar, one expandable box per achievement group, and a button to the
// platform's own achievements screen, signing in to the platform first when needed.
#include <vector>

#include "framework/CommonFrame2Layer.h"
#include "framework/CommonPopupCallLayer.h"

class AchievementBoxLayer;
class ScrollLayer;
namespace engine {
class Label;
class ProgressTimer;
class Touch;
}  // namespace engine

class AchievementLayer : public CommonFrame2Layer, public CommonPopupCallLayer {
 public:
  static constexpr int kAchieveRewardRequest = 57;
  static constexpr int kPlatformButtonTag = 1;
  static constexpr float kSignInWaitSeconds = 7.0f;

  // Public for createAndInit; build it with create().
  AchievementLayer() = default;
  static AchievementLayer* create();

  void drawFrame() override;
  void callback_network(int requestId, int subId) override;
  // The platform sign-in has answered: its account is read once the platform settled.
  void callback_account();
  void checkLogin();
  void menuButtonClicked(engine::Ref* sender);
  // Places the boxes again with their current heights, keeping the scroll position.
  void updateScrollLayer();
  void callback_allTouchEnable(bool enabled) override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  ScrollLayer* getScrollLayer() const { return m_scroll; }
  // Highest group id first, the order they stand in from the bottom of the list.
  const std::vector<AchievementBoxLayer*>& getBoxes() const { return m_boxes; }
  engine::ProgressTimer* getCompletionBar() const { return m_bar; }
  engine::Label* getCompletionLabel() const { return m_label; }

 private:
  void drawCompletion();
  void placeBoxes(bool keepOffset);

  ScrollLayer* m_scroll = nullptr;
  engine::ProgressTimer* m_bar = nullptr;
  engine::Label* m_label = nullptr;
  std::vector<AchievementBoxLayer*> m_boxes;
};
