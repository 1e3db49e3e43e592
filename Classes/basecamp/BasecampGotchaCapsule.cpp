/*
 * Shows a popup with a single and a ten-fold draw for one kind, checks a tapped draw against room
 * and balance, and sends the matching request. The kind chosen in create picks a row of kKinds and
 * a branch of priceOf, which the button faces and the checks both use. A tap goes through
 * menuButtonClicked to drawOne or drawTen and ends either in refuse, which leaves the popup open,
 * or in send, which closes it. For kind 1 a scheduled countdown swaps the single button for a free
 * one once the wait is over.
 */
#include "basecamp/BasecampGotchaCapsule.h"

#include <cstdio>

#include "basecamp/Basecamp_Shop.h"
#include "basecamp/GotchaPopupFrame.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonsterManager.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/LanguageFont.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"

namespace {

constexpr int kButtonSound = 20;
constexpr int kTitleText = 174;
constexpr int kInfoText = 175;
constexpr int kFullText = 56;
constexpr int kSocialShortText = 65;
constexpr int kGemShortText = 171;
constexpr int kTutorialText = 219;
constexpr int kCountdownText = 324;
// Scheduling and unscheduling must use the same key, or the countdown would go on running after
// its label is gone.
const char* const kCountdownKey = "capsule_countdown";
const engine::Color3B kPressedTint(100, 100, 100);

// What sets the kinds apart besides the price. Rows of kKinds are indexed by kind, so their order
// must match the cases in priceOf.
struct Kind {
  int requestOne;
  int requestTen;
  const char* pictureOne;
  const char* pictureTen;
  const char* currency;
  float offsetY;
};
const Kind kKinds[3] = {
    {Request_CapsuleSocial, Request_CapsuleSocial10, "gotcha_normal_icon_1.png",
     "gotcha_normal_icon_2.png", "icon_social_pt.png", 0.0f},
    {Request_CapsuleRare, Request_CapsuleRare10, "gotcha_rare_icon_1.png", "gotcha_rare_icon_2.png",
     "icon_jewelry.png", 14.0f},
    {Request_CapsuleEvo, Request_CapsuleEvo10, "gotcha_rare_icon_1.png", "gotcha_rare_icon_2.png",
     "icon_jewelry.png", 14.0f},
};

// Reads the price anew on each call, so the checks in drawOne and drawTen use the current value
// even if it has changed since the button was built. Any kind other than 0 and 1 gets the evo
// price.
int priceOf(int kind, bool ten) {
  const QuellmarkDataInfo& prices = GameData::sharedDirector()->quellmarkDataInfo;
  switch (kind) {
    case 0:
      return ten ? prices.friend_capsule_10_price : prices.friend_capsule_price;
    case 1:
      return ten ? prices.rare_capsule_10_price : prices.rare_capsule_price;
    default:
      return ten ? prices.evo_capsule_10_price : prices.evo_capsule_price;
  }
}

// Recurses through the whole subtree, so the title, picture and price darken together with the
// box.
void tintTree(engine::Node* node, const engine::Color3B& tint) {
  node->setColor(tint);
  for (engine::Node* child : node->getChildren()) tintTree(child, tint);
}

}  // namespace

BasecampGotchaCapsule* BasecampGotchaCapsule::create(int kind) {
  // Keeps m_kind within 0 to 2, because addDrawButton and the draw methods index kKinds with it
  // unchecked.
  if (kind < 0 || kind > 2) return nullptr;
  auto* popup = new BasecampGotchaCapsule();
  if (popup->init(kind)) {
    popup->autorelease();
    return popup;
  }
  delete popup;
  return nullptr;
}

