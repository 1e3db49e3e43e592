/*
 * Runs a friends board with three tabs by sending a request and drawing from GameData once
 * callback_network reports the reply. Menu taps go through menuButtonClicked, taps on row icons
 * through onTouchEnded to rowButtonTouched. sendDirect raises m_requestOut, which makes both
 * ignore taps until a reply clears it. The friends tab reads friendList while search and requests
 * share otherPlayerList, so m_tab has to match the data being drawn. An action on a row keeps its
 * account in m_targetAccount, by which the reply later finds the row to drop.
 */
#include "modes/FriendPopup.h"

#include <json/value.h>

#include <algorithm>

#include "basecamp/MonsterBox.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/input/Touch.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/PopupManager.h"
#include "framework/RequestChannel.h"
#include "framework/ScrollLayer.h"
#include "modes/BoardLabel.h"
#include "modes/ProfileCard.h"
#include "modes/UserInfoLayer.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"

namespace {

constexpr int kSearchMinLetters = 2;
constexpr int kSearchMaxLetters = 10;
constexpr int kSearchMaxCharacters = 20;
constexpr float kListWidth = 396.0f;
constexpr float kRowX = 5.0f;
constexpr float kCardScale = 0.7f;
const engine::Rect kListRect(140, 23, 396, 246);
const engine::Rect kSearchListRect(140, 23, 396, 210);
const engine::Color3B kCaptionColor(49, 219, 230);
const engine::Color3B kNicknameColor(241, 170, 68);
const engine::Color3B kPressedTint(100, 100, 100);

const char* ui(int id, const char* a1 = nullptr, const char* a2 = nullptr) {
  return TextManager::sharedDirector()->getText(TextKind_UI, id, a1, a2);
}

engine::Sprite* languagePicture(const char* name) {
  return engine::Sprite::create(GameUtil::getFileName2MultiLanguage(name));
}

Json::Value accountBody(int account) {
  Json::Value body(Json::objectValue);
  body["f_account"] = account;
  return body;
}

// How long ago the player was last seen.
std::string lastAccess(const FriendListInfo& row) {
  // A non-zero date field wins, and the minutes are then not looked at.
  if (row.lst_access_date != 0) return ui(51, std::to_string(row.lst_access_date).c_str());
  // Negative minutes count as 0. Below 60 the minutes themselves are shown, from there on whole
  // hours rounded down: 59 puts 59 into text 49, 150 puts 2 into text 50.
  const int minutes = std::max(row.lst_access_min, 0);
  if (minutes / 60 < 1) return ui(49, std::to_string(minutes).c_str());
  return ui(50, std::to_string(minutes / 60).c_str());
}

// A row's icon button: the button picture with the icon centred.
engine::Sprite* iconButton(const char* icon, int tag, const engine::Vec2& at) {
  // A plain sprite, not a menu item: onTouchEnded does the hit test itself and tells the buttons
  // apart by their tag.
  engine::Sprite* button = engine::Sprite::create("friend_icon_button.png");
  const engine::Size size = button->getContentSize();
  engine::Sprite* picture = engine::Sprite::create(icon);
  picture->setPosition(size.width / 2, size.height / 2);
  button->addChild(picture);
  button->setPosition(at);
  button->setTag(tag);
  return button;
}

}  // namespace

FriendPopup* FriendPopup::create(int tab) {
  auto* popup = new FriendPopup();
  return engine::autoreleasedOrNull(popup, popup->init(tab));
}

bool FriendPopup::init(int tab) {
  // Set before the base init so that the wanted tab is in place when drawFrame reads it.
  m_tab = tab;
  return CommonFrame2Layer::init();
}

// Null for a tag the menu does not hold, and callers use the result unchecked, so the three tab
// buttons have to be added before this is called.
engine::MenuItemSprite* FriendPopup::getTabButton(int tab) const {
  return dynamic_cast<engine::MenuItemSprite*>(m_menu->getChildByTag(tab));
}

void FriendPopup::drawFrame() {
  const engine::Size board = m_board->getContentSize();
  engine::Sprite* title = languagePicture("text_friend.png");
  title->setPosition(board.width / 2, 300);
  title->setScale(0.8f);
  m_board->addChild(title);

  // These come before the mark and the opening tab below, which both look their button up by tag.
  addTabButton(Tab_Friends, "friend_button_friend_list.png", 252);
  addTabButton(Tab_Search, "friend_button_friend_search.png", 216);
  addTabButton(Tab_Requests, "friend_button_friend_requested.png", 180);

  engine::Sprite* plate = engine::Sprite::create("quest_button_system.png");
  plate->setPosition(75, 37);
  const engine::Size plateSize = plate->getContentSize();
  engine::Label* caption = BoardLabel::create(ui(43), 14, {0.0f, 0.5f}, {5, plateSize.height / 2});
  caption->setColor(kCaptionColor);
  GameUtil::setScale2Width(caption, 70);
  plate->addChild(caption);
  m_countLabel =
      BoardLabel::create("", 14, {1.0f, 0.5f}, {plateSize.width - 5, plateSize.height / 2});
  m_countLabel->setColor(kCaptionColor);
  plate->addChild(m_countLabel);
  m_board->addChild(plate);
  setFriendCount(static_cast<int>(m_pGameData->friendList.size()),
                 m_pGameData->userInfo.getMax_f_cnt());

  // Stays for the life of the board; setSubLayer only empties it, and drawFriendSearchFrame fills
  // it again.
  m_searchHolder = engine::Layer::create();
  m_searchHolder->setPosition(0, 0);
  m_board->addChild(m_searchHolder);

  engine::SkeletonAnimation* mark =
      engine::SkeletonAnimation::createWithFile("newClearQuest.json", "newClearQuest.atlas", 0.5f);
  mark->setAnimation(0, "new", true);
  mark->setPosition(3, 20);
  // Decided once, when the board is drawn; changing tabs does not touch the mark.
  mark->setVisible(m_pGameData->newFriendRequestCount > 0);
  getTabButton(Tab_Requests)->addChild(mark);
  m_newMark = mark;

  // The board opens on the friends or the requests, as the hub asked.
  if (m_tab != Tab_Requests) m_tab = Tab_Friends;
  getTabButton(m_tab)->setEnabled(false);
  // Unlike setSubLayer, this sends no request and draws what GameData already holds, so the list
  // for the opening tab must be loaded before the popup is created.
  if (m_tab == Tab_Requests) {
    drawFriendRequest();
  } else {
    drawFriendList();
  }
}

void FriendPopup::addTabButton(int tab, const char* textPicture, float y) {
  engine::Sprite* normal = nullptr;
  engine::Sprite* pressed = nullptr;
  engine::Sprite* disabled = nullptr;
  GameUtil::createButton("inventory_button.png", GameUtil::getFileName2MultiLanguage(textPicture),
                         &normal, &pressed, &disabled);
  engine::MenuItemSprite* button = engine::MenuItemSprite::create(
      normal, pressed, disabled, [this](engine::Ref* sender) { menuButtonClicked(sender); });
  button->setTag(tab);
  button->setPosition(75, y);
  m_menu->addChild(button);
}

// The label is refitted after each change because its width follows the digits, "9/50" being
// narrower than "50/50".
void FriendPopup::setFriendCount(int count, int max) {
  m_countLabel->setString(std::to_string(count) + "/" + std::to_string(max));
  GameUtil::setScale2Width(m_countLabel, 26);
}

void FriendPopup::menuButtonClicked(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  // While a request is out, setSubLayer would clear the old tab and then have its own request
  // refused by sendDirect, leaving the board empty. Dropping the tap here prevents that.
  if (!button || m_requestOut) return;
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  if (button->getTag() == Tag_Search) {
    search();
  } else {
    setSubLayer(button->getTag());
  }
}

// Clears what the previous tab drew, marks the new one and sends its request; the rows appear only
// when the reply comes. A tag outside the three tabs changes nothing.
void FriendPopup::setSubLayer(int tab) {
  if (tab < Tab_Friends || tab > Tab_Requests) return;
  m_searchHolder->removeAllChildren();
  // The box was a child of the holder and is gone now; search() tests this pointer.
  m_searchBox = nullptr;
  if (m_searchButton) m_searchButton->removeFromParent();
  m_searchButton = nullptr;
  // With the old view gone, drawList makes a new one in the size of the tab being opened.
  m_list.remove();
  if (m_emptyLabel) m_emptyLabel->removeFromParent();
  m_emptyLabel = nullptr;
  for (int other = Tab_Friends; other <= Tab_Requests; ++other)
    getTabButton(other)->setEnabled(true);
  getTabButton(tab)->setEnabled(false);
  // Set before the request, since the reply's drawing picks list, size and buttons by m_tab.
  m_tab = tab;
  const Json::Value empty(Json::objectValue);
  switch (tab) {
    case Tab_Friends:
      sendDirect(Request_FriendList, empty);
      break;
    case Tab_Search:
      // Drawn at once, so the name can be typed while the recommendations are still on their way.
      drawFriendSearchFrame();
      sendDirect(Request_FriendRecommend, empty);
      break;
    default:
      sendDirect(Request_FriendRequestRecv, empty);
      break;
  }
}

void FriendPopup::search() {
  const std::string text = m_searchBox ? m_searchBox->getText() : std::string();
  const int letters = GameUtil::getUTF8LetterCount(text);
  // Both limits are included: 2 and 10 letters pass, 1 and 11 bring up the message. Without a
  // search box the text is empty and fails here too.
  if (letters < kSearchMinLetters || letters > kSearchMaxLetters) {
    PopupManager::sharedDirector()->pushPopup(this, PopupType_Message,
                                              ui(188, std::to_string(kSearchMinLetters).c_str(),
                                                 std::to_string(kSearchMaxLetters).c_str()));
    return;
  }
  Json::Value body(Json::objectValue);
  body["f_nickname"] = text;
  sendDirect(Request_FriendSearch, body);
}

// One request at a time: a second one is dropped, not queued, and the false result is the only
// sign of it.
bool FriendPopup::sendDirect(int requestId, const Json::Value& body) {
  if (m_requestOut) return false;
  // Raised before sending; raised afterwards, it would undo the clearing by a reply that came
  // within send().
  m_requestOut = true;
  RequestChannel::send(requestId, 0, body);
  return true;
}

// The plate and the edit box hang in m_searchHolder but the button in m_menu, which is why
// setSubLayer removes them in separate steps.
void FriendPopup::drawFriendSearchFrame() {
  engine::Sprite* plate = engine::Sprite::create("friend_find_button.png");
  plate->setPosition(182, 252);
  const engine::Size plateSize = plate->getContentSize();
  engine::Label* caption =
      BoardLabel::create(ui(129), 14, {0.5f, 0.5f}, {plateSize.width / 2, plateSize.height / 2});
  caption->setColor(kCaptionColor);
  GameUtil::setScale2Width(caption, 60);
  plate->addChild(caption);
  m_searchHolder->addChild(plate);

  m_searchBox = engine::EditBox::create(engine::Size(220, 27), "friend_search_name_button.png");
  m_searchBox->setPosition(330, 252);
  m_searchBox->setFontColor(engine::Color3B(255, 255, 255));
  // Looser than the limit of 10 letters, which search() enforces when the button is tapped.
  m_searchBox->setMaxLength(kSearchMaxCharacters);
  m_searchBox->setInputMode(engine::EditBox::InputMode::SINGLE_LINE);
  m_searchBox->setReturnType(engine::EditBox::ReturnType::DONE);
  m_searchHolder->addChild(m_searchBox);

  // On the board's menu, so that it follows the board's touch switch.
  engine::Sprite* normal = nullptr;
  engine::Sprite* pressed = nullptr;
  GameUtil::createButton("friend_search_button.png",
                         GameUtil::getFileName2MultiLanguage("text_search.png"), &normal, &pressed,
                         nullptr);
  m_searchButton = engine::MenuItemSprite::create(
      normal, pressed, nullptr, [this](engine::Ref* sender) { menuButtonClicked(sender); });
  m_searchButton->setTag(Tag_Search);
  m_searchButton->setPosition(475, 252);
  m_menu->addChild(m_searchButton);
}

