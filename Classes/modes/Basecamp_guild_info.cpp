/*
 * Draws the stored guild record on a board and sends the requests its buttons stand for:
 * attendance, a new notice, disbanding or leaving. drawFrame builds the board once and picks the
 * buttons by the player's role. A click is remembered in m_pendingAction, so that the Yes of the
 * confirmation popup knows which request to send. Answers arrive in callback_network, which closes
 * the board, puts the stored notice back or refreshes the attendance button. While the master
 * types, the notice label doubles as the visible text field of a hidden entry box.
 */
#include "modes/Basecamp_guild_info.h"

#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundManager.h"
#include "engine/director/Director.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/PopupManager.h"
#include "modes/GuildScreen.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"

namespace {

using GuildScreen::text;
using GuildScreen::ui;

// The text lines stand 22 units apart, highest first because y grows upwards; the index into
// kLineY is the row number handed to line() in drawInformation.
constexpr float kLineX = 15.0f;
constexpr float kLineY[] = {260.0f, 238.0f, 216.0f, 194.0f};
constexpr float kLineFont = 16.0f;
constexpr float kIconGap = 10.0f;
constexpr float kIconScale = 0.7f;

// Right edge of a node, counting its scale: at x 100 with width 40 and scale 0.7 it gives 128.
// This holds only for nodes anchored at their left edge, as those of drawInformation are; a
// centred node would come out half a width too far.
float rightOf(const engine::Node* node) {
  return node->getPositionX() + node->getContentSize().width * node->getScaleX();
}

}  // namespace

Basecamp_guild_info* Basecamp_guild_info::create() {
  return engine::createAndInit<Basecamp_guild_info>();
}

bool Basecamp_guild_info::init() {
  if (!CommonFrame2Layer::init()) return false;
  GuildScreen::placeBoard(this);
  return true;
}

// Reads the player's role once, while building. A change of role afterwards does not swap the
// buttons; the board has to be drawn again for that.
void Basecamp_guild_info::drawFrame() {
  const engine::Size board = m_board->getContentSize();
  const Json::Value& guild = m_pGameData->guildMaster;

  engine::Sprite* noticeBox = engine::Sprite::create("guildui_noticebox.png");
  noticeBox->setPosition(board.width / 2.0f, noticeBox->getContentSize().height / 2.0f + 50.0f);
  m_board->addChild(noticeBox);
  engine::Sprite* title =
      engine::Sprite::create(GameUtil::getFileName2MultiLanguage("guildui_info.png"));
  title->setPosition(board.width / 2.0f, board.height - 30.0f);
  m_board->addChild(title);
  engine::Sprite* noticeTitle =
      engine::Sprite::create(GameUtil::getFileName2MultiLanguage("guildui_notice.png"));
  noticeTitle->setPosition(80.0f, 155.0f);
  m_board->addChild(noticeTitle);

  m_noticeLabel = GuildScreen::addLabel(m_board, text(guild["g_notice"]), 15.0f,
                                        {board.width / 2.0f, 96.0f}, {0.5f, 0.5f});
  m_noticeLabel->setDimensions(470.0f, 0.0f);
  m_noticeLabel->setHorizontalAlignment(engine::TextHAlignment::LEFT);
  drawInformation();

  const bool master = GuildScreen::playerIsMaster();
  addButton(Button_Attend, "guildtext_attend.png", {480.0f, 230.0f});
  // The same test is repeated in callback_network once the attendance request is answered, so the
  // button follows the stored value both times.
  getButton(Button_Attend)->setEnabled(m_pGameData->userInfo.g_attend_avail != 0);
  if (master) {
    // Disband and Leave can share one position because a player gets either the one or the other.
    // For the button that was not added, getButton returns null.
    addButton(Button_Disband, "guildtext_guildcrash.png", {70.0f, 30.0f});
    engine::MenuItemSprite* notice =
        GuildScreen::makeButton("friend_search_button.png", "text_noticechange.png", Button_Notice,
                                [this](engine::Ref* s) { menuButtonClicked(s); });
    notice->setPosition(180.0f, 155.0f);
    m_menu->addChild(notice);

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // This box only brings up the keyboard and holds the text, so it is tiny and invisible. What
    // the master sees while typing is m_noticeLabel, kept in step by editBoxTextChanged. For other
    // members m_noticeBox stays null, which is why menuButtonClicked tests it.
    m_noticeBox = engine::EditBox::create(engine::Size(10.0f, 35.0f), "editBox2.png");
    m_noticeBox->setPosition(win.width / 2.0f, 0.0f);
    m_noticeBox->setFontColor(engine::Color3B(255, 255, 255));
    m_noticeBox->setMaxLength(kNoticeMaxLength);
    m_noticeBox->setReturnType(engine::EditBox::ReturnType::DONE);
    m_noticeBox->setDelegate(this);
    m_noticeBox->setVisible(false);
    addChild(m_noticeBox);
  } else {
    addButton(Button_Leave, "guildtext_guildout.png", {70.0f, 30.0f});
  }
  m_pendingAction = -1;
}