bool BasecampGotchaCapsule::init(int kind) {
  if (!CommonLayer::init()) return false;
  m_kind = kind;
  // The frame, the menu and m_kind must be set before addDrawButton runs, since it reads all
  // three.
  GotchaPopupFrame popup(this, "capsule_house_pop_up", 360);
  m_frame = popup.frame();
  m_menu = popup.menu();
  engine::LayerColor* dim = popup.dim();
  popup.addButton("icon_close.png", false, engine::Vec2(157, 83), Button_Close,
                  [this](engine::Ref* sender) { menuButtonClicked(sender); });

  // Only kind 1 has a free draw, and only its single button; the ten-fold draw is priced in every
  // case.
  const bool freeOne = kind == 1 && m_pGameData->getFree_item_remain_sec(0) == 0;
  addDrawButton(Button_One, freeOne);
  addDrawButton(Button_Ten, false);

  if (kind != 0) {
    engine::Node* box = GameUtil::makeFrameByFourPiece("capsule_house_pop_up_box", 332, 30, false);
    box->setPosition(0, -72);
    m_frame->addChild(box);
    engine::Label* info = engine::Label::createWithTTF(
        TextManager::sharedDirector()->getText(TextKind_UI, kInfoText), currentLanguageFont(), 13);
    info->setAnchorPoint({0.5f, 0.5f});
    GameUtil::setScale2Width(info, 300);
    box->addChild(info);
  }
  // The countdown exists only while the free draw is still pending, so m_countdown stays null for
  // the other kinds and when the draw is free from the start. The label is a child of dim and not
  // of the frame, hence the frame's position is added; x -80 lines it up with the single button.
  if (kind == 1 && !freeOne) {
    m_countdown = engine::Label::createWithTTF("", currentLanguageFont(), 15);
    m_countdown->setAnchorPoint({0.5f, 0.5f});
    m_countdown->setPosition(m_frame->getPosition() + engine::Vec2(-80, 87));
    dim->addChild(m_countdown, 2);
    // Fills the label at once; it would stay blank until the scheduled call first ran.
    updateCountdown();
    schedule([this](float) { updateCountdown(); }, kCountdownKey);
  }
  return true;
}

// Builds one complete face. addDrawButton calls it twice with the same values, once plain and once
// pressed, so both faces keep the same layout.
engine::Node* BasecampGotchaCapsule::createButton(const std::string& title,
                                                  const std::string& capsule,
                                                  const std::string& currency, int price,
                                                  bool pressed, bool free) {
  engine::Sprite* box = engine::Sprite::create("gotcha_box.png");
  const engine::Size size = box->getContentSize();
  engine::Label* label = engine::Label::createWithTTF(title, currentLanguageFont(), 19);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(size.width / 2, 114);
  GameUtil::setScale2Width(label, size.width - 10);
  box->addChild(label);
  engine::Sprite* picture = engine::Sprite::create(capsule);
  picture->setPosition(size.width / 2, size.height / 2 + 8);
  box->addChild(picture);
  // The free mark takes the place of both the currency icon and the amount, so price is ignored
  // here.
  if (free) {
    engine::Sprite* mark =
        engine::Sprite::create(GameUtil::getFileName2MultiLanguage("txt_free.png"));
    mark->setPosition(size.width / 2, 26);
    box->addChild(mark);
  } else {
    engine::Sprite* icon = engine::Sprite::create(currency);
    icon->setPosition(28, 26);
    box->addChild(icon);
    engine::LabelAtlas* amount =
        engine::LabelAtlas::create(std::to_string(price), "numberset_b.png", 13, 18, '0');
    amount->setAnchorPoint({0.5f, 0.5f});
    amount->setPosition(72, 25);
    box->addChild(amount);
  }
  // Must come after the last addChild, because children added later would keep their normal
  // colour.
  if (pressed) tintTree(box, kPressedTint);
  return box;
}

// The tag does double duty: it selects the single or ten-fold data here and tells
// menuButtonClicked which draw was tapped. The single button sits 80 left of the frame's centre
// position and the ten-fold one 80 right.
engine::MenuItemSprite* BasecampGotchaCapsule::addDrawButton(int tag, bool free) {
  const Kind& kind = kKinds[m_kind];
  const bool ten = tag == Button_Ten;
  const std::string title =
      TextManager::sharedDirector()->getText(TextKind_UI, kTitleText, ten ? "10" : "1");
  const char* picture = ten ? kind.pictureTen : kind.pictureOne;
  const int price = priceOf(m_kind, ten);
  auto* button = engine::MenuItemSprite::create(
      createButton(title, picture, kind.currency, price, false, free),
      createButton(title, picture, kind.currency, price, true, free), nullptr,
      [this](engine::Ref* sender) { menuButtonClicked(sender); });
  button->setPosition(m_frame->getPosition() + engine::Vec2(ten ? 80.0f : -80.0f, kind.offsetY));
  m_menu->addChild(button, 0, tag);
  return button;
}

engine::MenuItemSprite* BasecampGotchaCapsule::getButton(int tag) const {
  return static_cast<engine::MenuItemSprite*>(m_menu->getChildByTag(tag));
}