void FriendPopup::drawFriendList() {
  // Counted again here because a fresh reply may have changed the number of friends.
  setFriendCount(static_cast<int>(m_pGameData->friendList.size()),
                 m_pGameData->userInfo.getMax_f_cnt());
  drawList(m_pGameData->friendList, false);
}

// Shares its list with drawFriendRequest, so either may run only while otherPlayerList holds the
// data of the tab that is open.
void FriendPopup::drawFriendSearchList() { drawList(m_pGameData->otherPlayerList, false); }

void FriendPopup::drawFriendRequest() { drawList(m_pGameData->otherPlayerList, false); }

// Builds one box per row, then hands them all to m_list. `rows` gives only the count: getFriendBox
// picks its own vector by m_tab, so the caller must pass the list of the open tab. keepPosition is
// true after an action on a row, so that the list does not jump back.
void FriendPopup::drawList(const std::vector<FriendListInfo>& rows, bool keepPosition) {
  if (!m_list.view()) m_list.create(m_board, m_tab == Tab_Search ? kSearchListRect : kListRect);
  // Removed on every draw, so the message neither stays behind new rows nor piles up.
  if (m_emptyLabel) m_emptyLabel->removeFromParent();
  m_emptyLabel = nullptr;
  std::vector<engine::Node*> boxes;
  for (size_t i = 0; i < rows.size(); ++i)
    boxes.push_back(getFriendBox(static_cast<int>(i), m_tab));
  m_list.setRows(boxes, kListWidth, kRowHeight, kRowX, keepPosition);
  if (!rows.empty()) return;
  switch (m_tab) {
    case Tab_Friends:
      showEmptyMessage(ui(34));
      break;
    case Tab_Requests:
      showEmptyMessage(ui(38));
      break;
    default: {
      // The search tab words its message by the last network result: 0 gives text 35, 1 gives 36
      // and anything else 37.
      const int state = NetworkManager::sharedDirector()->lastNetworkResult;
      showEmptyMessage(ui(state == 0 ? 35 : state == 1 ? 36 : 37));
      break;
    }
  }
}

void FriendPopup::showEmptyMessage(const std::string& text) {
  const engine::Rect rect = m_tab == Tab_Search ? kSearchListRect : kListRect;
  // Centred on the area of the open tab: (338, 128) for search, (338, 146) for the other two. The
  // old label must be gone already, as the pointer is overwritten.
  m_emptyLabel = BoardLabel::create(text, 20, {0.5f, 0.5f}, {rect.getMidX(), rect.getMidY()});
  m_board->addChild(m_emptyLabel, 1);
}

