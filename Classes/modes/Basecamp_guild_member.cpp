/*
 * Shows the members or the join requests as rows and turns a tap on a row's button into a request
 * to the server. Rows are built from the arrays in m_pGameData and carry their array index as tag,
 * while their buttons carry an Action. A tap stores the row's account and the action in
 * m_targetAccount and m_pendingAction; the popup's Yes then sends the request from these two. When
 * the answer arrives, callback_network closes the board or rebuilds the whole list, so that tags
 * and array indexes agree again.
 */
#include "modes/Basecamp_guild_member.h"

#include "basecamp/MonsterBox.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundManager.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/PopupManager.h"
#include "framework/ScrollLayer.h"
#include "modes/GuildScreen.h"
#include "modes/UserInfoLayer.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"

namespace {

using GuildScreen::number;
using GuildScreen::text;
using GuildScreen::ui;

const engine::Rect kListRect(0.0f, 0.0f, 400.0f, 240.0f);
const engine::Vec2 kListAt(140.0f, 23.0f);
const engine::Color3B kNicknameColor(241, 170, 68);
constexpr float kRowFont = 14.0f;
constexpr float kButtonY = 29.0f;
// By slot from left to right; makeMemberBox decides which action, if any, a slot holds.
constexpr float kButtonX[] = {243.0f, 290.0f, 337.0f};

// What a row button shows, asks and sends. The table is indexed directly with an Action value, so
// its order must follow that enum. Reject and accept share one request and differ only in the
// accept_yn field that callback_PopupButton adds.
struct ActionRow {
  const char* icon;
  int confirmText;  // 0: no confirmation
  int request;
};
// By action.
constexpr ActionRow kActions[] = {
    {"guildmaster_change_icon.png", 299, Request_GuildMasterChange},
    {"delete_icon.png", 300, Request_GuildMemberBan},
    {"delete_icon.png", 301, Request_GuildAccept},
    {"add_icon.png", 302, Request_GuildAccept},
    {"team_look_icon.png", 0, Request_UsrQuery},
};

// "%1 minutes/hours/days ago" from the row's last access.
std::string lastAccess(const Json::Value& row) {
  const int days = number(row["lst_access_date"]);
  if (days != 0) return ui(51, std::to_string(days));
  // Minutes count only when the day field is 0. The division drops the remainder: 59 minutes give
  // 0 hours and are shown as minutes, 135 give 2 hours. A negative value also lands in the minutes
  // branch and is shown as 0.
  const int minutes = number(row["lst_access_min"]);
  const int hours = minutes / 60;
  if (hours < 1) return ui(49, std::to_string(minutes < 0 ? 0 : minutes));
  return ui(50, std::to_string(hours));
}

// Copies the rows that do not belong to the account into a new array, leaving the given one
// untouched; a value that is not an array gives an empty one. A matching row goes to taken, if the
// caller passed it. Without a match taken keeps its old value, which finishRowAction uses to see
// that nothing was found.
Json::Value withoutAccount(const Json::Value& rows, int account, Json::Value* taken) {
  Json::Value kept(Json::arrayValue);
  if (!rows.isArray()) return kept;
  for (const Json::Value& row : rows) {
    if (number(row["account"]) == account) {
      if (taken) *taken = row;
    } else {
      kept.append(row);
    }
  }
  return kept;
}

}  // namespace

Basecamp_guild_member* Basecamp_guild_member::create() {
  return engine::createAndInit<Basecamp_guild_member>();
}

bool Basecamp_guild_member::init() {
  if (!CommonFrame2Layer::init()) return false;
  GuildScreen::placeBoard(this);
  return true;
}

