/*
 * Shows a side panel of friends, takes the choice of one of them and sends the dungeon entry
 * request. init builds a row per friend, and the row's tag is the friend's index in the game
 * data's list, which ties the screen to the data. Touches go through the scroll helper, and a real
 * tap reaches tapRow, which sets or clears the choice. Go runs its checks and then sendEntry,
 * which reads that choice; cancel goes to close, which slides the panel out before removing it.
 */
#include "world/FriendSelectLayer.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>

#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "core/BattleType.h"
#include "core/CountdownClock.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonsterManager.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/LanguageFont.h"
#include "framework/PopupManager.h"
#include "framework/ScrollLayer.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "world/DungeonSelectLayer.h"
#include "world/ScrollTap.h"
#include "world/SidePanel.h"

namespace {

// Names the delayed removal so that onExit can cancel it.
const char* const kRemoveKey = "removePanel";
const char* const kListBackKey = "listBack";
constexpr float kButtonScale = 0.7f;
constexpr float kButtonRise = 5.0f;
constexpr float kButtonSpread = 66.0f;
constexpr float kTitleDrop = 20.0f;
constexpr SidePanel::ListPlace kListPlace = {5.0f, 45.0f, 255.0f, 80.0f};
constexpr float kRowHeight = 68.0f;
constexpr float kTextSize = 12.0f;
constexpr float kLabelSize = 15.0f;
constexpr float kCardScale = 0.9f;
constexpr float kCardX = 206.0f;
const engine::Color3B kDark(10, 10, 10);

const char* uiText(int id) { return TextManager::sharedDirector()->getText(TextKind_UI, id); }

engine::Label* label(const std::string& text, float size, const engine::Vec2& at) {
  engine::Label* made = engine::Label::createWithTTF(text, currentLanguageFont(), size);
  made->setAnchorPoint({0.0f, 0.5f});
  made->setPosition(at);
  return made;
}

// Seconds until the friend may help again, counted from when its record arrived.
int restingSeconds(const FriendListInfo& info) {
  int latest = info.recvTime;
  return info.battle_remain_sec - CountdownClock::elapsedSince(info.recvTime, latest);
}

}  // namespace

FriendSelectLayer::FriendSelectLayer() = default;

FriendSelectLayer::~FriendSelectLayer() = default;

FriendSelectLayer* FriendSelectLayer::create(int side) {
  auto* layer = new FriendSelectLayer();
  return engine::autoreleasedOrNull(layer, layer->init(side));
}

bool FriendSelectLayer::init(int side) {
  if (!CommonLayer::init()) return false;
  m_side = side;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  engine::Sprite* frame = engine::Sprite::create("friend_choose_bg.png");
  const engine::Size size = frame->getContentSize();
  setContentSize(size);
  addChild(frame);
  m_frame = frame;
  SidePanel::placeOut(frame, side);
  SidePanel::slideIn(frame, side, 0.0f);

  engine::Menu* menu = engine::Menu::create();
  menu->setPosition(0.0f, 0.0f);
  frame->addChild(menu);
  m_buttonMenu = menu;
  // With the frame's top edge at the top of the screen, the bottom of the screen lies at
  // size.height - win.height in frame coordinates. A frame 400 high on a screen 320 high puts the
  // buttons at 80 + 5 = 85.
  const float buttonY = size.height - win.height + kButtonRise;
  auto clicked = [this](engine::Ref* sender) { menuButtonClicked(sender); };
  engine::MenuItemSprite* go = SidePanel::addButton(
      menu, "text_go.png", {size.width / 2.0f - kButtonSpread, buttonY}, kButtonScale, clicked);
  go->setTag(kGoTag);
  m_goButton = go;
  engine::MenuItemSprite* cancel = SidePanel::addButton(
      menu, "text_cancel.png", {size.width / 2.0f + kButtonSpread, buttonY}, kButtonScale, clicked);
  cancel->setTag(kCancelTag);
  m_cancelButton = cancel;

  engine::Sprite* title =
      engine::Sprite::create(GameUtil::getFileName2MultiLanguage("text_friend_choose.png"));
  title->setPosition(size.width / 2.0f, size.height - kTitleDrop);
  frame->addChild(title);

  // Friends ready to help first; equal waits keep the server's order.
  const auto& friends = m_pGameData->friendList;
  // Indices are sorted, not the friend list itself, so each index still points into the game data.
  // Waits of 300, 0 and 0 give the order 1, 2, 0.
  std::vector<int> order(friends.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&friends](int a, int b) {
    return friends[a].battle_remain_sec < friends[b].battle_remain_sec;
  });
  std::vector<engine::Node*> rows;
  for (int index : order) {
    engine::Node* row = makeFriendBox(index);
    // The tag is the place in friendList, not the place on the screen; tapRow uses it to find the
    // friend and stores it as the choice.
    row->setTag(index);
    rows.push_back(row);
    m_rows.emplace_back(row);
  }
  m_scroller = SidePanel::addList(frame, kListPlace, rows, kRowHeight);

  // The label is made even when there are friends, with empty text, so getEmptyLabel has a label
  // to return after init.
  engine::Label* empty = engine::Label::createWithTTF(friends.empty() ? uiText(kNoFriendsText) : "",
                                                      currentLanguageFont(), kLabelSize);
  empty->setPosition(size.width / 2.0f, size.height - win.height / 2.0f);
  frame->addChild(empty);
  m_emptyLabel = empty;
  return true;
}

