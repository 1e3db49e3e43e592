#pragma once
// The coin exchange: the capsule house's daily offers, each bought with special coins
// and each with a countdown until it expires, and a paid refresh of the whole row.
#include <vector>

#include "framework/CommonLayer.h"
#include "framework/CommonPopupCallLayer.h"

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Node;
class Touch;
}  // namespace engine
class ScrollLayer;
struct coinShopData;

class BasecampGotchaChangeCoin : public CommonLayer, public CommonPopupCallLayer {
 public:
  enum Button { Button_Close = 0, Button_Exchange = 1, Button_Refresh = 2 };
  static constexpr int kSoldTag = 6;
  static constexpr int kNewTag = 3;
  static constexpr int kSelectTag = 0;
  static constexpr int kCoinCountTag = 5;

  // Public for createAndInit; build it with create().
  BasecampGotchaChangeCoin() = default;
  ~BasecampGotchaChangeCoin() override;
  bool init() override;
  static BasecampGotchaChangeCoin* create();

  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void callback_network(int requestId, int subId) override;
  void callback_allTouchEnable(bool enabled) override;

  void refreshCoinItemBox();
  void setCoinItemBox(engine::Node* box, int index);
  void updateCoinItemBox();
  engine::Node* makeSelectBox(const char* name, float width, float height);
  void menuButtonClicked(engine::Ref* sender);

  // --- what tests read ---------------------------------------------------------------
  engine::MenuItemSprite* getButton(int tag) const;
  engine::Node* getBox(int index) const;
  int getSelected() const { return m_selected; }
  // Seconds left of an offer; 0 without a countdown.
  static int remainingSeconds(const coinShopData& offer);

 private:
  void updateCountdowns();
  void updateRefreshButton();
  void enableExchange();

  engine::Node* m_frame = nullptr;
  engine::Menu* m_menu = nullptr;
  ScrollLayer* m_scroll = nullptr;
  std::vector<engine::Node*> m_boxes;
  std::vector<engine::Label*> m_countdowns;
  int m_selected = -1;
  int m_offerCount = 0;
  bool m_scrolled = false;
};