void Basecamp_guild_member::drawFrame() {
  const engine::Size board = m_board->getContentSize();
  engine::Sprite* title =
      engine::Sprite::create(GameUtil::getFileName2MultiLanguage("guildtext_guildmember.png"));
  title->setPosition(board.width / 2.0f, board.height - 30.0f);
  m_board->addChild(title);

  const struct {
    int tab;
    const char* textPicture;
    float y;
  } tabs[] = {{Tab_Members, "guild_button_member.png", 250.0f},
              {Tab_JoinRequests, "guild_button_join_requested.png", 220.0f}};
  // The tab number doubles as the button's tag, by which getTabButton finds it and
  // menuButtonClicked knows which tab to open.
  for (const auto& tab : tabs) {
    engine::MenuItemSprite* button =
        GuildScreen::makeButton("inventory_button.png", tab.textPicture, tab.tab,
                                [this](engine::Ref* sender) { menuButtonClicked(sender); });
    button->setPosition(75.0f, tab.y);
    m_menu->addChild(button);
  }

  engine::Sprite* countBack = engine::Sprite::create("quest_button_system.png");
  countBack->setPosition(75.0f, 37.0f);
  m_board->addChild(countBack);
  const engine::Size back = countBack->getContentSize();
  m_countLabel = GuildScreen::addLabel(countBack, "", 14.0f, {back.width / 2, back.height / 2},
                                       {0.5f, 0.5f}, GuildScreen::kCaptionColor);

  m_scrollList = ScrollLayer::scrollViewWithRect(kListRect, ScrollLayer::kVertical);
  m_scrollList->setScrollBar("scrollbar_height_bg.png", "scrollbar_height.png");
  m_scrollList->setPosition(kListAt);
  m_board->addChild(m_scrollList);

  const Json::Value& requests = m_pGameData->guildApplyList;
  // Stored join requests decide which tab opens first. This has to be the last step, because
  // opening the member tab fills m_countLabel and m_scrollList at once.
  buttonSelect(requests.isArray() && !requests.empty() ? Tab_JoinRequests : Tab_Members);
}

engine::MenuItemSprite* Basecamp_guild_member::getTabButton(int tab) const {
  return dynamic_cast<engine::MenuItemSprite*>(m_menu->getChildByTag(tab));
}

void Basecamp_guild_member::menuButtonClicked(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  SoundManager::getInstance()->playSound(GuildScreen::kButtonSound);
  buttonSelect(button->getTag());
}

// m_tab is set first because the drawing methods read it. The member tab is drawn straight from
// the stored data. The join requests are fetched first, and their tab is drawn only when
// callback_network gets the answer.
void Basecamp_guild_member::buttonSelect(int tab) {
  m_tab = tab;
  switch (tab) {
    case Tab_Close:
      close();
      break;
    case Tab_Members:
      updateTabButtons();
      updateMemberList();
      break;
    case Tab_JoinRequests:
      send_network(Request_GuildApplyList, 0, Json::Value(Json::objectValue));
      break;
    default:
      break;
  }
}

// The open tab's button is disabled, so it cannot be chosen twice in a row. The role is asked anew
// on each call, since a successful handover leads back here through buttonSelect.
void Basecamp_guild_member::updateTabButtons() {
  for (int tab : {Tab_Members, Tab_JoinRequests}) {
    if (engine::MenuItemSprite* button = getTabButton(tab)) button->setEnabled(m_tab != tab);
  }
  if (engine::MenuItemSprite* requests = getTabButton(Tab_JoinRequests))
    requests->setVisible(GuildScreen::playerIsMaster());
}

// Throws away the old rows and builds them all again from the array of the open tab. A missing or
// non-array value counts as an empty list.
void Basecamp_guild_member::updateMemberList() {
  engine::LayerColor* content = m_scrollList->getContentLayer();
  content->removeAllChildren();
  Json::Value* rows = m_tab == Tab_Members        ? &m_pGameData->guildMember
                      : m_tab == Tab_JoinRequests ? &m_pGameData->guildApplyList
                                                  : nullptr;
  const int count = rows && rows->isArray() ? static_cast<int>(rows->size()) : 0;
  m_scrollList->setContentLayerSize(engine::Size(kListRect.size.width, count * kRowHeight));
  // Rows hang from the top of the layer, whose height is read back rather than assumed. With five
  // rows and a height of 400, row 0 sits at y 320 and row 4 at y 0.
  const float height = m_scrollList->getContentLayerSize().height;
  for (int k = 0; k < count; ++k) {
    engine::Node* box = makeMemberBox(&(*rows)[k]);
    box->setAnchorPoint({0.0f, 0.0f});
    box->setPosition(5.0f, height - (k + 1) * kRowHeight);
    // The tag k is the row's index in the array, and onTouchEnded uses it to look the row up.
    // After any change to the array the list must therefore be rebuilt, or a tap would hit the
    // wrong player.
    content->addChild(box, 0, k);
  }
  m_scrollList->resumeScrollTimer();

  const Json::Value& guild = m_pGameData->guildMaster;
  m_countLabel->setString(ui(288) + ":" + text(guild["g_member"]) + "/" +
                          text(guild["g_member_limit"]));
  // The size is set back before fitting, so that each refresh starts from the full font size and
  // not from what an earlier fit left behind.
  m_countLabel->setFontSize(14.0f);
  GuildScreen::fitToParent(m_countLabel);
}

