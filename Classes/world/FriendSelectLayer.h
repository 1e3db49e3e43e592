#pragma once
// The last panel before a dungeon: the player's friends, each with the leader that
// would help in the party. One friend whose monster is not resting may be chosen, or
// none; go checks team cost and box room and then sends the dungeon entry request.
#include <vector>

#include "engine/base/RefPtr.h"
#include "framework/CommonLayer.h"
#include "framework/CommonPopupCallLayer.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class Node;
class Ref;
class Sprite;
class Touch;
}  // namespace engine
class ScrollLayer;

class FriendSelectLayer : public CommonLayer, public CommonPopupCallLayer {
 public:
  static constexpr int kGoTag = 0;
  static constexpr int kCancelTag = 1;
  static constexpr int kSelectedMarkTag = 1;
  static constexpr int kRestingMarkTag = 2;
  static constexpr int kCardTag = 3;
  static constexpr int kZOrder = 11;
  static constexpr int kNoFriendsText = 64;
  static constexpr int kOverCostText = 221;
  static constexpr int kMonsterBoxFullText = 56;
  static constexpr int kRuneBoxFullText = 173;

  static FriendSelectLayer* create(int side);

  void callback_allTouchEnable(bool enabled) override;
  // A refused entry shows the server's message; the choice stays as it was.
  void callback_network(int requestId, int subId) override;
  void activity(int zOrder) override;
  void close() override;
  void setTouchEnabled(bool enabled) override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void menuButtonClicked(engine::Ref* sender);
  engine::Node* makeFriendBox(int index);

  int getSelection() const { return m_selection; }
  engine::MenuItem* getGoButton() const { return m_goButton.get(); }
  engine::MenuItem* getCancelButton() const { return m_cancelButton.get(); }
  // The rows in the order shown.
  const std::vector<engine::RefPtr<engine::Node>>& getRows() const { return m_rows; }
  engine::Label* getEmptyLabel() const { return m_emptyLabel.get(); }

 protected:
  FriendSelectLayer();
  ~FriendSelectLayer() override;
  bool init(int side);

 private:
  bool init() override { return CommonLayer::init(); }
  void tapRow(engine::Node* row, const engine::Vec2& point);
  void sendEntry();

  int m_side = 0;
  int m_selection = -1;
  int m_selectedAccount = 0;  // the chosen friend's, to notice a list changed under the choice
  engine::RefPtr<engine::Sprite> m_frame;
  engine::RefPtr<engine::Menu> m_buttonMenu;
  engine::RefPtr<engine::MenuItem> m_goButton;
  engine::RefPtr<engine::MenuItem> m_cancelButton;
  engine::RefPtr<ScrollLayer> m_scroller;
  std::vector<engine::RefPtr<engine::Node>> m_rows;
  engine::RefPtr<engine::Label> m_emptyLabel;
};
