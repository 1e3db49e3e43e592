/*
 * Runs the capsule house: a column of buttons opens the draw, coupon and coin windows, and the
 * replies to draw requests come back to callback_network here. A successful draw hides the house
 * and the top bar and hands the drawn monsters to m_reveal. The reveal ends in
 * callback_childLayer, which brings everything back and refreshes the free-draw badge. While a
 * reveal is on, touches, the back key and the check button steer it instead of the house.
 */
#include "basecamp/Basecamp_Gotcha.h"

#include <algorithm>
#include <set>

#include "basecamp/BasecampGotchaCapsule.h"
#include "basecamp/BasecampGotchaChangeCoin.h"
#include "basecamp/BasecampGotchaCoupon.h"
#include "basecamp/MonsterInfoLayer.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundManager.h"
#include "core/UserDefaultKey.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "framework/LanguageFont.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "world/EnterEventLayer.h"

namespace {

constexpr int kButtonSound = 20;
constexpr int kQuestLocation = 5;
constexpr int kBadgeZOrder = 10;
constexpr int kCoinBadgeTag = 0;
constexpr int kTopBarIdle = 0;
constexpr int kTopBarWindow = 1;
const char* const kFreeRefreshKey = "gotcha_free_refresh";

// Maps a draw request to the kind under which its gem spending is tracked. Zero means there is
// nothing to track, as for a coupon draw, and the caller then skips the tracking.
int gemSpendKind(int requestId) {
  switch (requestId) {
    case Request_CapsuleRare:
      return 8;  // eUseGemType_GotchaOne
    case Request_CapsuleRare10:
      return 9;  // eUseGemType_GotchaTen
    case Request_CapsuleEvo:
      return 13;  // eUseGemType_GotchaEvoOne
    case Request_CapsuleEvo10:
      return 14;  // eUseGemType_GotchaEvoTen
    default:
      return 0;
  }
}

engine::MenuItemSprite* pictureButton(const char* picture,
                                      const engine::MenuItem::Callback& callback) {
  const char* file = GameUtil::getFileName2MultiLanguage(picture);
  // The normal and pressed states use the same picture, each in its own sprite because a node can
  // have only one parent.
  return engine::MenuItemSprite::create(engine::Sprite::create(file), engine::Sprite::create(file),
                                        nullptr, callback);
}

}  // namespace

Basecamp_Gotcha* Basecamp_Gotcha::create() { return engine::createAndInit<Basecamp_Gotcha>(); }

bool Basecamp_Gotcha::isDrawRequest(int requestId) {
  // The range test relies on the draw requests having neighbouring numbers, so a request inserted
  // between the two ends would count as a draw too.
  return (requestId >= Request_CapsuleRare && requestId <= Request_CapsuleEvo10) ||
         requestId == Request_CapsuleCoupon;
}