// Builds one row for the open tab: m_tab decides whether it is treated as a member or a join
// request, so the row must come from that tab's array.
engine::Node* Basecamp_guild_member::makeMemberBox(Json::Value* rowValue) {
  const Json::Value& row = *rowValue;
  engine::Sprite* box = engine::Sprite::create("friend_panel.png");
  const engine::Vec2 left(0.0f, 0.5f);
  GuildScreen::addLabel(box, "LV." + text(row["lv"]), kRowFont, {8, 67}, left,
                        GuildScreen::kCaptionColor);
  GuildScreen::addLabel(box, text(row["nickname"]), kRowFont, {136, 67}, left, kNicknameColor);

  const int account = number(row["account"]);
  const bool memberRow = m_tab == Tab_Members;
  if (memberRow && account == number(m_pGameData->guildMaster["g_master"])) {
    engine::Sprite* mark = engine::Sprite::create("guildmaster_icon.png");
    mark->setScale(0.5f);
    mark->setAnchorPoint({1.0f, 0.5f});
    mark->setPosition(131.0f, 67.0f);
    box->addChild(mark);
  }

  // The master gets no buttons for handing over to or banning himself, so his own row is left out
  // by its account.
  const bool manages = GuildScreen::playerIsMaster() && account != m_pGameData->userInfo.account;
  // One entry per button position, -1 leaving it empty. An ordinary member sees only the team
  // button at x 337, as the first two slots stay free. In a join request accept stands left of
  // reject, although its enum value is the higher one.
  const int slots[3] = {memberRow ? (manages ? Action_HandOver : -1) : Action_Accept,
                        memberRow ? (manages ? Action_Ban : -1) : Action_Reject, Action_LookAtTeam};
  for (int slot = 0; slot < 3; ++slot) {
    if (slots[slot] < 0) continue;
    engine::Sprite* button = engine::Sprite::create("friend_icon_button.png");
    button->setPosition(kButtonX[slot], kButtonY);
    const engine::Size size = button->getContentSize();
    engine::Sprite* icon = engine::Sprite::create(kActions[slots[slot]].icon);
    icon->setPosition(size.width / 2.0f, size.height / 2.0f);
    button->addChild(icon);
    // The button's tag is its Action, which onTouchEnded reads back from the touched child.
    box->addChild(button, 0, slots[slot]);
  }

  engine::Label* seen = GuildScreen::addLabel(box, lastAccess(row), kRowFont, {58, 12}, left);
  GameUtil::setScale2Width(seen, 165.0f);

  if (MonsterBox* leader = MonsterBox::create()) {
    leader->setMonsterID(number(row["leader_mon_id"]), number(row["mon_lv"]),
                         number(row["enhance_lv"]), 1, 1, 1, 1);
    // The scale has to be set before the bounding box is taken, since the position is worked out
    // from the shrunken size. A picture 100 wide becomes 70, which gives x 41: half the width plus
    // a margin of 6.
    leader->setScale(0.7f);
    const engine::Rect bounds = leader->getBoundingBox();
    leader->setPosition(bounds.size.width / 2.0f + 6.0f, bounds.size.height / 2.0f + 6.0f);
    box->addChild(leader);
  }
  return box;
}

bool Basecamp_guild_member::onTouchBegan(engine::Touch* touch) {
  m_listTouch.began(m_scrollList, touch);
  return true;
}

void Basecamp_guild_member::onTouchMoved(engine::Touch* touch) { m_listTouch.moved(touch); }

