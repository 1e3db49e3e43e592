/*
 * Builds the small box about a chat sender, with buttons to close it, view the leader monster,
 * send a friend request or block the sender. All buttons report to buttonClick, which tells them
 * apart by tag. The box turns its parent's touch back on when it closes, whether by the close
 * button, by blocking or by the parent when a reply arrives.
 */
#include "modes/ChatPopup.h"

#include <algorithm>

#include "basecamp/MonsterBox.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/LanguageFont.h"
#include "framework/PopupManager.h"
#include "framework/RequestChannel.h"
#include "modes/AnnouncedMonster.h"
#include "network/RequestPath.h"

namespace {

constexpr float kLeaderScale = 0.85f;
constexpr float kCaptionFontSize = 16.0f;
// Measured from the button's centre: the buttons at y 60 get their captions at y 20.
constexpr float kCaptionBelow = 40.0f;
constexpr int kBlockedNoticeText = 253;
constexpr int kFriendRequestText = 250;
constexpr int kBlockText = 251;
const engine::Color3B kNicknameColor(49, 219, 230);

engine::Label* label(const std::string& text, float size) {
  return engine::Label::createWithTTF(text, currentLanguageFont(), size);
}

// Looks through the friend list held in GameData, without asking the server.
bool isFriend(int account) {
  const auto& friends = GameData::sharedDirector()->friendList;
  return std::any_of(friends.begin(), friends.end(),
                     [account](const FriendListInfo& row) { return row.account == account; });
}

}  // namespace

ChatPopup* ChatPopup::create(const std::string& nickname, int senderId, int level,
                             int leaderMonsterId, bool requestAllowed,
                             CommonPopupCallLayer* blockNoticeCaller) {
  auto* popup = new ChatPopup();
  // The fields are filled before init, which already reads them for the texts and for which
  // buttons are enabled.
  popup->m_nickname = nickname;
  popup->m_senderId = senderId;
  popup->m_level = level;
  popup->m_leaderMonsterId = leaderMonsterId;
  popup->m_requestAllowed = requestAllowed;
  popup->m_blockNoticeCaller = blockNoticeCaller;
  return engine::autoreleasedOrNull(popup, popup->init());
}

bool ChatPopup::init() {
  if (!Layer::init()) return false;
  m_background = engine::Sprite::create("pop_up_s.png");
  if (!m_background) return false;
  m_background->setAnchorPoint({0.5f, 0.5f});
  addChild(m_background);
  const engine::Size size = m_background->getContentSize();
  setContentSize(size);
  // With its anchor in the middle, the picture is centred on the popup's own position, so the
  // caller places the box by its centre.
  m_background->setPosition(0.0f, 0.0f);

  m_menu = engine::Menu::create();
  // At the origin of the background, so button positions and label positions share the same
  // coordinates.
  m_menu->setPosition(0.0f, 0.0f);
  m_background->addChild(m_menu, 1);

  engine::Label* rank = label("Rank." + std::to_string(m_level), 9);
  rank->setAnchorPoint({0.0f, 0.5f});
  rank->setPosition(25, size.height - 10);
  m_background->addChild(rank);
  engine::Label* nickname = label(m_nickname, 17);
  nickname->setAnchorPoint({0.0f, 0.5f});
  nickname->setPosition(25, size.height - 26);
  nickname->setColor(kNicknameColor);
  m_background->addChild(nickname);
  engine::Sprite* bar = engine::Sprite::create("chat_namebar.png");
  bar->setPosition(size.width / 2, 103);
  m_background->addChild(bar);

  addButton("icon_close.png", Tag_Close, {size.width - 24, size.height - 20});
  addLeaderButton(size.width);
  engine::MenuItemSprite* request =
      addButton("chat_button_01.png", Tag_FriendRequest, {size.width / 2, 60});
  addCaption(kFriendRequestText, request);
  // Off for a sender already asked during this visit and for one who is already a friend.
  request->setEnabled(m_requestAllowed && !isFriend(m_senderId));
  engine::MenuItemSprite* blockButton =
      addButton("chat_button_02.png", Tag_Block, {size.width * 3 / 4, 60});
  addCaption(kBlockText, blockButton);
  // The block list is looked up by nickname, not by account, matching how block adds to it.
  blockButton->setEnabled(!GameData::sharedDirector()->isBlockList(m_nickname));
  return true;
}

// Makes three sprites of one picture, since the pressed and disabled looks are tinted and the
// normal one is not.
engine::MenuItemSprite* ChatPopup::addButton(const char* picture, int tag, const engine::Vec2& at) {
  engine::Sprite* pressed = engine::Sprite::create(picture);
  pressed->setColor(engine::Color3B(100, 100, 100));
  engine::Sprite* disabled = engine::Sprite::create(picture);
  disabled->setColor(engine::Color3B(100, 100, 100));
  engine::MenuItemSprite* button =
      engine::MenuItemSprite::create(engine::Sprite::create(picture), pressed, disabled,
                                     [this](engine::Ref* sender) { buttonClick(sender); });
  button->setTag(tag);
  button->setPosition(at);
  m_menu->addChild(button);
  return button;
}