bool Basecamp_Gotcha::init() {
  setQuestLocation(kQuestLocation);
  if (!CommonFrameLayer::init("capsule_house_bg.png", engine::Color3B(255, 255, 255))) return false;
  setCommonCloseButton(true);
  MenuTopUi::sharedDirector()->changeType(kTopBarWindow);

  const float w = m_designSize.width;
  // The buttons hang from this point by their top right corners, and the badges are placed from it
  // as well. For a design width of 640 its x is 600.
  m_corner = engine::Vec2(w - 40.0f, m_designSize.height - 40.0f);
  addButton(Button_Social, "capsule_house_honor.png", m_corner);
  addButton(Button_Rare, "capsule_house_rare.png", m_corner + engine::Vec2(0, -50));
  addButton(Button_Coupon, "capsule_house_coupon.png", m_corner + engine::Vec2(0, -95));
  addButton(Button_Coin, "capsule_house_coin.png", m_corner + engine::Vec2(0, -150));
  addButton(Button_Evolution, "capsule_house_evo.png", m_corner + engine::Vec2(0, -200));

  m_freeBadge = engine::Sprite::create("main_icon_number.png");
  m_freeLabel = engine::LabelAtlas::create("0", "numberset_a.png", 9, 21, '+');
  m_freeLabel->setAnchorPoint({0.5f, 0.5f});
  const engine::Size badge = m_freeBadge->getContentSize();
  m_freeLabel->setPosition(badge.width / 2, badge.height / 2);
  m_freeBadge->addChild(m_freeLabel, 0, 0);
  // The first offset repeats that of the rare button, so moving the button means changing it here
  // too. The badge ends up 6 left of the button's corner and 10 below it.
  m_freeBadge->setPosition(m_corner + engine::Vec2(0, -50) + engine::Vec2(-6, -10));
  m_contentLayer->addChild(m_freeBadge, kBadgeZOrder);
  // The countdown is polled only while there is still time to wait, and the poll ends itself at
  // the first update that finds the free draw ready.
  if (m_pGameData->getFree_item_remain_sec(0) > 0) {
    schedule(
        [this](float) {
          if (updateFreeCnt()) unschedule(kFreeRefreshKey);
        },
        kFreeRefreshKey);
  }
  // This direct call sets the badge's first state in both cases, including the one where no poll
  // was started.
  updateFreeCnt();

  addCoinBadge();
  buildReveal();

  // The events are registered here because onEnter draws them.
  for (int eventId : {4201, 4202, 4203, 4204}) m_enterEvent->regEventID(eventId);
  questMarkPos(engine::Vec2(220, 280) * 0.9f, engine::Vec2(233, 225) * 0.9f,
               engine::Vec2(246, 170) * 0.9f, engine::Vec2(244, 115) * 0.9f);

  // The event mark and its time label exist only when at least one capsule event is counted, so
  // code that uses m_eventLabel has to allow for its absence.
  if (m_pGameData->capsuleEventCount >= 1) {
    engine::Sprite* mark =
        engine::Sprite::create(GameUtil::getFileName2MultiLanguage("main_icon_event.png"));
    mark->setPosition(43, 261);
    m_contentLayer->addChild(mark);
    engine::Sprite* time = engine::Sprite::create("capsule_house_icon_event_time.png");
    time->setPosition(43, 224);
    m_contentLayer->addChild(time);
    m_eventLabel = engine::Label::createWithTTF("", currentLanguageFont(), 12.0f);
    m_eventLabel->setColor(engine::Color3B(50, 16, 0));
    m_eventLabel->setAnchorPoint({0.5f, 0.5f});
    m_eventLabel->setPosition(time->getContentSize().width / 2, time->getContentSize().height / 2);
    time->addChild(m_eventLabel);
  }
  return true;
}

void Basecamp_Gotcha::addButton(int tag, const char* picture, const engine::Vec2& position) {
  engine::MenuItemSprite* button =
      pictureButton(picture, [this](engine::Ref* sender) { menuButtonClicked(sender); });
  button->setAnchorPoint({1.0f, 1.0f});
  button->setPosition(position);
  // The tag serves twice: menuButtonClicked chooses its action by it, and getButton finds the
  // button with it.
  m_menu->addChild(button, 0, tag);
}

engine::MenuItemSprite* Basecamp_Gotcha::getButton(int tag) const {
  // The check button belongs to the reveal's own menu, so a search in m_menu would not find it.
  if (tag == Button_Check) {
    return static_cast<engine::MenuItemSprite*>(m_reveal.checkMenu()->getChildByTag(Button_Check));
  }
  return static_cast<engine::MenuItemSprite*>(m_menu->getChildByTag(tag));
}