// Builds the picture of one row, null for an index outside the list. The icons' tags decide what a
// tap does, so the tags here and the cases in rowButtonTouched have to agree.
engine::Node* FriendPopup::getFriendBox(int index, int tab) {
  const std::vector<FriendListInfo>& rows =
      tab == Tab_Friends ? m_pGameData->friendList : m_pGameData->otherPlayerList;
  if (index < 0 || static_cast<size_t>(index) >= rows.size()) return nullptr;
  const FriendListInfo& row = rows[static_cast<size_t>(index)];
  engine::Sprite* panel = engine::Sprite::create("friend_panel.png");

  engine::Label* level =
      BoardLabel::create("LV." + std::to_string(row.lv), 14, {0.0f, 0.5f}, {8, 67});
  level->setColor(kCaptionColor);
  panel->addChild(level);
  engine::Label* nickname = BoardLabel::create(row.nickname, 14, {0.0f, 0.5f}, {136, 67});
  nickname->setColor(kNicknameColor);
  panel->addChild(nickname);
  engine::Label* access = BoardLabel::create(lastAccess(row), 14, {0.0f, 0.5f}, {58, 12});
  // The text starts at x 58. Three icons begin at 243 on the requests tab, so it has to end by
  // 223; with two icons from 290 on it may reach 278.
  GameUtil::setScale2Width(access, tab == Tab_Requests ? 165 : 220);
  panel->addChild(access);
  // The first monster stands for the player; when no card can be made, the row is shown without
  // one.
  if (engine::Node* card =
          ProfileCard::create(row.monId[0], row.monLv[0], row.monEnhanceLv[0], kCardScale, {6, 6}))
    panel->addChild(card);

  switch (tab) {
    case Tab_Friends:
      panel->addChild(iconButton("team_look_icon.png", Row_Look, {290, 29}));
      panel->addChild(iconButton("delete_icon.png", Row_Delete, {337, 29}));
      break;
    case Tab_Search:
      panel->addChild(iconButton("team_look_icon.png", Row_Look, {290, 29}));
      panel->addChild(iconButton("add_icon.png", Row_Add, {337, 29}));
      break;
    default:
      panel->addChild(iconButton("team_look_icon.png", Row_Look, {243, 29}));
      // The same picture as for deleting a friend, but its own tag, which leads to a different
      // question and request.
      panel->addChild(iconButton("delete_icon.png", Row_Refuse, {290, 29}));
      panel->addChild(iconButton("team_accept_icon.png", Row_Accept, {337, 29}));
      break;
  }
  return panel;
}

bool FriendPopup::onTouchBegan(engine::Touch* touch) {
  m_list.touchBegan(touch);
  // Takes every touch, so that the moves and the release reach the list.
  return true;
}

void FriendPopup::onTouchMoved(engine::Touch* touch) { m_list.touchMoved(touch); }

void FriendPopup::onTouchEnded(engine::Touch* touch) {
  // The list gets its release before m_requestOut is tested, so a drag ends properly even while a
  // request is out.
  engine::Node* row = m_list.touchEnded(touch);
  if (!row || m_requestOut) return;
  for (engine::Node* child : row->getChildren()) {
    // Skips the labels and the card. A new row button needs a tag between Row_Delete and Row_Look,
    // or its taps are ignored.
    if (child->getTag() < Row_Delete || child->getTag() > Row_Look) continue;
    if (!BoardRowList::hits(child, touch->getLocation())) continue;
    SoundManager::getInstance()->playSound(SoundId_MenuSelect);
    rowButtonTouched(row->getTag(), child->getTag());
    return;
  }
}

// Looks the row up again by index in the open tab's list, so a row beyond the end is ignored.
void FriendPopup::rowButtonTouched(int row, int button) {
  const std::vector<FriendListInfo>& rows =
      m_tab == Tab_Friends ? m_pGameData->friendList : m_pGameData->otherPlayerList;
  if (row < 0 || static_cast<size_t>(row) >= rows.size()) return;
  const int account = rows[static_cast<size_t>(row)].account;
  // Full from the maximum on: with a maximum of 50, 49 friends leave room and 50 do not.
  const bool friendsFull =
      static_cast<int>(m_pGameData->friendList.size()) >= m_pGameData->userInfo.getMax_f_cnt();
  PopupManager* popups = PopupManager::sharedDirector();
  switch (button) {
    case Row_Delete:
      // Kept because the answer arrives later, in callback_PopupButton, which knows the question
      // but not the row.
      m_targetAccount = account;
      popups->pushPopup(this, PopupType_YesNo22, ui(122));
      break;
    case Row_Look: {
      Json::Value body(Json::objectValue);
      body["target_account"] = account;
      // Sent without sendDirect, so it does not raise m_requestOut, and m_targetAccount keeps its
      // value because no row will be dropped.
      send_network(Request_UsrQuery, 0, body);
      break;
    }
    case Row_Add:
      // Checked before sending, so a full list costs no request and only shows a message.
      if (friendsFull) {
        popups->pushPopup(this, PopupType_Message, ui(225));
      } else {
        m_targetAccount = account;
        sendDirect(Request_FriendRequest, accountBody(account));
      }
      break;
    case Row_Accept:
      if (friendsFull) {
        popups->pushPopup(this, PopupType_Message, ui(226));
      } else {
        // The reply handler drops the row with this account.
        m_targetAccount = account;
        Json::Value body = accountBody(account);
        body["accept_yn"] = 1;
        sendDirect(Request_FriendAccept, body);
      }
      break;
    case Row_Refuse:
      m_targetAccount = account;
      popups->pushPopup(this, PopupType_YesNo23, ui(123));
      break;
    default:
      break;
  }
}

