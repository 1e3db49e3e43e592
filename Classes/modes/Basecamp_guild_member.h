#pragma once
// The guild's member board, opened by the guild window over itself. One tab lists the
// members, the other (the master's only) the players who asked to join. From a member
// row the master hands the master role over or bans the member; from a join-request
// row the master accepts or rejects; every row can show the player's team (profile).
#include <json/value.h>

#include "framework/CommonFrame2Layer.h"
#include "framework/CommonPopupCallLayer.h"
#include "modes/GuildScreen.h"

class ScrollLayer;
namespace engine {
class Label;
class MenuItemSprite;
class Node;
class Ref;
class Touch;
}  // namespace engine

class Basecamp_guild_member : public CommonFrame2Layer, public CommonPopupCallLayer {
 public:
  enum Tab { Tab_Close = 0, Tab_Members = 1, Tab_JoinRequests = 2 };
  // Row actions, also the tags of the row's buttons.
  enum Action {
    Action_HandOver = 0,
    Action_Ban = 1,
    Action_Reject = 2,
    Action_Accept = 3,
    Action_LookAtTeam = 4,
  };
  static constexpr float kRowHeight = 80.0f;

  // Public for createAndInit; build it with create().
  Basecamp_guild_member() = default;
  static Basecamp_guild_member* create();

  bool init() override;
  void drawFrame() override;
  void callback_allTouchEnable(bool enabled) override;
  void callback_PopupButton(int kind, int tag) override;
  void callback_network(int requestId, int subId) override;

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  void menuButtonClicked(engine::Ref* sender);
  void buttonSelect(int tab);
  void updateMemberList();
  engine::Node* makeMemberBox(Json::Value* row);

  int getTab() const { return m_tab; }
  ScrollLayer* getScrollList() const { return m_scrollList; }
  engine::Label* getCountLabel() const { return m_countLabel; }
  engine::MenuItemSprite* getTabButton(int tab) const;

 private:
  void updateTabButtons();
  void finishRowAction();

  engine::Label* m_countLabel = nullptr;
  ScrollLayer* m_scrollList = nullptr;
  int m_tab = Tab_Members;
  int m_pendingAction = -1;
  int m_targetAccount = 0;
  GuildScreen::ListTouch m_listTouch;
};