void Basecamp_guild_member::onTouchEnded(engine::Touch* touch) {
  if (!m_listTouch.ended(touch)) return;
  const engine::Vec2 at = touch->getLocation();
  // Must choose the same array as updateMemberList did, because the row's tag is an index into it.
  Json::Value* rows =
      m_tab == Tab_Members ? &m_pGameData->guildMember : &m_pGameData->guildApplyList;
  engine::Node* row = GuildScreen::rowAt(m_scrollList, *rows, at);
  if (!row) return;
  // The account is kept rather than the index, so the choice still names the same player if the
  // list is rebuilt while the question is open.
  m_targetAccount = number((*rows)[row->getTag()]["account"]);
  engine::Node* button = GuildScreen::childAt(row, at);
  // A tap beside the buttons, or on a child whose tag is no Action, ends here without a request.
  if (!button || button->getTag() < Action_HandOver || button->getTag() > Action_LookAtTeam) return;
  SoundManager::getInstance()->playSound(GuildScreen::kButtonSound);
  m_pendingAction = button->getTag();
  // Looking at a team changes nothing in the guild, so it is sent at once; its table entry has no
  // confirmation text to show.
  if (m_pendingAction == Action_LookAtTeam) {
    Json::Value body(Json::objectValue);
    body["target_account"] = m_targetAccount;
    send_network(Request_UsrQuery, 0, body);
    return;
  }
  PopupManager::sharedDirector()->pushPopup(this, PopupType_YesNo28,
                                            ui(kActions[m_pendingAction].confirmText));
}

void Basecamp_guild_member::callback_PopupButton(int kind, int tag) {
  CommonPopupCallLayer::callback_PopupButton(kind, tag);
  if (kind != PopupType_YesNo28 || tag != kPopupTagYes) return;
  // Lets through only the four actions that ask for confirmation. The starting value -1 and
  // Action_LookAtTeam would otherwise be used as an index or sent from here.
  if (m_pendingAction < Action_HandOver || m_pendingAction > Action_Accept) return;
  Json::Value body(Json::objectValue);
  body["target_account"] = m_targetAccount;
  if (m_pendingAction == Action_Reject || m_pendingAction == Action_Accept)
    body["accept_yn"] = m_pendingAction == Action_Accept ? 1 : 0;
  send_network(kActions[m_pendingAction].request, 0, body);
}

// A refused profile query leaves the board as it is, while a refusal of the guild requests closes
// it. After a successful handover the member tab is chosen anew; a ban or a fetched request list
// only needs the open tab redrawn.
void Basecamp_guild_member::callback_network(int requestId, int subId) {
  CommonFrame2Layer::callback_network(requestId, subId);
  const int state = NetworkManager::sharedDirector()->lastNetworkResult;
  switch (requestId) {
    case Request_UsrQuery:
      if (state != 0) break;
      if (UserInfoLayer* profile = UserInfoLayer::create(1, 0)) profile->activity(getLocalZOrder());
      break;
    case Request_GuildMasterChange:
    case Request_GuildAccept:
    case Request_GuildMemberBan:
    case Request_GuildApplyList:
      if (state != 0) {
        // Refused: the server says why, and the board closes on a state it no longer knows.
        if (requestId != Request_GuildApplyList) GuildScreen::showServerMessage();
        close();
      } else if (requestId == Request_GuildMasterChange) {
        buttonSelect(Tab_Members);
      } else if (requestId == Request_GuildAccept) {
        finishRowAction();
      } else {
        updateTabButtons();
        updateMemberList();
      }
      break;
    default:
      break;
  }
}

// Reached after accepting as well as rejecting: in both cases the request leaves the local list.
// Only an accepted player is added to the members and counted, so 12 members become 13 without
// asking the server again. It relies on m_targetAccount and m_pendingAction still describing the
// answered request. If the account was not in the list, row stays null and no member is added.
void Basecamp_guild_member::finishRowAction() {
  Json::Value row;
  m_pGameData->guildApplyList = withoutAccount(m_pGameData->guildApplyList, m_targetAccount, &row);
  if (m_pendingAction == Action_Accept && row.isObject()) {
    row["g_role"] = 1;
    if (!m_pGameData->guildMember.isArray())
      m_pGameData->guildMember = Json::Value(Json::arrayValue);
    m_pGameData->guildMember.append(row);
    Json::Value& guild = m_pGameData->guildMaster;
    if (guild.isObject()) guild["g_member"] = number(guild["g_member"]) + 1;
  }
  updateTabButtons();
  updateMemberList();
}

void Basecamp_guild_member::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }
