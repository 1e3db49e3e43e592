#include "basecamp/Basecamp_Gotcha.h"

#include <algorithm>
#include <set>

#include "basecamp/BasecampGotchaCapsule.h"
#include "basecamp/BasecampGotchaChangeCoin.h"
#include "basecamp/BasecampGotchaCoupon.h"
#include "basecamp/CapsuleRevealParts.h"
#include "basecamp/MonsterInfoLayer.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonData.h"
#include "core/SoundManager.h"
#include "core/UserDefaultKey.h"
#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/storage/UserDefault.h"
#include "framework/LanguageFont.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "world/EnterEventLayer.h"

namespace {

constexpr int kButtonSound = 20;
constexpr int kMachineSound = 28;
constexpr int kDropSound = 29;
constexpr int kBallOpenSound = 30;
constexpr int kHubMusic = 8;
constexpr int kQuestLocation = 5;
constexpr int kBadgeZOrder = 10;
constexpr int kCoinBadgeTag = 0;
constexpr int kTopBarIdle = 0;
constexpr int kTopBarWindow = 1;
const char* const kFreeRefreshKey = "gotcha_free_refresh";
const char* const kRevealTimerKeys[] = {"gotcha_monster", "gotcha_late", "gotcha_ball_hide",
                                        "gotcha_check", "gotcha_next"};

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
  return engine::MenuItemSprite::create(engine::Sprite::create(file), engine::Sprite::create(file),
                                        nullptr, callback);
}

}  // namespace

Basecamp_Gotcha* Basecamp_Gotcha::create() { return engine::createAndInit<Basecamp_Gotcha>(); }

bool Basecamp_Gotcha::isDrawRequest(int requestId) {
  return (requestId >= Request_CapsuleRare && requestId <= Request_CapsuleEvo10) ||
         requestId == Request_CapsuleCoupon;
}

bool Basecamp_Gotcha::init() {
  setQuestLocation(kQuestLocation);
  if (!CommonFrameLayer::init("capsule_house_bg.png", engine::Color3B(255, 255, 255))) return false;
  setCommonCloseButton(true);
  MenuTopUi::sharedDirector()->changeType(kTopBarWindow);

  const float w = m_designSize.width;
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
  m_freeBadge->setPosition(m_corner + engine::Vec2(0, -50) + engine::Vec2(-6, -10));
  m_contentLayer->addChild(m_freeBadge, kBadgeZOrder);
  if (m_pGameData->getFree_item_remain_sec(0) > 0) {
    schedule(
        [this](float) {
          if (updateFreeCnt()) unschedule(kFreeRefreshKey);
        },
        kFreeRefreshKey);
  }
  updateFreeCnt();

  addCoinBadge();
  buildReveal();

  for (int eventId : {4201, 4202, 4203, 4204}) m_enterEvent->regEventID(eventId);
  questMarkPos(engine::Vec2(220, 280) * 0.9f, engine::Vec2(233, 225) * 0.9f,
               engine::Vec2(246, 170) * 0.9f, engine::Vec2(244, 115) * 0.9f);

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
  m_menu->addChild(button, 0, tag);
}

engine::MenuItemSprite* Basecamp_Gotcha::getButton(int tag) const {
  if (tag == Button_Check) {
    return static_cast<engine::MenuItemSprite*>(m_checkMenu->getChildByTag(Button_Check));
  }
  return static_cast<engine::MenuItemSprite*>(m_menu->getChildByTag(tag));
}

void Basecamp_Gotcha::addCoinBadge() {
  const std::string stored = engine::UserDefault::getInstance()->getStringForKey(
      GameData::getDataKey(UserDefaultKey_CoinShopBeforeGoods));
  std::set<std::string> seen;
  for (const std::string& id : GameUtil::split(stored, ',')) seen.insert(id);
  const bool fresh = std::any_of(
      m_pGameData->coinShopList.begin(), m_pGameData->coinShopList.end(),
      [&seen](const coinShopData& offer) { return !seen.count(std::to_string(offer.goods_id)); });
  if (!fresh) return;
  engine::Sprite* mark = engine::Sprite::create("capsule_house_coin_new.png");
  mark->setPosition(m_corner + engine::Vec2(0, -150) + engine::Vec2(-6, -10));
  m_contentLayer->addChild(mark, kBadgeZOrder, kCoinBadgeTag);
}