void Basecamp_Gotcha::addCoinBadge() {
  const std::string stored = engine::UserDefault::getInstance()->getStringForKey(
      GameData::getDataKey(UserDefaultKey_CoinShopBeforeGoods));
  std::set<std::string> seen;
  for (const std::string& id : GameUtil::split(stored, ',')) seen.insert(id);
  // One offer whose id is not among the stored ones is enough for the badge. With 3 and 5 stored
  // and offers 3, 5 and 8, the 8 counts as new. An empty shop gives no badge.
  const bool fresh = std::any_of(
      m_pGameData->coinShopList.begin(), m_pGameData->coinShopList.end(),
      [&seen](const coinShopData& offer) { return !seen.count(std::to_string(offer.goods_id)); });
  if (!fresh) return;
  engine::Sprite* mark = engine::Sprite::create("capsule_house_coin_new.png");
  // The offset of the coin button is repeated here and has to move with it.
  mark->setPosition(m_corner + engine::Vec2(0, -150) + engine::Vec2(-6, -10));
  m_contentLayer->addChild(mark, kBadgeZOrder, kCoinBadgeTag);
}

void Basecamp_Gotcha::buildReveal() {
  engine::Sprite* check = engine::Sprite::create("common_button.png");
  engine::Sprite* checkText =
      engine::Sprite::create(GameUtil::getFileName2MultiLanguage("text_check.png"));
  checkText->setPosition(check->getContentSize().width / 2, check->getContentSize().height / 2);
  check->addChild(checkText);
  engine::Sprite* checkPressed = engine::Sprite::create("common_button.png");
  checkPressed->setColor(engine::Color3B(100, 100, 100));
  engine::MenuItemSprite* checkButton = engine::MenuItemSprite::create(
      check, checkPressed, nullptr, [this](engine::Ref* sender) { menuButtonClicked(sender); });
  // The tag sends a press through menuButtonClicked to pressCheck, like the buttons of the house.
  checkButton->setTag(Button_Check);
  m_reveal.build(this, 1, m_scale, m_designSize, BlendType_Screen, checkButton,
                 [this] { endReveal(); });
}

void Basecamp_Gotcha::onEnter() {
  CommonFrameLayer::onEnter();
  m_enterEvent->drawEvent();
}

void Basecamp_Gotcha::onExit() {
  // The poll may still be waiting when the house is left, so it is stopped by the same key that
  // started it.
  unschedule(kFreeRefreshKey);
  MenuTopUi::sharedDirector()->changeType(kTopBarIdle);
  CommonFrameLayer::onExit();
}

bool Basecamp_Gotcha::updateFreeCnt() {
  // The draw is free only when the remaining time is exactly zero. The result also tells the poll
  // in init that it can stop.
  const bool free = m_pGameData->getFree_item_remain_sec(0) == 0;
  m_freeLabel->setString(free ? "1" : "0");
  m_freeBadge->setVisible(free);
  return free;
}

// --- buttons ---------------------------------------------------------------------------------------

void Basecamp_Gotcha::menuButtonClicked(engine::Ref* sender) {
  SoundManager::getInstance()->playSound(kButtonSound);
  m_lastPressedTag = static_cast<engine::Node*>(sender)->getTag();
  CommonLayer* popup = nullptr;
  switch (m_lastPressedTag) {
    case Button_Social:
      popup = BasecampGotchaCapsule::create(0);
      break;
    case Button_Rare:
      popup = BasecampGotchaCapsule::create(1);
      break;
    case Button_Evolution:
      popup = BasecampGotchaCapsule::create(2);
      break;
    case Button_Coupon:
      popup = BasecampGotchaCoupon::create();
      break;
    case Button_Coin:
      // The coin shop needs its list from the server first, so its window opens in
      // callback_network after a successful reply.
      send_network(Request_CoinShopList, 0, Json::Value(Json::objectValue));
      return;
    case Button_Check:
      pressCheck();
      return;
    default:
      return;
  }
  if (popup) popup->activity(kPopupZOrder);
}

void Basecamp_Gotcha::callback_PopupButton(int type, int tag) {
  CommonPopupCallLayer::callback_PopupButton(type, tag);
}

void Basecamp_Gotcha::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

