#pragma once
// The daily attendance calendar: 24 days in four rows of six with their rewards, the
// days attended stamped, and today's stamp landing a second after the board opens.
// Its touches do nothing; its close icon and the back key close it as every board's.
#include <vector>

#include "framework/CommonFrame2Layer.h"

namespace engine {
class Node;
class SkeletonAnimation;
class Touch;
}  // namespace engine

class AttendRewardPopup : public CommonFrame2Layer {
 public:
  static constexpr int kDrawnDays = 24;
  static constexpr int kDaysPerRow = 6;
  static constexpr float kLandingDelaySeconds = 1.0f;
  static constexpr float kMonsterHeight = 35.0f;

  // Public for createAndInit; build it with create().
  AttendRewardPopup() = default;
  static AttendRewardPopup* create();

  void drawFrame() override;
  // The slot of day `index` + 1.
  void drawSlot(int index);
  // Today's stamp lands.
  void callDailyMark(float dt);
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  const std::vector<engine::Node*>& getSlots() const { return m_slots; }
  // The stamp of a slot; null for a day not stamped.
  engine::SkeletonAnimation* getStamp(int index) const;

 private:
  engine::Node* rewardPicture(int type, int item) const;

  engine::Vec2 m_gridOrigin{75.0f, 230.0f};
  std::vector<engine::Node*> m_slots;
  engine::SkeletonAnimation* m_todaysStamp = nullptr;
};