void Basecamp_Gotcha::buildReveal() {
  const float w = m_designSize.width;
  m_revealLayer = engine::Layer::create();
  m_revealLayer->setScale(m_scale);
  m_revealLayer->setAnchorPoint({0.0f, 0.0f});
  m_revealLayer->setPosition(0.0f, 0.0f);
  m_revealLayer->setVisible(false);
  addChild(m_revealLayer, 1);

  const capsulereveal::Stage stage = capsulereveal::addStage(m_revealLayer, m_designSize);
  m_stage = stage.room;
  m_ball = stage.ball;
  m_machine[0] = stage.machines[0];
  m_machine[1] = stage.machines[1];
  GameUtil::setBlendFunc(BlendType_Screen, m_machine[1]);

  engine::Sprite* check = engine::Sprite::create("common_button.png");
  engine::Sprite* checkText =
      engine::Sprite::create(GameUtil::getFileName2MultiLanguage("text_check.png"));
  checkText->setPosition(check->getContentSize().width / 2, check->getContentSize().height / 2);
  check->addChild(checkText);
  engine::Sprite* checkPressed = engine::Sprite::create("common_button.png");
  checkPressed->setColor(engine::Color3B(100, 100, 100));
  engine::MenuItemSprite* checkButton = engine::MenuItemSprite::create(
      check, checkPressed, nullptr, [this](engine::Ref* sender) { menuButtonClicked(sender); });
  checkButton->setPosition(w / 2, 30);
  m_checkMenu = engine::Menu::create();
  m_checkMenu->setPosition(0, 0);
  m_checkMenu->addChild(checkButton, 0, Button_Check);
  m_checkMenu->setVisible(false);
  m_revealLayer->addChild(m_checkMenu, 2);
}

void Basecamp_Gotcha::onEnter() {
  CommonFrameLayer::onEnter();
  m_enterEvent->drawEvent();
}

void Basecamp_Gotcha::onExit() {
  unschedule(kFreeRefreshKey);
  MenuTopUi::sharedDirector()->changeType(kTopBarIdle);
  CommonFrameLayer::onExit();
}

bool Basecamp_Gotcha::updateFreeCnt() {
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
  if (m_revealRunning) return true;
  if (m_checkMenu->isVisible() && m_checkMenu->isEnabled()) {
    pressCheck();
    return true;
  }
  closeButtonClick(this);
  return true;
}

bool Basecamp_Gotcha::onTouchBegan(engine::Touch* touch) {
  if (m_contentLayer->isVisible()) questButtonTouch(touch->getLocation());
  if (m_revealRunning && !m_checkMenu->isVisible()) skipGotchaBall();
  return true;
}

// --- replies ---------------------------------------------------------------------------------------

void Basecamp_Gotcha::callback_network(int requestId, int subId) {
  CommonFrameLayer::callback_network(requestId, subId);
  const bool ok = NetworkManager::sharedDirector()->lastNetworkResult == 0;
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
    m_obtainedIds.clear();
    for (const capsuleReward& reward : m_pGameData->capsuleRewards)
      m_obtainedIds.push_back(reward.mon_id);
    startReveal();
    if (m_obtainedIds.size() == 1) {
      gotCha_SFX();
    } else {
      SoundManager::getInstance()->playSoundDelay(kDropSound, 1.5f);
      scheduleOnce([this](float) { call_GotchaBall(); }, 1.0f, kRevealTimerKeys[4]);
    }
    return;
  }
  if (!ok) return;
  if (requestId == Request_BuyItem) {
    GameUtil::trackUseGem(m_pGameData->lastGemSpendKind);
  } else if (requestId == Request_CoinShopList) {
    m_contentLayer->removeChildByTag(kCoinBadgeTag);
    if (CommonLayer* coins = BasecampGotchaChangeCoin::create()) coins->activity(kPopupZOrder);
  }
}

void Basecamp_Gotcha::startReveal() {
  SoundManager::getInstance()->stopSoundBGM();
  m_revealRunning = true;
  m_revealLayer->setVisible(true);
  m_checkMenu->setVisible(false);
  m_backgroundLayer->setVisible(false);
  m_contentLayer->setVisible(false);
  MenuTopUi::sharedDirector()->setVisible(false);
  m_stage->runAction(engine::EaseExponentialOut::create(engine::MoveTo::create(
      1.0f, engine::Vec2(m_designSize.width / 2, m_designSize.height - capsulereveal::kRoomRise))));
}

// --- the reveal ------------------------------------------------------------------------------------

void Basecamp_Gotcha::gotCha_SFX() {
  m_lateSkip = false;
  clearRevealNodes();
  m_machine[0]->setAnimation(0, "animation2", false);
  m_machine[1]->setAnimation(0, "animation1", false);
  SoundManager::getInstance()->playSoundDelay(kMachineSound, 1.5f);
  SoundManager::getInstance()->playSoundDelay(kDropSound, 4.2f);
  scheduleOnce([this](float) { call_GotchaBall(); }, 4.1f, kRevealTimerKeys[4]);
}

const monData* Basecamp_Gotcha::currentRow() {
  const auto& table = DataSheet::getInstance()->m_monDataMap;
  while (!m_obtainedIds.empty()) {
    const auto found = table.find(m_obtainedIds.front());
    if (found != table.end()) return &found->second;
    // Nothing to show for an id the table does not know: the next one comes instead.
    m_obtainedIds.erase(m_obtainedIds.begin());
  }
  return nullptr;
}