// The popup's kind tells which question was answered: 22 deletes a friend, 23 refuses a request.
// Any answer but yes sends nothing.
void FriendPopup::callback_PopupButton(int kind, int tag) {
  CommonPopupCallLayer::callback_PopupButton(kind, tag);
  if (tag != kPopupTagYes) return;
  if (kind == PopupType_YesNo22) {
    sendDirect(Request_FriendDelete, accountBody(m_targetAccount));
  } else if (kind == PopupType_YesNo23) {
    Json::Value body = accountBody(m_targetAccount);
    // A refusal is the accept request with 0 in place of 1, so both replies arrive in the same
    // case of callback_network.
    body["accept_yn"] = 0;
    sendDirect(Request_FriendAccept, body);
  }
}

void FriendPopup::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

// Drops every row of m_targetAccount; when none matches, the list stays as it is.
void FriendPopup::removeKept(std::vector<FriendListInfo>& rows) const {
  rows.erase(
      std::remove_if(rows.begin(), rows.end(),
                     [this](const FriendListInfo& row) { return row.account == m_targetAccount; }),
      rows.end());
}

void FriendPopup::callback_network(int requestId, int subId) {
  CommonFrame2Layer::callback_network(requestId, subId);
  // Cleared for every reply, whatever its result, so a failed request does not leave the board
  // deaf to taps.
  m_requestOut = false;
  const int state = NetworkManager::sharedDirector()->lastNetworkResult;
  PopupManager* popups = PopupManager::sharedDirector();
  switch (requestId) {
    case Request_FriendList:
      // On any other result nothing is drawn, and the tab stays as setSubLayer cleared it.
      if (state == 0) drawFriendList();
      break;
    case Request_FriendSearch:
    case Request_FriendRecommend:
      if (state == 0) drawFriendSearchList();
      break;
    case Request_FriendRequestRecv:
      if (state == 0) drawFriendRequest();
      break;
    case Request_FriendRequest:
      // Results 0 and 2 both take the player off the list, 2 with a message as well; any other
      // result redraws the same rows.
      if (state == 0 || state == 2) removeKept(m_pGameData->otherPlayerList);
      if (state == 2) popups->pushPopup(this, PopupType_Message, ui(236));
      drawList(m_pGameData->otherPlayerList, true);
      break;
    case Request_FriendAccept:
      // Serves accepting and refusing alike. The count is read from friendList, to which nothing
      // is added here.
      if (state == 0 || state == 2 || state == 3) {
        removeKept(m_pGameData->otherPlayerList);
        setFriendCount(static_cast<int>(m_pGameData->friendList.size()),
                       m_pGameData->userInfo.getMax_f_cnt());
      }
      if (state == 2) popups->pushPopup(this, PopupType_Message, ui(236));
      drawList(m_pGameData->otherPlayerList, true);
      break;
    case Request_FriendDelete:
      // Only result 0 removes the friend; 2 shows a message and leaves list and count alone.
      if (state == 0) {
        auto& friends = m_pGameData->friendList;
        removeKept(friends);
        setFriendCount(static_cast<int>(friends.size()), m_pGameData->userInfo.getMax_f_cnt());
        drawList(friends, true);
      } else if (state == 2) {
        popups->pushPopup(this, PopupType_Message, ui(258));
      }
      break;
    case Request_UsrQuery:
      if (state == 0) {
        // The profile opens at this popup's own z-order; when it cannot be created, nothing
        // happens.
        if (UserInfoLayer* profile = UserInfoLayer::create(1, 0))
          profile->activity(getLocalZOrder());
      }
      break;
    default:
      break;
  }
}
