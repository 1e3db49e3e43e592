#pragma once
// The guild point shop, opened by the guild window after "/guildShopList": the goods
// lie side by side in a horizontal list, each with what it gives, its price in guild
// points and how many were taken against its limit. A selected good the player can
// afford and that is not sold out is traded with "/guildShopBuy".
#include <json/value.h>

#include <vector>

#include "engine/base/Types.h"
#include "framework/CommonLayer.h"
#include "framework/CommonPopupCallLayer.h"
#include "modes/GuildScreen.h"

class ScrollLayer;
namespace engine {
class LayerColor;
class Menu;
class MenuItemSprite;
class Node;
class Ref;
class Touch;
}  // namespace engine

class Basecamp_guild_change_point : public CommonLayer, public CommonPopupCallLayer {
 public:
  enum Button { Button_Close = 0, Button_Trade = 1 };
  // Tags inside a goods box.
  enum BoxPart { Box_Selection = 0, Box_Name = 1, Box_Counter = 2, Box_Price = 3 };
  static constexpr float kBoxWidth = 120.0f;
  static constexpr float kBoxHeight = 155.0f;
  static constexpr float kBoxStep = 125.0f;

  // Public for createAndInit; build it with create().
  Basecamp_guild_change_point() = default;
  static Basecamp_guild_change_point* create();

  bool init() override;
  void onEnter() override;
  void onExit() override;
  void setTouchEnabled(bool enabled) override;
  void callback_allTouchEnable(bool enabled) override;
  void callback_network(int requestId, int subId) override;

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  void refreshCoinItemBox();
  void setCoinItemBox(engine::Node* box, int index);
  void updateCoinItemBox();
  engine::Node* makeSelectBox(const char* name, float width, float height);
  void menuButtonClicked(engine::Ref* sender);

  int getSelected() const { return m_selected; }
  engine::MenuItemSprite* getTradeButton() const;
  engine::Menu* getMenu() const { return m_menu; }
  const std::vector<engine::Node*>& getGoodsBoxes() const { return m_goodsBoxes; }

 private:
  const Json::Value& goods(int index) const;
  bool soldOut(int index) const;
  bool affordable(int index) const;

  int m_goodsCount = 0;
  ScrollLayer* m_scrollList = nullptr;
  engine::Size m_designSize;
  engine::LayerColor* m_dimLayer = nullptr;
  engine::Node* m_frame = nullptr;
  engine::Menu* m_menu = nullptr;
  std::vector<engine::Node*> m_goodsBoxes;
  int m_selected = -1;
  GuildScreen::ListTouch m_listTouch;
};