void ChatPopup::addCaption(int textId, const engine::MenuItemSprite* button) {
  engine::Label* caption =
      label(TextManager::sharedDirector()->getText(TextKind_UI, textId), kCaptionFontSize);
  caption->setPosition(button->getPositionX(), button->getPositionY() - kCaptionBelow);
  // Fits the translated text to the button's width, so that neighbouring captions do not run into
  // each other.
  GameUtil::setScale2Width(caption, button->getContentSize().width);
  m_background->addChild(caption);
}

// Shows the sender's leader monster on a blank tile. An unknown monster leaves the tile empty, and
// an attribute without a frame leaves out the border.
void ChatPopup::addLeaderButton(float width) {
  engine::Sprite* blank = engine::Sprite::create("thumb_blank.png");
  const engine::Size size = blank->getContentSize();
  if (const monData* monster = findMonsterRow(m_leaderMonsterId)) {
    engine::Sprite* picture = engine::Sprite::create(monster->icon + ".png");
    picture->setPosition(size.width / 2, size.height / 2);
    blank->addChild(picture);
    if (const char* frame = MonsterBox::attributeFrame(monster->getAttribute())) {
      engine::Sprite* border = engine::Sprite::create(frame);
      border->setPosition(size.width / 2, size.height / 2);
      blank->addChild(border);
    }
  }
  engine::MenuItemSprite* leader = engine::MenuItemSprite::create(
      blank, nullptr, nullptr, [this](engine::Ref* sender) { buttonClick(sender); });
  leader->setTag(Tag_Leader);
  leader->setScale(kLeaderScale);
  // A quarter of the width, in line with the request button at a half and the block button at
  // three quarters.
  leader->setPosition(width / 4, 64);
  m_menu->addChild(leader);
}

engine::MenuItemSprite* ChatPopup::getButton(int tag) const {
  return dynamic_cast<engine::MenuItemSprite*>(m_menu->getChildByTag(tag));
}

void ChatPopup::buttonClick(engine::Ref* sender) {
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  // Only nodes carry a tag, so a sender of another type is ignored.
  auto* item = dynamic_cast<engine::Node*>(sender);
  if (!item) return;
  switch (item->getTag()) {
    case Tag_Close:
      close();
      break;
    case Tag_FriendRequest:
      sendFriendRequest();
      break;
    case Tag_Block:
      block();
      break;
    case Tag_Leader:
      // The popup stays, its touch off until the summary box closes.
      if (AnnouncedMonster::show(m_leaderMonsterId)) setTouchEnabled(false);
      break;
    default:
      break;
  }
}

void ChatPopup::sendFriendRequest() {
  // One request at a time: the reply closes the popup.
  setTouchEnabled(false);
  Json::Value parameters(Json::objectValue);
  parameters["f_account"] = m_senderId;
  // The reply is handled by ChatLayer::callback_network, which closes this popup and shows the
  // result.
  RequestChannel::send(Request_FriendRequest, 0, parameters);
}

// Blocking takes effect in GameData at once, without a request to the server from here.
void ChatPopup::block() {
  GameData::sharedDirector()->addBlockList(m_nickname);
  if (m_blockNoticeCaller) {
    // The notice is given to the caller and not to this popup, which is about to be removed.
    PopupManager::sharedDirector()->pushPopup(
        m_blockNoticeCaller, PopupType_Message,
        TextManager::sharedDirector()->getText(TextKind_UI, kBlockedNoticeText));
  }
  close();
}

void ChatPopup::close() {
  // Removal may drop the last reference to the popup, so this one keeps it alive until the method
  // ends.
  engine::RefPtr<ChatPopup> keep(this);
  // Fetched before the removal, after which the popup no longer has a parent.
  engine::Node* parent = getParent();
  removeFromParent();
  // Must follow the removal: ChatLayer::setTouchEnabled passes the call to a popup it still finds,
  // and the window would stay without touch.
  if (auto* owner = dynamic_cast<engine::Layer*>(parent)) owner->setTouchEnabled(true);
}

void ChatPopup::onEnter() {
  Layer::onEnter();
  setVisible(true);
  setTouchEnabled(true);
}

void ChatPopup::setTouchEnabled(bool enabled) {
  Layer::setTouchEnabled(enabled);
  // The menu is switched along with the layer, so that its buttons stop too. It is null until init
  // has created it.
  if (m_menu) m_menu->setEnabled(enabled);
}
