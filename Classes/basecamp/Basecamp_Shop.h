#pragma once
// The shop: store goods bought with real money (starter pack, packages, gems) and goods
// bought with gems (capacity, rune and part packs, gold), one tab of cards at a time:
// 0 starter, 1 package, 2 item, 3 gem, 4 gold. Callers show it above themselves with
// tag 100. While it is on the stage it takes the store's purchase answers: a paid
// purchase is reported with "/buyInapp" and kept until the server has answered it.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "framework/CommonFrameLayer.h"
#include "framework/CommonPopupCallLayer.h"
#include "core/GameUtil.h"

namespace engine {
class Label;
class LayerColor;
class Menu;
class Node;
class Sprite;
class Touch;
}  // namespace engine
class ScrollLayer;

class Basecamp_Shop : public CommonFrameLayer, public CommonPopupCallLayer {
 public:
  enum Tab { Tab_Starter = 0, Tab_Package = 1, Tab_Item = 2, Tab_Gem = 3, Tab_Gold = 4 };
  // Its tag on the running scene, where the store's answers find it.
  static constexpr int kRunningSceneTag = 100;
  static constexpr int kCloseTag = 6;
  static constexpr int kGreyTag = 999;

  // One good of a tab.
  class ShopMenuData : public engine::Ref {
   public:
    static ShopMenuData* create(std::string id, std::string image, std::string price, int value);
    std::string id;
    std::string image;
    std::string price;
    int value = 0;
  };

  using CommonFrameLayer::init;
  // Public for createAndInit; build it with create().
  Basecamp_Shop() = default;
  ~Basecamp_Shop() override;
  bool init() override;
  static Basecamp_Shop* create();
  // The shop on its gem tab over the running scene, tagged 100 there; null when it
  // cannot be built.
  static Basecamp_Shop* openOnGemTab(int zOrder);

  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void callback_network(int requestId, int subId) override;
  void callback_PopupButton(int type, int tag) override;
  void callback_allTouchEnable(bool enabled) override;

  void setShopType(int tab);
  int getShopType() const { return m_tab; }
  void setTapMenu(int tab, float x);
  void menuButtonClicked(engine::Ref* sender);
  void buyInapp(engine::Sprite* card);
  void aniEnd();
  void menuButtonClicked2Ani(engine::Ref* sender);
  // Packs free now (0-2).
  int updateFreeCnt();

  // Store purchases.
  void buyInappSuccessCallBack(const char* first, const char* second);
  void addFailBuyInappPopup();
  void addFailBuyInappPopupCallback();
  void suggestSelect();

  // --- what tests read ---------------------------------------------------------------
  // The card of `id` on the current tab; null when it has none.
  engine::Sprite* getCard(const std::string& id) const;
  const std::vector<engine::Sprite*>& getCards() const { return m_cards; }
  engine::Node* getTabButton(int tab) const;
  engine::LayerColor* getDarkLayer() const { return m_darkLayer; }
  engine::Sprite* getFreeBadge() const { return m_freeBadge; }
  bool hasStarterTab() const { return m_starterTab; }

 private:
  struct TabGoods;
  void buildGoods();
  void layCard(int index, ShopMenuData* good);
  void refreshItemCard(engine::Sprite* card);
  void refreshFreePacks();
  void confirmItem(const std::string& id);
  void buyConfirmed();
  void showMessage(int popupKind, int textId, const char* fill = nullptr);
  void answerPurchase(int requestId);
  void showPackReward();
  void takePurchases();
  // Gives the store's answers back to whoever took them before; an unanswered
  // purchase goes back to the platform services.
  void releasePurchases();
  ShopMenuData* goodOf(const engine::Node* card) const;
  static bool isGrey(const engine::Node* card);

  int m_tab = Tab_Starter;
  bool m_starterTab = true;
  std::vector<std::vector<engine::RefPtr<ShopMenuData>>> m_goods;
  engine::Sprite* m_goodsArea = nullptr;
  ScrollLayer* m_scroll = nullptr;
  std::vector<engine::Sprite*> m_cards;
  engine::Sprite* m_selected = nullptr;
  engine::LayerColor* m_darkLayer = nullptr;
  engine::Sprite* m_freeBadge = nullptr;
  engine::Menu* m_tabMenu = nullptr;
  bool m_touchInGoods = false;
  bool m_scrolled = false;
  int m_savedTopBarType = 0;
  bool m_savedTopBarVisible = true;
  int m_reveal = 0;
  // A paid purchase sent to the server and not answered yet.
  bool m_purchaseOut = false;
  GameUtil::PendingPurchase m_purchase;
  GameUtil::PurchaseTaker m_previousTaker;
  GameUtil::PurchaseFailTaker m_previousFailTaker;
};
