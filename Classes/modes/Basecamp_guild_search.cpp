/*
 * Runs the guild search from typed name to join request. The search button sends the name,
 * callback_network receives the outcome and updateGuildList rebuilds the rows from the shared
 * guildSearchList in the game data. A touch on a row's join button is traced back through the
 * row's tag to the same list, so the rows on show and that list have to stay in step. The reply to
 * a join request is then turned into a message by onApplied.
 */
#include "modes/Basecamp_guild_search.h"

#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundManager.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/LanguageFont.h"
#include "framework/PopupManager.h"
#include "framework/ScrollLayer.h"
#include "modes/GuildScreen.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"

namespace {

using GuildScreen::number;
using GuildScreen::text;
using GuildScreen::ui;

// Width that the three detail lines of a row are fitted to. They start at x 60 with a left anchor,
// so a line scaled to this width ends at x 245.
constexpr float kLineWidth = 185.0f;

}  // namespace

Basecamp_guild_search* Basecamp_guild_search::create() {
  return engine::createAndInit<Basecamp_guild_search>();
}

// Builds the board from the back forward: everything after the dim layer is a child of the board,
// so positions from here on are in board coordinates. No row is drawn here; the list stays blank
// until the first search is answered.
bool Basecamp_guild_search::init() {
  if (!CommonLayer::init()) return false;
  engine::LayerColor* dim = GuildScreen::addDimLayer(this, m_designSize);

  m_board = engine::Sprite::create("notice_board_2.png");
  m_board->setPosition(m_designSize.width / 2.0f, m_designSize.height / 2.0f - 16.0f);
  dim->addChild(m_board);
  const engine::Size board = m_board->getContentSize();
  m_menu = engine::Menu::create();
  m_menu->setPosition(0.0f, 0.0f);
  m_board->addChild(m_menu, 10);
  // Both menu buttons share this handler, which tells them apart by the tag given to makeButton.
  auto pressed = [this](engine::Ref* sender) { menuButtonClicked(sender); };
  engine::MenuItemSprite* close =
      GuildScreen::makeButton("icon_close.png", "", Button_Close, pressed);
  close->setPosition(board.width - 25.0f, board.height - 20.0f);
  m_menu->addChild(close);

  engine::Sprite* title =
      engine::Sprite::create(GameUtil::getFileName2MultiLanguage("guildui_search.png"));
  title->setPosition(board.width / 2.0f, board.height - 30.0f);
  m_board->addChild(title);

  engine::Label* caption = engine::Label::createWithTTF(ui(286), currentLanguageFont(), 14.0f);
  caption->setColor(GuildScreen::kCaptionColor);
  engine::Sprite* captionButton = nullptr;
  GameUtil::createButtonWithLabel("friend_find_button.png", caption, &captionButton, nullptr,
                                  nullptr);
  captionButton->setPosition(45.0f, 260.0f);
  m_board->addChild(captionButton);

  m_nameBox = engine::EditBox::create(engine::Size(180.0f, 27.0f), "friend_search_name_button.png");
  m_nameBox->setPosition(175.0f, 260.0f);
  m_nameBox->setFontColor(engine::Color3B(255, 255, 255));
  m_nameBox->setMaxLength(kNameMaxLength);
  m_nameBox->setInputMode(engine::EditBox::InputMode::SINGLE_LINE);
  m_nameBox->setReturnType(engine::EditBox::ReturnType::DONE);
  m_board->addChild(m_nameBox);

  engine::MenuItemSprite* search = GuildScreen::makeButton(
      "friend_search_button.png", "text_search.png", Button_Search, pressed);
  search->setPosition(300.0f, 260.0f);
  m_menu->addChild(search);

  m_scrollList = ScrollLayer::scrollViewWithRect(
      engine::Rect(0.0f, 0.0f, board.width - 10.0f, board.height - 100.0f), ScrollLayer::kVertical);
  m_scrollList->setScrollBar("scrollbar_height_bg.png", "scrollbar_height.png");
  m_scrollList->setPosition(0.0f, 15.0f);
  m_board->addChild(m_scrollList);

  // The results of an earlier search are not this window's.
  m_pGameData->guildSearchList = Json::Value(Json::arrayValue);
  return true;
}

void Basecamp_guild_search::onEnter() {
  CommonLayer::onEnter();
  // Drawn over the guild window, which stays in sight without its touch.
  if (CommonLayer* below = getPreviousLayer()) below->setVisible(true);
}

// The menu takes touches on its own, so it is switched together with the layer. The null check
// covers a call made before init has built the menu.
void Basecamp_guild_search::setTouchEnabled(bool enabled) {
  CommonLayer::setTouchEnabled(enabled);
  if (m_menu) m_menu->setEnabled(enabled);
}

// The click sound plays for either button before the tag is looked at. A search sends the box's
// text as it stands, an empty one included, and the list is left alone until callback_network gets
// the reply.
void Basecamp_guild_search::menuButtonClicked(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  SoundManager::getInstance()->playSound(GuildScreen::kButtonSound);
  if (button->getTag() == Button_Close) {
    close();
  } else if (button->getTag() == Button_Search) {
    Json::Value body(Json::objectValue);
    body["g_nm"] = m_nameBox->getText();
    send_network(Request_GuildSearch, 0, body);
  }
}

// Rebuilds the whole list from guildSearchList; anything there that is not an array counts as no
// rows. The content height is set before the rows are placed because they are positioned down from
// its top.
void Basecamp_guild_search::updateGuildList() {
  engine::LayerColor* content = m_scrollList->getContentLayer();
  content->removeAllChildren();
  const Json::Value& rows = m_pGameData->guildSearchList;
  const int count = rows.isArray() ? static_cast<int>(rows.size()) : 0;
  const float width = m_scrollList->getContentSize().width;
  m_scrollList->setContentLayerSize(engine::Size(width, count * kRowHeight));
  const engine::Size size = m_scrollList->getContentLayerSize();
  // With three rows in a content layer 240 high, the rows sit at y 160, 80 and 0, so the first
  // result is on top. The tag k is the index into guildSearchList that onTouchEnded reads back.
  for (int k = 0; k < count; ++k) {
    engine::Node* box = makeGuildBox(rows[k]);
    box->setAnchorPoint({0.0f, 0.0f});
    box->setPosition(5.0f, size.height - (k + 1) * kRowHeight);
    content->addChild(box, 0, k);
  }
  if (count == 0) {
    // The text for an empty list depends on how the search ended: 35 when it succeeded without a
    // match, 36 for result 1 and 37 for other results.
    const int message = m_searchState == 0 ? 35 : m_searchState == 1 ? 36 : 37;
    GuildScreen::addLabel(content, ui(message), 20.0f, {size.width / 2.0f, size.height / 2.0f},
                          {0.5f, 0.5f});
  }
  m_scrollList->resumeScrollTimer();
}

engine::Node* Basecamp_guild_search::makeGuildBox(Json::Value row) {
  engine::Sprite* box = engine::Sprite::create("guild_panel.png");
  const engine::Size panel = box->getContentSize();
  // The join button exists only while the player's own guild id is 0. onTouchEnded relies on that:
  // a row without the button cannot send an application.
  if (m_pGameData->userInfo.g_id == 0) {
    engine::Sprite* join = nullptr;
    GameUtil::createButton("guildjoin_button.png",
                           GameUtil::getFileName2MultiLanguage("text_join.png"), &join, nullptr,
                           nullptr);
    join->setAnchorPoint({1.0f, 0.5f});
    join->setPosition(panel.width - 5.0f, 30.0f);
    box->addChild(join, 0, kJoinTag);
  }
  const std::string icon = GuildScreen::rankIcon(number(row["g_rank_id"]));
  if (!icon.empty()) {
    engine::Sprite* badge = engine::Sprite::create(icon);
    badge->setPosition(30.0f, 28.0f);
    box->addChild(badge);
  }
  const engine::Vec2 left(0.0f, 0.5f);
  GuildScreen::addLabel(box, text(row["g_nm"]), 16.0f, {5.0f, 66.0f}, left);

  // A guild counts as ranked only with a rank above 0 and at least one point; otherwise a dash
  // stands in for the rank. Rank 3 with 120 points gives "3 ", text 294, then "(120 ", text 295
  // and ")". The points are shown in both cases.
  const bool ranked = number(row["g_rank"]) > 0 && number(row["g_rank_point"]) >= 1;
  const std::string lines[] = {
      ui(287) + " : " + text(row["g_master"]),
      (ranked ? text(row["g_rank"]) + " " : std::string(" - ")) + ui(294) + "(" +
          text(row["g_rank_point"]) + " " + ui(295) + ")",
      ui(288) + " : " + text(row["g_member"]) + ui(168),
  };
  const float lineY[] = {46.0f, 28.0f, 10.0f};
  for (int n = 0; n < 3; ++n) {
    engine::Label* label = GuildScreen::addLabel(box, lines[n], 14.0f, {60.0f, lineY[n]}, left);
    GameUtil::setScale2Width(label, kLineWidth);
  }
  return box;
}

// Returns true wherever the touch lands, not just over the list.
bool Basecamp_guild_search::onTouchBegan(engine::Touch* touch) {
  m_listTouch.began(m_scrollList, touch);
  return true;
}

void Basecamp_guild_search::onTouchMoved(engine::Touch* touch) { m_listTouch.moved(touch); }

// Sends an application only if the list touch accepts the ending, the point lies on a row, and the
// child under it is the join button itself; a touch elsewhere on the row does nothing.
void Basecamp_guild_search::onTouchEnded(engine::Touch* touch) {
  if (!m_listTouch.ended(touch)) return;
  const engine::Vec2 at = touch->getLocation();
  const Json::Value& rows = m_pGameData->guildSearchList;
  engine::Node* row = GuildScreen::rowAt(m_scrollList, rows, at);
  if (!row) return;
  engine::Node* join = row->getChildByTag(kJoinTag);
  if (!join || GuildScreen::childAt(row, at) != join) return;
  Json::Value body(Json::objectValue);
  // The guild id comes from the data and not from the row node, which is why the tag must still
  // match the index in guildSearchList.
  body["g_id"] = number(rows[row->getTag()]["g_id"]);
  send_network(Request_GuildApply, 0, body);
}

// The result is read from the network manager, since the arguments only say which request was
// answered. A search result is stored before the redraw because updateGuildList picks its
// empty-list text from it.
void Basecamp_guild_search::callback_network(int requestId, int subId) {
  CommonLayer::callback_network(requestId, subId);
  const int state = NetworkManager::sharedDirector()->lastNetworkResult;
  if (requestId == Request_GuildSearch) {
    m_searchState = state;
    // A refused search leaves the last results stored; they do not answer this one.
    if (state != 0) m_pGameData->guildSearchList = Json::Value(Json::arrayValue);
    updateGuildList();
  } else if (requestId == Request_GuildApply) {
    onApplied(state);
  }
}

// Result 2 is the one outcome that also requests the guild info again; the others just show their
// message. That reply has no branch in callback_network, so within this class it goes to the base
// handler alone.
void Basecamp_guild_search::onApplied(int state) {
  switch (state) {
    case 0:
      GuildScreen::showMessage(this, 303);
      break;
    case 1:
      GuildScreen::showMessage(this, 304);
      break;
    case 2: {
      Json::Value body(Json::objectValue);
      body["g_id"] = 0;
      send_network(Request_GuildInfo, 0, body);
      GuildScreen::showMessage(this, 305);
      break;
    }
    default:
      GuildScreen::showMessage(this, 306);
      break;
  }
}

// Goes through setTouchEnabled so that the menu follows the layer here too.
void Basecamp_guild_search::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }
