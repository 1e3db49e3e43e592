#pragma once
// One achievement group on the achievements board: a head with the group's current
// achievement (its title, goal, progress and reward) and, opened, a grid of all the
// group's tiers. A tier whose goal is reached carries its achievement id and is
// claimed by a tap.
#include "engine/scene/Layer.h"

struct AchievementData;
struct AchievementGroupData;
struct AchieveDetailInfo;
namespace engine {
class Sprite;
class Touch;
}  // namespace engine

class AchievementBoxLayer : public engine::Layer {
 public:
  // Children of the head.
  enum HeadTag {
    Tag_More = 0,
    Tag_RewardPicture = 1,
    Tag_RewardValue = 2,
    Tag_Badge = 3,
    Tag_BadgeNumber = 4,
    Tag_AllDone = 5,
    Tag_Title = 6,
    Tag_Progress = 7,
    Tag_Bar = 8,
  };
  static constexpr int kNotClaimable = -1;
  static constexpr int kAchieveRewardRequest = 57;

  // Public for createAndInit; build it with create().
  AchievementBoxLayer() = default;
  // Null when the group has nothing to show.
  static AchievementBoxLayer* create(const AchievementGroupData* group);

  // Draws the head and the tiers again from the player's records.
  void updateAchievement();
  void setOpen(bool open);
  bool isOpen() const { return m_open; }
  // The "more" button's rectangle in this box's space.
  engine::Rect getMoreButtonBoundBox() const;
  // The boxes take no touch of their own: the board hands them its touch ends.
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  int getGroupId() const;
  int getCurrentId() const { return m_currentId; }
  engine::Sprite* getHead() const { return m_head; }
  engine::Sprite* getBody() const { return m_body; }
  // The tier cells in group order.
  engine::Node* getCells() const { return m_cells; }

  // The group's current achievement; 0 when the group gets no box.
  static int currentAchievement(const AchievementGroupData& group);

 private:
  bool build(const AchievementGroupData* group);
  void drawHead();
  void drawCells();
  bool isAllDone() const;
  const AchieveDetailInfo* record(int achieveId) const;

  const AchievementGroupData* m_group = nullptr;
  int m_currentId = 0;
  bool m_open = false;
  engine::Sprite* m_head = nullptr;
  engine::Sprite* m_body = nullptr;
  engine::Node* m_cells = nullptr;
};
