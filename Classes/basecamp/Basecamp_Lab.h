#pragma once
// The laboratory, opened from the hub's laboratory building. Four tabs on its left
// panel (fusion, enchant, rune, evolution) each slide the laboratory aside and open
// their own two-panel screen, which brings it back with comeIn() when it has slid out.
// The rune and evolution tabs wait for the player's tutorial flags to open them.
#include <array>

#include "framework/CommonFrameLayer.h"

class CommonTwoFrameLayer;
namespace engine {
class Layer;
class Menu;
class MenuItemSprite;
class Ref;
class Touch;
}  // namespace engine

class Basecamp_Lab : public CommonFrameLayer {
 public:
  enum Tab { Tab_Fusion = 0, Tab_Enchant = 1, Tab_Rune = 2, Tab_Evolution = 3, Tab_Close = 4 };
  static constexpr int kTabCount = 4;
  static constexpr float kSlideSeconds = 0.2f;
  // The quests of this place show their marks here, as on the hub's laboratory.
  static constexpr int kQuestPlace = 3;

  // Public for createAndInit; build it with create().
  Basecamp_Lab() = default;
  bool init() override;
  static Basecamp_Lab* create();

  // The screen of the chosen tab; null for a tab whose screen cannot be made.
  virtual CommonTwoFrameLayer* changeLayer();
  // The tab's screen has slid out: the laboratory slides back.
  void comeIn();
  void tabClicked(engine::Ref* sender);

  void callback_network(int requestId, int subId) override;
  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;

  int getSelectedTab() const { return m_selectedTab; }
  engine::MenuItemSprite* getTab(int tag) const;
  engine::Layer* getTabPanel() const { return m_tabPanel; }
  engine::Layer* getSidePanel() const { return m_sidePanel; }

 private:
  // Hides the rune and evolution tabs the tutorial flags keep closed.
  void applyTutorialFlags();
  void setIdle(bool idle);

  int m_selectedTab = Tab_Fusion;
  engine::Layer* m_tabPanel = nullptr;
  engine::Layer* m_sidePanel = nullptr;
  std::array<engine::MenuItemSprite*, kTabCount> m_tabs{};
};
