#pragma once
// The dungeon list of the tutorial: the island view opens it while the tutorial step
// is not 0. It lets the player enter only the dungeon the step is about, without a
// helping friend, and at the dungeon steps locks its buttons and points at that box.
#include "engine/base/Types.h"
#include "tutorial/TutorialCircle.h"
#include "world/DungeonSelectLayer.h"

class Tutorial_DungeonSelectLayer : public DungeonSelectLayer {
 public:
  static constexpr float kCircleSizeFactor = 0.8f;
  // Any box may be entered.
  static constexpr int kEveryBox = -1;

  static Tutorial_DungeonSelectLayer* create(int battleType, int side);

  // The one box (list index) the tutorial step lets the player enter, or kEveryBox.
  static int allowedBox(int step);

  bool keyBackClicked() override;
  void addTutorialCircle(const engine::Vec2& point, float sizeFactor);
  const TutorialCircle& getCircle() const { return m_circle; }
  engine::Sprite* getArrow() const { return m_arrow.get(); }

 protected:
  bool init(int battleType, int side) override;
  void tapBox(DungeonBox* box, const engine::Vec2& point) override;

 private:
  Tutorial_DungeonSelectLayer() = default;
  // Sends "/dungeonEnt" for the box's dungeon, the island view taking the reply.
  void enterTutorialDungeon(const DungeonBox* box);

  TutorialCircle m_circle;
  engine::RefPtr<engine::Sprite> m_arrow;
};
