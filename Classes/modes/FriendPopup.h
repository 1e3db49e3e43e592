#pragma once
// The hub's friends board, three tabs: the friend list (look at a friend's team, delete
// a friend), search and recommendations (find players by nickname, ask them to be
// friends) and the received requests (accept or refuse). The friend count against the
// capacity stands under the tabs. Its own requests go out directly; while one is out
// the board takes no second press.
#include <string>
#include <vector>

#include "framework/CommonFrame2Layer.h"
#include "framework/CommonPopupCallLayer.h"
#include "modes/BoardRowList.h"

struct FriendListInfo;
namespace engine {
class EditBox;
class Label;
class Layer;
class MenuItemSprite;
class Node;
class Touch;
}  // namespace engine

class FriendPopup : public CommonFrame2Layer, public CommonPopupCallLayer {
 public:
  enum Tab { Tab_Friends = 0, Tab_Search = 1, Tab_Requests = 2 };
  // The board's buttons: the three tabs and the search button.
  enum ButtonTag { Tag_Search = 3 };
  // The buttons of a row.
  enum RowButton {
    Row_Delete = 0,
    Row_Add = 2,
    Row_Accept = 3,
    Row_Refuse = 4,
    Row_Look = 5,
  };
  static constexpr float kRowHeight = 80.0f;

  static FriendPopup* create(int tab);
  virtual bool init(int tab);
  void callback_PopupButton(int kind, int tag) override;
  void callback_allTouchEnable(bool enabled) override;
  void drawFrame() override;
  void callback_network(int requestId, int subId) override;

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  void setSubLayer(int tab);
  void menuButtonClicked(engine::Ref* sender);
  void drawFriendList();
  void drawFriendSearchList();
  void drawFriendRequest();
  void drawFriendSearchFrame();
  engine::Node* getFriendBox(int index, int tab);
  void setFriendCount(int count, int max);

  // --- what tests read ---------------------------------------------------------------
  int getTab() const { return m_tab; }
  engine::MenuItemSprite* getTabButton(int tab) const;
  engine::MenuItemSprite* getSearchButton() const { return m_searchButton; }
  engine::EditBox* getSearchBox() const { return m_searchBox; }
  engine::Label* getCountLabel() const { return m_countLabel; }
  engine::Node* getNewMark() const { return m_newMark; }
  const BoardRowList& getList() const { return m_list; }
  // The message of an empty list, or null.
  engine::Label* getEmptyLabel() const { return m_emptyLabel; }
  bool isRequestOut() const { return m_requestOut; }

 private:
  FriendPopup() = default;
  using CommonFrame2Layer::init;
  void addTabButton(int tab, const char* textPicture, float y);
  // The list of the shown tab anew; `keepPosition` keeps the scroll position.
  void drawList(const std::vector<FriendListInfo>& rows, bool keepPosition);
  void showEmptyMessage(const std::string& text);
  void rowButtonTouched(int row, int button);
  void search();
  // Sends one of the board's own requests; refused while another is out.
  bool sendDirect(int requestId, const Json::Value& body);
  // Takes the player of the kept account out of `rows`.
  void removeKept(std::vector<FriendListInfo>& rows) const;

  int m_tab = Tab_Friends;
  engine::Layer* m_searchHolder = nullptr;
  BoardRowList m_list;
  engine::EditBox* m_searchBox = nullptr;
  engine::MenuItemSprite* m_searchButton = nullptr;
  engine::Label* m_countLabel = nullptr;
  engine::Label* m_emptyLabel = nullptr;
  int m_targetAccount = 0;
  engine::Node* m_newMark = nullptr;
  bool m_requestOut = false;
};
