#pragma once
// The arena's season-end rewards, slid in by the arena window for its reward button:
// the tiers of the arena reward table (badge, name, description and up to two rewards)
// beside the time left in the season, the player's record and ranking line.
#include "framework/CommonTwoFrameLayer.h"
#include "modes/ArenaScreen.h"
#include "modes/GuildScreen.h"

class ScrollLayer;
struct ArenaRewardData;
namespace engine {
class Label;
class Layer;
class Node;
class Sprite;
class Touch;
}  // namespace engine

class Basecamp_ArenaReward : public CommonTwoFrameLayer {
 public:
  static constexpr float kRowHeight = 68.0f;
  static constexpr int kRewardCount = 2;

  // Public for createAndInit; build it with create().
  Basecamp_ArenaReward() = default;
  static Basecamp_ArenaReward* create();

  bool init() override;
  void callback_twoFrameLayer(int /*op*/, int /*value*/, engine::Node* /*node*/) override {}
  void update(float dt) override;
  void moveOutEnd() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  void drawReward();
  // Tier `place` (counting from 1) of the table.
  engine::Node* getRewardBox(int place, ArenaRewardData* tier);

  ScrollLayer* getScrollList() const { return m_window.scrollList; }
  engine::Sprite* getListPanel() const { return m_window.listPanel; }
  engine::Label* getTimeLabel() const { return m_timeLabel; }

 private:
  GuildScreen::ListWindow m_window;
  engine::Label* m_timeLabel = nullptr;
  GuildScreen::ListTouch m_listTouch;
};
