/*
 * Runs the guild window as a small state machine around m_selectTag. A button press stores its tag
 * and usually sends a request, and callback_network() opens the matching screen when the reply
 * comes. The tag has to be remembered because information and members share one request, and
 * because changeLayer() picks the two-panel window by it. moveOut() slides the buttons away and
 * hands over to that window, which calls comeIn() when it closes. Touches and the close button
 * stay off from moveOut() until comeInEnd().
 */
#include "modes/Basecamp_guild.h"

#include "core/GameData.h"
#include "core/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "framework/CommonTwoFrameLayer.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "modes/Basecamp_guild_battle.h"
#include "modes/Basecamp_guild_change_point.h"
#include "modes/Basecamp_guild_info.h"
#include "modes/Basecamp_guild_member.h"
#include "modes/Basecamp_guild_rank.h"
#include "modes/Basecamp_guild_search.h"
#include "modes/ButtonColumn.h"
#include "modes/GuildScreen.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"

namespace {

constexpr int kGuildTopBarType = 5;
constexpr int kPlainTopBarType = 0;

// Both heights are offsets from the top button's place, so negative values go down the column.
struct ButtonRow {
  const char* picture;
  float noGuildY;
  float inGuildY;
};
// An offset of 500 puts the button 460 above the top edge of the screen, out of sight and out of
// reach.
constexpr float kHidden = Basecamp_guild::kHiddenOffset;
// By tag: the picture and the button's height offset without and with a guild.
constexpr ButtonRow kButtons[Basecamp_guild::kButtonCount] = {
    {"guild_make_ui.png", 0, kHidden},     {"guild_search_ui.png", -40, -200},
    {"guild_store_ui.png", -80, -120},     {"guild_rank_ui.png", -120, -160},
    {"guild_info_ui.png", kHidden, 0},     {"guild_member_ui.png", kHidden, -40},
    {"guild_battle_ui.png", kHidden, -80},
};

// One value shared by all requests, so it must be read before another reply replaces it.
int lastState() { return NetworkManager::sharedDirector()->lastNetworkResult; }

}  // namespace

Basecamp_guild* Basecamp_guild::create(bool fromBattle) {
  auto* window = new Basecamp_guild();
  return engine::autoreleasedOrNull(window, window->init(fromBattle));
}

bool Basecamp_guild::init(bool fromBattle) {
  m_fromBattle = fromBattle;
  if (!CommonFrameLayer::init("guild_bg.jpg", engine::Color3B(255, 255, 255))) return false;
  setCommonCloseButton(true);
  // onExit() sets the plain bar again, so the two calls belong together.
  MenuTopUi::sharedDirector()->changeType(kGuildTopBarType);
  // The tag is at once the row in kButtons, the index in m_buttons and the Button value that
  // menuButtonClicked() switches on. All three must keep the same order.
  for (int tag = 0; tag < kButtonCount; ++tag) {
    engine::MenuItemSprite* button = ButtonColumn::makeButton(
        kButtons[tag].picture, tag, [this](engine::Ref* sender) { menuButtonClicked(sender); });
    m_menu->addChild(button);
    m_buttons[tag] = button;
  }
  updateButton();
  return true;
}

engine::MenuItemSprite* Basecamp_guild::getButton(int tag) const {
  return tag >= 0 && tag < kButtonCount ? m_buttons[tag] : nullptr;
}

void Basecamp_guild::updateButton() {
  const bool inGuild = m_pGameData->userInfo.g_id != 0;
  // The column hangs 40 in from the top right corner. The search button, for example, lies 40
  // below that point without a guild and 200 below it with one.
  const engine::Vec2 base(m_designSize.width - 40.0f, m_designSize.height - 40.0f);
  for (int tag = 0; tag < kButtonCount; ++tag) {
    // setTouchEnabled() leads here too, so a call may come before init() has made the buttons.
    if (!m_buttons[tag]) continue;
    const float dy = inGuild ? kButtons[tag].inGuildY : kButtons[tag].noGuildY;
    m_buttons[tag]->setPosition(base + engine::Vec2(0.0f, dy));
  }
}

void Basecamp_guild::setTouchEnabled(bool enabled) {
  CommonFrameLayer::setTouchEnabled(enabled);
  // Each time touches return the column is laid out anew, which picks up a guild joined or left in
  // the meantime.
  if (enabled) updateButton();
}

void Basecamp_guild::onEnter() {
  CommonFrameLayer::onEnter();
  if (!m_fromBattle) return;
  // Stands in for a press of the guild match button, so that the reply leads changeLayer() to the
  // battle window.
  m_selectTag = Button_GuildMatch;
  send_network(Request_GuildMatchInfo, 0, Json::Value(Json::objectValue));
}

void Basecamp_guild::onExit() {
  MenuTopUi::sharedDirector()->changeType(kPlainTopBarType);
  CommonFrameLayer::onExit();
}