void Basecamp_guild_info::drawInformation() {
  const Json::Value& guild = m_pGameData->guildMaster;
  const engine::Vec2 left(0.0f, 0.5f);
  auto line = [&](int row, const std::string& words) {
    return GuildScreen::addLabel(m_board, words, kLineFont, {kLineX, kLineY[row]}, left);
  };
  line(0, ui(286) + " : " + text(guild["g_nm"]));
  line(1, ui(287) + " : " + text(guild["g_master_nickname"]));

  // The rank line has a picture in its middle, so it cannot be one string. Each piece is placed at
  // the right edge of the one before it, and x carries the position forward.
  engine::Label* rankTitle = line(2, ui(292));
  engine::Label* colon =
      GuildScreen::addLabel(m_board, " : ", kLineFont, {rightOf(rankTitle), kLineY[2]}, left);
  float x = rightOf(colon) + kIconGap;
  const std::string icon = GuildScreen::rankIcon(GuildScreen::number(guild["g_rank_id"]));
  // Without an icon x stays just behind the colon, so the rank text moves up and leaves no hole.
  if (!icon.empty()) {
    engine::Sprite* badge = engine::Sprite::create(icon);
    badge->setAnchorPoint(left);
    badge->setScale(kIconScale);
    badge->setPosition(x, kLineY[2]);
    m_board->addChild(badge);
    x = rightOf(badge) + kIconGap;
  }
  // A rank counts only from one point upwards: with 0 points the line shows "- " in place of the
  // number, whatever g_rank holds.
  const bool ranked = GuildScreen::number(guild["g_rank_point"]) >= 1;
  GuildScreen::addLabel(m_board,
                        (ranked ? text(guild["g_rank"]) : std::string("- ")) + ui(294) + " / " +
                            text(guild["g_rank_point"]) + ui(295),
                        kLineFont, {x, kLineY[2]}, left);

  line(3, ui(293) + " : " + text(guild["g_match_win"]) + " " + ui(88) + " " +
              text(guild["g_match_draw"]) + " " + ui(279) + " " + text(guild["g_match_lose"]) +
              " " + ui(89));
}

void Basecamp_guild_info::addButton(int tag, const char* textPicture,
                                    const engine::Vec2& position) {
  engine::MenuItemSprite* button = GuildScreen::makeButton(
      "common_button.png", textPicture, tag, [this](engine::Ref* s) { menuButtonClicked(s); });
  button->setPosition(position);
  m_menu->addChild(button);
}

engine::MenuItemSprite* Basecamp_guild_info::getButton(int tag) const {
  return dynamic_cast<engine::MenuItemSprite*>(m_menu->getChildByTag(tag));
}

// The tag is stored before the switch because a confirmation is answered later, in
// callback_PopupButton, where the clicked button is no longer known.
void Basecamp_guild_info::menuButtonClicked(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  SoundManager::getInstance()->playSound(GuildScreen::kButtonSound);
  m_pendingAction = button->getTag();
  switch (m_pendingAction) {
    case Button_Attend:
      NetworkManager::sharedDirector()->Send_Data(Request_GuildAttend, 0,
                                                  Json::Value(Json::objectValue));
      break;
    case Button_Disband:
      PopupManager::sharedDirector()->pushPopup(this, PopupType_YesNo28, ui(296));
      break;
    case Button_Leave:
      PopupManager::sharedDirector()->pushPopup(this, PopupType_YesNo28, ui(297));
      break;
    case Button_Notice:
      if (!m_noticeBox) break;
      // Editing starts from the text on the board, so the master changes the present notice
      // instead of typing it anew.
      m_noticeBox->setText(m_noticeLabel->getString());
      m_noticeBox->openKeyboard();
      break;
    default:
      break;
  }
}

void Basecamp_guild_info::editBoxTextChanged(engine::EditBox* /*editBox*/,
                                             const std::string& typed) {
  if (m_noticeLabel) m_noticeLabel->setString(typed);
}

// The label already shows this text, though the server has not accepted it yet. The answer to
// Request_GuildNotice decides whether it stays.
void Basecamp_guild_info::editBoxReturn(engine::EditBox* editBox) {
  Json::Value body(Json::objectValue);
  body["g_notice"] = editBox->getText();
  NetworkManager::sharedDirector()->Send_Data(Request_GuildNotice, 0, body);
}

// Disbanding and leaving use the same popup kind, so only m_pendingAction tells them apart. An
// answer other than Yes sends nothing.
void Basecamp_guild_info::callback_PopupButton(int kind, int tag) {
  CommonPopupCallLayer::callback_PopupButton(kind, tag);
  if (kind != PopupType_YesNo28 || tag != kPopupTagYes) return;
  if (m_pendingAction == Button_Disband) {
    send_network(Request_GuildClose, 0, Json::Value(Json::objectValue));
  } else if (m_pendingAction == Button_Leave) {
    send_network(Request_GuildRetire, 0, Json::Value(Json::objectValue));
  }
}

// Disbanding closes the board whether it worked or not, a refusal showing the server's message
// first. A refused leave takes a detour: the guild info is requested again, and the board closes
// when that answer arrives, whatever its result.
void Basecamp_guild_info::callback_network(int requestId, int subId) {
  CommonFrame2Layer::callback_network(requestId, subId);
  const int state = NetworkManager::sharedDirector()->lastNetworkResult;
  switch (requestId) {
    case Request_GuildClose:
      if (state != 0) GuildScreen::showServerMessage();
      close();
      break;
    case Request_GuildNotice:
      // On success there is nothing to redraw, since the label has followed the typing.
      if (state == 0) break;
      // The refused text is not the guild's notice: show the stored one again.
      m_noticeLabel->setString(text(m_pGameData->guildMaster["g_notice"]));
      GuildScreen::showMessage(this, 298);
      break;
    case Request_GuildRetire:
      if (state == 0) {
        close();
      } else {
        Json::Value body(Json::objectValue);
        body["g_id"] = 0;
        send_network(Request_GuildInfo, 0, body);
      }
      break;
    case Request_GuildInfo:
      close();
      break;
    case Request_GuildAttend:
      getButton(Button_Attend)->setEnabled(m_pGameData->userInfo.g_attend_avail != 0);
      break;
    default:
      break;
  }
}

void Basecamp_guild_info::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }
