#pragma once
// The monster house, opened from the hub's house building: the island background, a
// column of four tabs at the top right and the house's quest givers. The team, monster
// and selling tabs hand the screen to their two-panel window while the tabs slide out to
// the right; the parts tab lays its board over the house. When the two-panel window has
// slid out it calls comeIn() and the tabs slide back.
#include <array>

#include "framework/CommonFrameLayer.h"

class CommonTwoFrameLayer;
namespace engine {
class MenuItemSprite;
class Ref;
class Touch;
}  // namespace engine

class Basecamp_Home : public CommonFrameLayer {
 public:
  enum Tab {
    Tab_Team = 0,
    Tab_Monster = 1,
    Tab_Parts = 2,
    Tab_Sell = 3,
    // Not in the house itself; a house derived from it may add it to close.
    Tab_Close = 4,
  };
  static constexpr int kTabCount = 4;
  static constexpr int kQuestPlace = 2;
  static constexpr float kSlideSeconds = 0.2f;

  // Public for createAndInit; build it with create().
  Basecamp_Home() = default;
  bool init() override;
  static Basecamp_Home* create();

  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;

  void menuButtonClicked(engine::Ref* sender);
  // The window of the selected tab; null for a tab without one.
  CommonTwoFrameLayer* changeLayer();
  // Slides the house out and shows the selected tab's window.
  void moveOut();
  // The tab's window has slid out: the house slides back.
  void comeIn();
  void comeInEnd();

  int getSelectedTab() const { return m_selectedTab; }
  engine::MenuItemSprite* getTab(int tag) const;

 private:
  int m_selectedTab = Tab_Team;
  std::array<engine::MenuItemSprite*, kTabCount> m_tabs{};
};