bool Basecamp_Gotcha::keyBackClicked() {
  if (!GameUtil::keyBackClickedEnable(this)) return false;
  // The order matters. A running reveal swallows the key, a reveal waiting at its check button
  // takes it as a press of that button, and only otherwise does the key close the house.
  if (m_reveal.isRunning()) return true;
  if (getCheckMenu()->isVisible() && getCheckMenu()->isEnabled()) {
    pressCheck();
    return true;
  }
  closeButtonClick(this);
  return true;
}

bool Basecamp_Gotcha::onTouchBegan(engine::Touch* touch) {
  // The content layer is hidden during a reveal, so the quest marks cannot be touched through it.
  // The reveal is told of each touch in either case.
  if (m_contentLayer->isVisible()) questButtonTouch(touch->getLocation());
  m_reveal.touch();
  return true;
}

// --- replies ---------------------------------------------------------------------------------------

void Basecamp_Gotcha::callback_network(int requestId, int subId) {
  CommonFrameLayer::callback_network(requestId, subId);
  const bool ok = NetworkManager::sharedDirector()->lastNetworkResult == 0;
  // Draws are handled before the general failure test below, because a refused draw has to show
  // its buttons again and give the reason, while other failed requests end here quietly.
  if (isDrawRequest(requestId)) {
    if (!ok) {
      getButton(Button_Social)->setVisible(true);
      getButton(Button_Rare)->setVisible(true);
      // Nothing else tells the player why the server refused the draw.
      const std::string& reason = NetworkManager::sharedDirector()->lastNetworkErrMsg;
      if (!reason.empty())
        PopupManager::sharedDirector()->pushPopup(this, PopupType_Message, reason);
      return;
    }
    if (int kind = gemSpendKind(requestId)) GameUtil::trackUseGem(kind);
    startReveal();
    return;
  }
  if (!ok) return;
  if (requestId == Request_BuyItem) {
    GameUtil::trackUseGem(m_pGameData->lastGemSpendKind);
  } else if (requestId == Request_CoinShopList) {
    // A list that has arrived counts as seen, so the badge for new offers goes. Removing it does
    // nothing when no badge was added.
    m_contentLayer->removeChildByTag(kCoinBadgeTag);
    if (CommonLayer* coins = BasecampGotchaChangeCoin::create()) coins->activity(kPopupZOrder);
  }
}

void Basecamp_Gotcha::startReveal() {
  // What is hidden here is shown again in callback_childLayer, so the two lists have to stay in
  // step.
  m_backgroundLayer->setVisible(false);
  m_contentLayer->setVisible(false);
  MenuTopUi::sharedDirector()->setVisible(false);
  std::vector<int> ids;
  for (const capsuleReward& reward : m_pGameData->capsuleRewards) ids.push_back(reward.mon_id);
  m_reveal.start(std::move(ids));
}

void Basecamp_Gotcha::pressCheck() {
  // The single monster is asked for up front, because next moves the reveal on and endReveal
  // closes it.
  const int single = m_reveal.singleMonster();
  // While next returns true the reveal has more to show, and the house stays hidden.
  if (m_reveal.next()) return;
  // The house is restored before the detail page opens, so that it is already in place when the
  // page is left.
  endReveal();
  // A single monster ends on its detail page.
  MonsterInfoLayer* info = MonsterInfoLayer::getInstance();
  if (single > 0 && info && info->monSetting(0, single, 1, 0, 1, 1, 1, 1, {})) info->activity(0);
}

// Shares the restoring steps with a closing child window; the null is harmless, since the sender
// is not used.
void Basecamp_Gotcha::endReveal() { callback_childLayer(nullptr); }

void Basecamp_Gotcha::callback_childLayer(engine::Ref* /*sender*/) {
  // The draw just shown may have used up the free one, so the badge is worked out again.
  updateFreeCnt();
  m_reveal.close();
  m_backgroundLayer->setVisible(true);
  m_contentLayer->setVisible(true);
  MenuTopUi::sharedDirector()->setVisible(true);
}