engine::Node* FriendSelectLayer::makeFriendBox(int index) {
  const FriendListInfo& info = m_pGameData->friendList[static_cast<size_t>(index)];
  engine::Sprite* row = engine::Sprite::create("friend_choose_panel.png");
  const engine::Size size = row->getContentSize();
  // Both marks start hidden and are later found by tag, so their tags and kCardTag must stay
  // different within a row.
  for (auto [picture, tag] : {std::pair{"friend_choose_panel_active.png", kSelectedMarkTag},
                              std::pair{"friend_choose_panel_no_condition.png", kRestingMarkTag}}) {
    engine::Sprite* mark = engine::Sprite::create(picture);
    mark->setAnchorPoint({0.0f, 0.0f});
    mark->setTag(tag);
    mark->setVisible(false);
    row->addChild(mark);
  }
  row->addChild(label(info.nickname, kTextSize, {18.0f, 50.0f}));

  const int leader = info.monId[0];
  std::string leaderText;
  // A leader that is not in the monster table leaves the text blank. snprintf cuts a name that is
  // too long for the buffer.
  if (const monData* monster = findMonsterRow(leader)) {
    char text[128];
    std::snprintf(text, sizeof text, "%s(Lv.%d)", monster->getName().c_str(), info.monLv[0]);
    leaderText = text;
  }
  engine::Label* leaderLabel = label(leaderText, kTextSize, {18.0f, 28.0f});
  leaderLabel->setColor(kDark);
  row->addChild(leaderLabel);

  MonsterBox* card = MonsterBox::create();
  card->setMonsterID(leader, info.monLv[0], info.monEnhanceLv[0], info.mon_leader_skill_active_1_lv,
                     info.mon_leader_skill_active_2_lv, info.mon_leader_skill_passive_lv,
                     info.mon_leader_skill_leader_lv);
  card->setScale(kCardScale);
  card->setPosition(kCardX, size.height / 2.0f);
  card->setTag(kCardTag);
  row->addChild(card);

  // Worked out once, when the row is built, so the text does not count down. 3725 seconds show as
  // 01:02, hours and minutes with the seconds dropped. The gray card is also what tapRow checks to
  // refuse the choice.
  const int remaining = restingSeconds(info);
  if (remaining > 0) {
    card->setGray(true);
    row->getChildByTag(kRestingMarkTag)->setVisible(true);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", remaining / 3600, (remaining / 60) % 60);
    engine::Label* rest = label(text, kTextSize, {18.0f, 13.0f});
    rest->setColor(kDark);
    row->addChild(rest);
  }
  return row;
}

void FriendSelectLayer::activity(int zOrder) {
  CommonLayer::activity(zOrder);
  // Set after the base call, so the panel ends up at kZOrder whatever order the caller passed.
  setLocalZOrder(kZOrder);
}

bool FriendSelectLayer::onTouchBegan(engine::Touch* touch) {
  ScrollTap::began(m_scroller.get(), touch);
  return true;
}

void FriendSelectLayer::onTouchMoved(engine::Touch* touch) {
  ScrollTap::moved(m_scroller.get(), touch);
}

void FriendSelectLayer::onTouchEnded(engine::Touch* touch) {
  // A touch that the helper does not count as a tap, such as a drag of the list, must not change
  // the choice.
  if (!ScrollTap::endedAsTap(m_scroller.get(), touch)) return;
  const engine::Vec2 point = touch->getLocation();
  // This is a place in m_rows, the order shown; the friend's own index comes from the row's tag. A
  // negative value means that no row was hit.
  const int row = ScrollTap::rowAt(m_rows, point);
  if (row >= 0) tapRow(m_rows[row].get(), point);
}

void FriendSelectLayer::tapRow(engine::Node* row, const engine::Vec2& point) {
  auto* card = static_cast<MonsterBox*>(row->getChildByTag(kCardTag));
  const FriendListInfo& info = m_pGameData->friendList[static_cast<size_t>(row->getTag())];
  // The card's box is in the row's coordinates, so the touch point is converted first. This test
  // comes before the gray one, so a resting friend's details can still be opened, and tapping the
  // card never changes the choice.
  if (card && card->getBoundingBox().containsPoint(row->convertToNodeSpace(point))) {
    MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
    if (summary->monSettingID(info.monId[0], info.monLv[0], info.monEnhanceLv[0], 1, 1, 1, 1)) {
      summary->activity(m_side != 0, true, getLocalZOrder() + 1);
    }
    return;
  }
  if (card && card->getGray()) return;
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  engine::Node* mark = row->getChildByTag(kSelectedMarkTag);
  // A tap on the chosen row takes the choice back, and entry then goes ahead without a friend.
  if (mark->isVisible()) {
    mark->setVisible(false);
    m_selection = -1;
    m_selectedAccount = 0;
    return;
  }
  // Clearing every row's mark first keeps at most one friend chosen. Index and account are stored
  // together because sendEntry compares them.
  for (const auto& other : m_rows) other->getChildByTag(kSelectedMarkTag)->setVisible(false);
  mark->setVisible(true);
  m_selection = row->getTag();
  m_selectedAccount = info.account;
}