void Basecamp_guild::menuButtonClicked(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  // A press that arrives while the window is sliding or locked is dropped.
  if (!button || !isTouchEnabled()) return;
  SoundManager::getInstance()->playSound(GuildScreen::kButtonSound);
  m_selectTag = button->getTag();
  switch (m_selectTag) {
    case Button_Create:
      PopupManager::sharedDirector()->pushPopup(this, PopupType_GuildMake);
      break;
    case Button_Search:
      if (Basecamp_guild_search* search = Basecamp_guild_search::create()) search->activity(0);
      break;
    case Button_PointShop:
      send_network(Request_GuildShopList, 0, Json::Value(Json::objectValue));
      break;
    case Button_Ranking:
      send_network(Request_GuildRank, 0, Json::Value(Json::objectValue));
      break;
    case Button_Information:
    // Both need the same data; onGuildInfo() tells them apart by m_selectTag.
    case Button_Members:
      requestGuildInfo(m_pGameData->userInfo.g_id);
      break;
    case Button_GuildMatch:
      send_network(Request_GuildMatchInfo, 0, Json::Value(Json::objectValue));
      break;
    default:
      break;
  }
}

void Basecamp_guild::requestGuildInfo(int guildId) {
  Json::Value body(Json::objectValue);
  body["g_id"] = guildId;
  send_network(Request_GuildInfo, 0, body);
}

void Basecamp_guild::callback_network(int requestId, int subId) {
  CommonFrameLayer::callback_network(requestId, subId);
  const int state = lastState();
  switch (requestId) {
    case Request_GuildCreate:
      onGuildCreated(state);
      break;
    case Request_GuildInfo:
      onGuildInfo(state);
      break;
    case Request_GuildApplyList:
      // The second step for a guild master: onGuildInfo() asks for the applications first, and the
      // member window opens once they are in.
      if (Basecamp_guild_member* members = Basecamp_guild_member::create()) members->activity(0);
      break;
    case Request_GuildMatchInfo:
      // Results 1 and 2 open the window as well, because it has a picture of its own for each of
      // them in place of the score.
      if (state == 0 || state == 1 || state == 2) moveOut();
      break;
    case Request_GuildRank:
      if (state == 0) moveOut();
      break;
    case Request_GuildShopList:
      if (state != 0) break;
      if (Basecamp_guild_change_point* shop = Basecamp_guild_change_point::create())
        shop->activity(11);
      break;
    default:
      break;
  }
}

void Basecamp_guild::onGuildCreated(int state) {
  PopupManager::sharedDirector()->popPopup(true);
  updateButton();
  if (state == 0) {
    // Makes the coming guild reply open the information window, as if its button had been pressed.
    m_selectTag = Button_Information;
    requestGuildInfo(m_pGameData->userInfo.g_id);
    return;
  }
  // The tag is left alone here. If the create button was the last one pressed, a good reply to
  // this request opens no window.
  requestGuildInfo(0);
  GuildScreen::showMessage(this, 309);
}

void Basecamp_guild::onGuildInfo(int state) {
  if (state != 0) {
    GuildScreen::showMessage(this, 311);
    return;
  }
  if (m_selectTag == Button_Information) {
    if (m_pGameData->userInfo.g_id == 0) {
      GuildScreen::showMessage(this, 310);
    } else if (Basecamp_guild_info* info = Basecamp_guild_info::create()) {
      info->activity(0);
    }
  } else if (m_selectTag == Button_Members) {
    // The master takes one more round trip for the applications; other members see the list at
    // once.
    if (GuildScreen::playerIsMaster()) {
      send_network(Request_GuildApplyList, 0, Json::Value(Json::objectValue));
    } else if (Basecamp_guild_member* members = Basecamp_guild_member::create()) {
      members->activity(0);
    }
  }
}

// Each call builds a new window, so it is no mere query.
CommonTwoFrameLayer* Basecamp_guild::changeLayer() {
  if (m_selectTag == Button_GuildMatch) return Basecamp_guild_battle::create();
  return m_selectTag == Button_Ranking ? Basecamp_guild_rank::create() : nullptr;
}

void Basecamp_guild::moveOut() {
  CommonTwoFrameLayer* next = changeLayer();
  if (!next) return;
  // The new window has no parent yet and would be released at the end of the frame. The copy in
  // the callback keeps it alive until the slide is over.
  engine::RefPtr<CommonTwoFrameLayer> held(next);
  setTouchEnabled(false);
  setCommonCloseButton(false);
  m_menu->runAction(engine::EaseSineOut::create(
      engine::MoveBy::create(kSlideSeconds, engine::Vec2(m_designSize.width / 2.0f, 0.0f))));
  runAction(engine::Sequence::create(engine::DelayTime::create(kSlideSeconds),
                                     engine::CallFunc::create([held] { held->activity(0); })));
}

void Basecamp_guild::comeIn() {
  setTouchEnabled(false);
  setCommonCloseButton(false);
  // Undoes the move of moveOut() by the same distance. Both moves are relative, so a call without
  // a moveOut() before it would push the buttons half a screen too far left.
  m_menu->runAction(engine::EaseSineIn::create(
      engine::MoveBy::create(kSlideSeconds, engine::Vec2(-m_designSize.width / 2.0f, 0.0f))));
  runAction(engine::Sequence::create(engine::DelayTime::create(kSlideSeconds),
                                     engine::CallFunc::create([this] { comeInEnd(); })));
}

void Basecamp_guild::comeInEnd() {
  // This also places the buttons again through updateButton().
  setTouchEnabled(true);
  setCommonCloseButton(true);
}

void Basecamp_guild::callback_PopupButton(int kind, int tag) {
  CommonPopupCallLayer::callback_PopupButton(kind, tag);
}

void Basecamp_guild::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }
