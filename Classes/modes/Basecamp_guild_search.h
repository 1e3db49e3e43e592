#pragma once
// The guild search window, opened at once by the guild window's search button over a
// dimmed screen: guilds are searched by name, and a player without a guild applies
// to join one from its result row.
#include <json/value.h>

#include "engine/base/Types.h"
#include "framework/CommonLayer.h"
#include "framework/CommonPopupCallLayer.h"
#include "modes/GuildScreen.h"

class ScrollLayer;
namespace engine {
class EditBox;
class Menu;
class Node;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

class Basecamp_guild_search : public CommonLayer, public CommonPopupCallLayer {
 public:
  enum Button { Button_Close = 0, Button_Search = 1 };
  // The row's join button.
  static constexpr int kJoinTag = 0;
  static constexpr int kNameMaxLength = 8;
  static constexpr float kRowHeight = 80.0f;

  // Public for createAndInit; build it with create().
  Basecamp_guild_search() = default;
  static Basecamp_guild_search* create();

  bool init() override;
  void onEnter() override;
  void setTouchEnabled(bool enabled) override;
  void callback_allTouchEnable(bool enabled) override;
  void callback_network(int requestId, int subId) override;

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  void menuButtonClicked(engine::Ref* sender);
  engine::Node* makeGuildBox(Json::Value row);
  void updateGuildList();

  engine::Sprite* getBoard() const { return m_board; }
  engine::Menu* getMenu() const { return m_menu; }
  engine::EditBox* getNameBox() const { return m_nameBox; }
  ScrollLayer* getScrollList() const { return m_scrollList; }

 private:
  void onApplied(int state);

  engine::Size m_designSize;
  engine::Sprite* m_board = nullptr;
  engine::Menu* m_menu = nullptr;
  engine::EditBox* m_nameBox = nullptr;
  ScrollLayer* m_scrollList = nullptr;
  int m_searchState = 0;
  GuildScreen::ListTouch m_listTouch;
};