// Runs once from init and then from the schedule. When the time is up it ends its own schedule and
// clears m_countdown, so it must not be called again after that.
void BasecampGotchaCapsule::updateCountdown() {
  const int remain = m_pGameData->getFree_item_remain_sec(0);
  if (remain <= 0) {
    unschedule(kCountdownKey);
    m_countdown->removeFromParent();
    m_countdown = nullptr;
    // The priced button goes first, so that Button_One never names two children and getButton
    // finds the free one.
    m_menu->removeChildByTag(Button_One);
    addDrawButton(Button_One, true);
    return;
  }
  char text[96];
  // 3725 seconds give 1, 2 and 5, shown as 01:02:05. Hours are not wrapped at a day, so 90000
  // seconds show as 25:00:00. Text longer than the buffer is cut off by snprintf.
  std::snprintf(text, sizeof text, "%s-%02d:%02d:%02d",
                TextManager::sharedDirector()->getText(TextKind_UI, kCountdownText), remain / 3600,
                remain / 60 % 60, remain % 60);
  m_countdown->setString(text);
}

void BasecampGotchaCapsule::onEnter() {
  CommonLayer::onEnter();
  // Paired with the pop in onExit; each push needs its pop, or the top UI's touch state would stay
  // out of balance.
  MenuTopUi::sharedDirector()->pushTouchDisable();
}

void BasecampGotchaCapsule::onExit() {
  unschedule(kCountdownKey);
  MenuTopUi::sharedDirector()->popTouchDisable();
  CommonLayer::onExit();
}

void BasecampGotchaCapsule::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

void BasecampGotchaCapsule::callback_PopupButton(int type, int tag) {
  CommonPopupCallLayer::callback_PopupButton(type, tag);
  // Of the popups raised by refuse, only the gem shortage uses this type, so a yes to it leads to
  // the shop and other answers do nothing more here.
  if (type != PopupType_YesNo29 || tag != kPopupTagYes) return;
  Basecamp_Shop::openOnGemTab(getLocalZOrder());
}

void BasecampGotchaCapsule::menuButtonClicked(engine::Ref* sender) {
  SoundManager::getInstance()->playSound(kButtonSound);
  switch (static_cast<engine::Node*>(sender)->getTag()) {
    case Button_Close:
      close();
      break;
    case Button_One:
      drawOne();
      break;
    case Button_Ten:
      drawTen();
      break;
    default:
      break;
  }
}

// Returns nothing, which lets the draw methods refuse and leave in a single return statement.
void BasecampGotchaCapsule::refuse(int popupKind, int textId) {
  PopupManager::sharedDirector()->pushPopup(
      this, static_cast<PopupType>(popupKind),
      TextManager::sharedDirector()->getText(TextKind_UI, textId));
}

// Room is checked before the balance, so a player lacking both is told about the room. A balance
// equal to the price is enough.
void BasecampGotchaCapsule::drawOne() {
  const UserInfo& user = m_pGameData->userInfo;
  const int price = priceOf(m_kind, false);
  if (MonsterManager::sharedDirector()->isMonsterInvenFull())
    return refuse(PopupType_Message, kFullText);
  if (m_kind == 0 && user.getSocial_pt() < price)
    return refuse(PopupType_Message, kSocialShortText);
  // Asks for the remaining time again at the tap instead of trusting how the button looks; a free
  // draw skips the gem check but not the room check.
  const bool free = m_kind == 1 && m_pGameData->getFree_item_remain_sec(0) == 0;
  if (m_kind != 0 && !free && user.getGem() < price)
    return refuse(PopupType_YesNo29, kGemShortText);
  send(kKinds[m_kind].requestOne);
}

// Refused during any tutorial step other than 0, before room or balance is looked at. There is no
// free case, so the full price must be covered.
void BasecampGotchaCapsule::drawTen() {
  const UserInfo& user = m_pGameData->userInfo;
  const int price = priceOf(m_kind, true);
  if (m_pGameData->tutorialStep != 0) return refuse(PopupType_Message, kTutorialText);
  if (MonsterManager::sharedDirector()->isMonsterInven10GatchaNotEnough())
    return refuse(PopupType_Message, kFullText);
  if (m_kind == 0 && user.getSocial_pt() < price)
    return refuse(PopupType_Message, kSocialShortText);
  if (m_kind != 0 && user.getGem() < price) return refuse(PopupType_YesNo29, kGemShortText);
  send(kKinds[m_kind].requestTen);
}

// The request id alone carries the kind and the number of draws, so the body is empty. The popup
// closes without waiting for the reply and changes no balance itself.
void BasecampGotchaCapsule::send(int requestId) {
  NetworkManager::sharedDirector()->Send_Data(requestId, 0, Json::Value());
  close();
}