void Basecamp_Gotcha::call_GotchaBall() {
  m_lateSkip = false;
  const monData* row = currentRow();
  if (!row) {
    endReveal();
    return;
  }
  m_rarity = row->getRare();
  m_finalRarity = capsulereveal::finalRarity(*row);

  m_ball->setVisible(true);
  m_ball->setSkin(std::to_string(m_rarity) + "star");
  m_ball->setAnimation(0, "animation", false);
  const float d = m_ball->getAnimationDuration("animation");

  m_monster = capsulereveal::createMonster(*row, m_designSize);
  m_monster->setVisible(false);
  addRevealNode(m_monster, 1);
  scheduleOnce([this](float) { m_monster->setVisible(true); }, d * 0.5f, kRevealTimerKeys[0]);
  SoundManager::getInstance()->playSoundDelay(kBallOpenSound, d * 0.5f);
  scheduleOnce([this](float) { doSkipLate(); }, d * 0.5f, kRevealTimerKeys[1]);
  scheduleOnce([this](float) { m_ball->setVisible(false); }, d, kRevealTimerKeys[2]);
  scheduleOnce([this](float) { setGatchSfxEnd(); }, capsulereveal::revealEnd(d, m_finalRarity),
               kRevealTimerKeys[3]);

  for (int i = 0; i < m_finalRarity; ++i) {
    m_revealLayer->runAction(
        engine::Sequence::create(engine::DelayTime::create(capsulereveal::starDelay(d, i)),
                                 engine::CallFunc::create([this, i] { rareStar_SFX(i); })));
  }

  m_name = capsulereveal::createName(*row, m_designSize);
  capsulereveal::fadeInName(m_name);
  addRevealNode(m_name, 1);
}

void Basecamp_Gotcha::rareStar_SFX(int index) { showStar(index, true); }

void Basecamp_Gotcha::showStar(int index, bool /*animate*/) {
  engine::SkeletonAnimation* star = capsulereveal::createStar(index, m_designSize);
  star->setAnimation(0, capsulereveal::starLook(index, m_rarity), false);
  addRevealNode(star, capsulereveal::kStarZOrder);
}

void Basecamp_Gotcha::addRevealNode(engine::Node* node, int zOrder) {
  m_revealLayer->addChild(node, zOrder);
  m_revealNodes.emplace_back(node);
}

void Basecamp_Gotcha::clearRevealNodes() {
  for (const auto& node : m_revealNodes) node->removeFromParent();
  m_revealNodes.clear();
  m_monster = nullptr;
  m_name = nullptr;
}

void Basecamp_Gotcha::doSkipLate() { m_lateSkip = true; }

void Basecamp_Gotcha::setGatchSfxEnd() {
  m_revealRunning = false;
  m_checkMenu->setVisible(true);
  m_checkMenu->setEnabled(true);
}

void Basecamp_Gotcha::skipGotchaBall() {
  stopAllActions();
  m_revealLayer->stopAllActions();
  for (const char* key : kRevealTimerKeys) unschedule(key);
  const monData* row = currentRow();
  for (const auto& node : m_revealNodes) node->stopAllActions();
  clearRevealNodes();
  for (engine::SkeletonAnimation* machine : m_machine) machine->clearTracks();
  m_ball->clearTracks();
  m_ball->setVisible(false);
  m_stage->stopAllActions();
  m_stage->setPosition(m_designSize.width / 2, m_designSize.height - capsulereveal::kRoomRise);
  SoundManager::getInstance()->stopSoundDelay();
  if (!row) {
    endReveal();
    return;
  }
  if (!m_lateSkip) SoundManager::getInstance()->playSound(kBallOpenSound);
  m_rarity = row->getRare();
  m_finalRarity = capsulereveal::finalRarity(*row);
  m_monster = capsulereveal::createMonster(*row, m_designSize);
  addRevealNode(m_monster, 1);
  setGatchSfxEnd();
  for (int i = 0; i < m_finalRarity; ++i) showStar(i, false);
  m_name = capsulereveal::createName(*row, m_designSize);
  addRevealNode(m_name, 1);
}

void Basecamp_Gotcha::pressCheck() {
  if (m_obtainedIds.size() < 2) {
    if (m_pGameData->capsuleRewards.size() == 1 && !m_obtainedIds.empty()) {
      endReveal();
      MonsterInfoLayer* info = MonsterInfoLayer::getInstance();
      if (info && info->monSetting(0, m_obtainedIds.front(), 1, 0, 1, 1, 1, 1, {}))
        info->activity(0);
    } else {
      endReveal();
    }
    SoundManager::getInstance()->playSound(kHubMusic);
    m_obtainedIds.clear();
    return;
  }
  m_obtainedIds.erase(m_obtainedIds.begin());
  clearRevealNodes();
  m_revealRunning = true;
  m_checkMenu->setVisible(false);
  SoundManager::getInstance()->playSoundDelay(kDropSound, 0.5f);
  call_GotchaBall();
}

void Basecamp_Gotcha::endReveal() { callback_childLayer(nullptr); }

void Basecamp_Gotcha::callback_childLayer(engine::Ref* /*sender*/) {
  updateFreeCnt();
  m_revealRunning = false;
  m_revealLayer->setVisible(false);
  m_checkMenu->setVisible(false);
  m_backgroundLayer->setVisible(true);
  m_contentLayer->setVisible(true);
  MenuTopUi::sharedDirector()->setVisible(true);
  m_stage->stopAllActions();
  m_stage->setPosition(m_designSize.width / 2, 0);
  clearRevealNodes();
}
