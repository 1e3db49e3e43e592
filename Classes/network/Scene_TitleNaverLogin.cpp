/*
 * Settles which account the game starts with. A stored account number leads from onEnter straight
 * to the version request, a Naver id that is already known leads to the account check, and
 * otherwise the scene waits for the login button, whose poll ends in the same account check. That
 * check either opens the popup about the linked account or goes on to the version request. The
 * version reply then replaces this scene with Scene_Title.
 */
#include "network/Scene_TitleNaverLogin.h"

#include <json/value.h>

#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/ResourceManager.h"
#include "core/SoundManager.h"
#include "core/UserDefaultKey.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/storage/UserDefault.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "network/LinkedAccountChoice.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "network/Scene_Title.h"
#include "network/TitleArt.h"

namespace {

constexpr int kButtonSound = 20;
const char* const kLoginPollTimer = "naverLoginCheck";
const char* const kStartTimer = "startNetwork";

int lastResult() { return NetworkManager::sharedDirector()->lastNetworkResult; }

}  // namespace

Scene_TitleNaverLogin* Scene_TitleNaverLogin::scene() { return create(); }

Scene_TitleNaverLogin* Scene_TitleNaverLogin::create() {
  auto* title = new Scene_TitleNaverLogin();
  return engine::autoreleasedOrNull(title, title->init());
}

void Scene_TitleNaverLogin::onEnter() {
  CommonScene::onEnter();
  // Reset on each entry, because callback_account() starts the version request only while this is
  // false.
  m_accountAnswered = false;
  ResourceManager::getInstance()->Clear();
  TitleArt::addTo(this);

  const engine::Size win = engine::Director::getInstance()->getWinSize();
  // The marks keep their share of the screen width: 640 gives a scale of 0.6, 1280 gives 1.2.
  const float markScale = win.width / 640 * 0.6f;
  float left = 5;
  for (const char* picture : {"title_mark1.png", "title_mark2.png"}) {
    auto* mark = engine::Sprite::create(picture);
    mark->setScale(markScale);
    mark->setAnchorPoint({0, 1});
    mark->setPosition(left, win.height - 5);
    addChild(mark);
    // The next mark starts after the scaled width plus a gap of 5. At scale 0.6 a picture 100 wide
    // moves `left` from 5 to 70.
    left += mark->getContentSize().width * markScale + 5;
  }

  const std::string button = GameUtil::getFileName2MultiLanguage("button_naver_login.png");
  auto* login = engine::MenuItemImage::create(
      button, button, [this](engine::Ref* sender) { menuButtonClicked(sender); });
  login->setTag(kLoginButtonTag);
  m_loginMenu = engine::Menu::create();
  m_loginMenu->addChild(login);
  m_loginMenu->setPosition(win.width / 2, 60);
  addChild(m_loginMenu);

  const int account = engine::UserDefault::getInstance()->getIntegerForKey(
      GameData::getDataKey(UserDefaultKey_AccountID), 0);
  if (account != 0) {
    // The button is hidden during the delay, so no login can begin while the start is already
    // scheduled.
    m_loginMenu->setVisible(false);
    scheduleOnce([this](float) { startNetwork(); }, kStoredAccountDelay, kStartTimer);
    return;
  }
  const std::string naverId = GameUtil::getNaverAccount();
  // With an empty id nothing is sent, and the visible button is the only way on from here.
  if (!naverId.empty()) sendAccountCheck(naverId);
}

void Scene_TitleNaverLogin::sendAccountCheck(const std::string& naverId) {
  Json::Value parameters(Json::objectValue);
  parameters["naver_account"] = naverId;
  send_network(Request_AccountCheck, 0, parameters);
}

void Scene_TitleNaverLogin::menuButtonClicked(engine::Ref* sender) {
  SoundManager::getInstance()->playSound(kButtonSound);
  auto* item = dynamic_cast<engine::Node*>(sender);
  if (!item || item->getTag() != kLoginButtonTag) return;
  GameUtil::callNaverLogin();
  // The login call hands back no id here, so the id is polled until it is there or
  // callback_account() ends the poll.
  schedule([this](float dt) { naverLoginCheck(dt); }, kLoginPollInterval, kLoginPollTimer);
}

void Scene_TitleNaverLogin::naverLoginCheck(float /*dt*/) {
  const std::string naverId = GameUtil::getNaverAccount();
  if (naverId.empty()) return;
  // The id names the player's account elsewhere: only a shortened form is logged.
  engine::logDebug("getNaverAccount : %s", engine::redacted(naverId).c_str());
  // The id stays set once it is known, so without this every later tick would send another account
  // check.
  unschedule(kLoginPollTimer);
  sendAccountCheck(naverId);
}

void Scene_TitleNaverLogin::callback_account() {
  engine::logDebug("Scene_Logo::callback_account");
  // Only the first answer schedules the start; a repeated one finds the flag set and sends no
  // second version request. Ending the poll also keeps an id that turns up later from sending an
  // account check beside it.
  if (!m_accountAnswered) {
    m_loginMenu->setVisible(false);
    unschedule(kLoginPollTimer);
    scheduleOnce([this](float) { startNetwork(); }, kAnsweredLoginDelay, kStartTimer);
  }
  m_accountAnswered = true;
}

void Scene_TitleNaverLogin::startNetwork() {
  m_loginMenu->setVisible(false);
  NetworkManager::sharedDirector()->Send_Data(Request_Version, 0, Json::Value(Json::objectValue));
}

void Scene_TitleNaverLogin::callback_network(int requestId, int subId) {
  CommonScene::callback_network(requestId, subId);
  switch (requestId) {
    case Request_AccountCheck:
      if (lastResult() == 0) {
        engine::logDebug("result 0");
        // The start pauses here: the version request waits until callback_PopupButton() receives
        // the player's choice.
        PopupManager::sharedDirector()->pushPopup(this, PopupType_PlatformDataLoad);
        return;
      }
      if (lastResult() == 1) engine::logDebug("result 1");
      // No linked account, or an answer this flow does not know: a new game rather
      // than a title that waits for ever.
      startNetwork();
      return;
    case Request_Version:
      handOver();
      return;
    default:
      return;
  }
}

void Scene_TitleNaverLogin::callback_PopupButton(int kind, int tag) {
  CommonScene::callback_PopupButton(kind, tag);
  // A refused link also signs out of the platform account it was found by.
  if (kind == PopupType_PlatformDataLoad && tag != 0) GameUtil::callPlatformLogout();
  // The start is passed along as a callback, so LinkedAccountChoice decides when it runs. A true
  // result means the button was dealt with there.
  if (LinkedAccountChoice::answer(this, kind, tag, [this] { startNetwork(); })) return;
  // Closing a message popup moves on to Scene_Title even when no version reply has come.
  if (kind == PopupType_Message) handOver();
}

void Scene_TitleNaverLogin::handOver() {
  engine::Director::getInstance()->replaceScene(
      engine::TransitionFade::create(kHandOverFadeSeconds, Scene_Title::scene()));
}

void Scene_TitleNaverLogin::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

void Scene_TitleNaverLogin::callback_downloadComplete(const std::string& /*fileName*/) {}