void FriendSelectLayer::menuButtonClicked(engine::Ref* sender) {
  auto* item = dynamic_cast<engine::Node*>(sender);
  if (!item) return;
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  if (item->getTag() == kCancelTag) {
    close();
  } else if (item->getTag() == kGoTag) {
    PopupManager* popups = PopupManager::sharedDirector();
    const int page = m_pGameData->userInfo.getSelectParty();
    // The checks run in order and the first that fails shows its popup instead of sending. A team
    // cost equal to the limit passes.
    if (m_pGameData->partyInfo.getSelectPartyCost(PartyInfo::kPagesKind, page) >
        m_pGameData->getMaxCostCalc()) {
      popups->pushPopup(this, PopupType_Message, uiText(kOverCostText));
    } else if (MonsterManager::sharedDirector()->isMonsterInvenFull()) {
      popups->pushPopup(this, PopupType_MessageToHub40, uiText(kMonsterBoxFullText));
    } else if (m_pGameData->isRuneInvenFull()) {
      std::string text = uiText(kRuneBoxFullText);
      const std::string most = std::to_string(m_pGameData->getRuneInvenMaxCnt());
      const size_t at = text.find("%1");
      // The 2 is the length of "%1": with a limit of 50, "%1 runes" becomes "50 runes". A text
      // without the marker is shown unchanged.
      if (at != std::string::npos) text.replace(at, 2, most);
      popups->pushPopup(this, PopupType_MessageToHub41, text);
    } else {
      sendEntry();
    }
  }
  // Touch goes off after either button, so a second tap cannot send the entry twice.
  // callback_allTouchEnable is the way to turn it back on.
  setTouchEnabled(false);
}

void FriendSelectLayer::sendEntry() {
  const int request = m_pGameData->battleType == eBattleType_SpecialDungeon ? Request_SpDungeonEnt
                                                                            : Request_DungeonEnt;
  Json::Value body(Json::objectValue);
  const auto& friends = m_pGameData->friendList;
  // A list replaced under the choice no longer holds the chosen friend at that place.
  const bool chosen = m_selection >= 0 && static_cast<size_t>(m_selection) < friends.size() &&
                      friends[static_cast<size_t>(m_selection)].account == m_selectedAccount;
  // If index 2 was chosen with account 7 and the list now has account 9 there, the request carries
  // no f_account and joinFriendIndex becomes -1, the same as with no choice.
  if (chosen) {
    body["f_account"] = m_selectedAccount;
    m_pGameData->joinFriendIndex = m_selection;
  } else {
    m_pGameData->joinFriendIndex = -1;
  }
  send_network(request, 0, body);
}

void FriendSelectLayer::callback_network(int requestId, int subId) {
  CommonLayer::callback_network(requestId, subId);
  // Only the replies to the two entry requests matter here. Result 0 is success and needs nothing
  // from this panel.
  if (requestId != Request_DungeonEnt && requestId != Request_SpDungeonEnt) return;
  const NetworkManager* network = NetworkManager::sharedDirector();
  if (network->lastNetworkResult == 0) return;
  PopupManager::sharedDirector()->pushPopup(this, PopupType_Message,
                                            network->lastNetworkErrMsg.c_str());
}

void FriendSelectLayer::close() {
  setTouchEnabled(false);
  // The dungeon list moves back only when it is the layer before this one.
  if (auto* list = dynamic_cast<DungeonSelectLayer*>(getPreviousLayer())) {
    list->moveMainFrame(true, SidePanel::kSeconds);
  }
  SidePanel::slideOut(m_frame.get(), m_side, 0.0f);
  // Removal waits for as long as the slide takes; removing the panel at once would cut the
  // movement off.
  scheduleOnce([this](float) { removeFromParent(); }, SidePanel::kSeconds, kRemoveKey);
}

void FriendSelectLayer::onExit() {
  // The panel may leave the screen before the delay is over, and the pending callback uses this
  // object.
  unschedule(kRemoveKey);
  m_rows.clear();
  CommonLayer::onExit();
}

void FriendSelectLayer::setTouchEnabled(bool enabled) {
  CommonLayer::setTouchEnabled(enabled);
  // The menu is null until init has made it, so an earlier call reaches only the base class.
  if (m_buttonMenu) m_buttonMenu->setTouchEnabled(enabled);
}

void FriendSelectLayer::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }
