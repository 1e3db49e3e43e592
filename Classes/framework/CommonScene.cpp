#include "framework/CommonScene.h"

#include "core/DungeonMonsterData.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "core/UserDefaultKey.h"
#include "engine/director/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/storage/UserDefault.h"
#include "framework/DataLoadingIndicate.h"
#include "framework/LongTouchChecker.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/ReplaceTempScene.h"
#include "framework/SceneId.h"
#include "framework/TableVersions.h"
#include "world/EventLayer.h"

namespace {

constexpr int kServerStateUpdate = 1;
constexpr int kServerStateMaintenance = 9;
constexpr int kTextUpdateNeeded = 213;
constexpr int kTextMaintenance = 214;
constexpr int kTextTableOutdated = 218;
constexpr int kTextRetry = 13;
constexpr int kTextBackToTitle = 14;

const char* uiText(int id) { return TextManager::sharedDirector()->getText(TextKind_UI, id); }

int storedInteger(int keyIndex, int defaultValue) {
  return engine::UserDefault::getInstance()->getIntegerForKey(GameData::getDataKey(keyIndex),
                                                              defaultValue);
}

}  // namespace

CommonScene::CommonScene() = default;

CommonScene::~CommonScene() {
  m_pCurrentLayer = nullptr;
  removeAllChildren();
}

void CommonScene::onEnter() {
  CommonLayer::onEnter();
  PopupManager* popups = PopupManager::sharedDirector();
  popups->clearAllPopup();
  SoundManager::getInstance()->addTo(this);
  DataLoadingIndicate::getInstance()->addTo(this, kBusyIndicatorZOrder);
  popups->addTo(this, kPopupStackZOrder);
  LongTouchChecker::sharedDirector()->addTo(this);
  setKeypadEnabled(true);
}

void CommonScene::onEnterTransitionDidFinish() {
  playSceneMusic();
  CommonLayer::onEnterTransitionDidFinish();
}

void CommonScene::playSceneMusic() {
  const GameData& data = *GameData::sharedDirector();
  int music = 0;
  switch (data.currentSceneId) {
    case SceneId_Hub:
    case SceneId_TutorialHub:
      music = SoundId_HubMusic;
      break;
    case SceneId_WorldMap:
      music = SoundId_WorldMapMusic;
      break;
    case SceneId_Dungeon:
    case SceneId_TutorialDungeon:
      music = fieldMusicOf(data.mapSound);
      break;
    case SceneId_Battle:
    case SceneId_TutorialBattle:
      music = data.appearMonKind == DungeonMonsterData::kBossGrade ? SoundId_BossMusic : fieldMusicOf(data.mapSound);
      break;
    default:
      return;
  }
  SoundManager::getInstance()->playSound(music);
}

void CommonScene::onExit() {
  CommonLayer::onExit();
  EventLayer::sharedDirector()->removeUI();
}

void CommonScene::setTouchEnabled(bool enabled) {
  CommonLayer::setTouchEnabled(enabled);
  if (m_pCurrentLayer) m_pCurrentLayer->setTouchEnabled(enabled);
}

void CommonScene::callback_network(int requestId, int subId) {
  CommonLayer::callback_network(requestId, subId);
}

void CommonScene::callback_downloadComplete(const std::string& /*fileName*/) {}

void CommonScene::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

void CommonScene::callback_network_websocket(const ReceivedData& /*message*/) {}

void CommonScene::applicationDidEnterBackground() {}

void CommonScene::applicationWillEnterForeground() { GameUtil::callbackPlatformAccount(); }

void CommonScene::callback_account() {}

void CommonScene::network_error() {
  PopupManager* popups = PopupManager::sharedDirector();
  const int state = GameData::sharedDirector()->versionInfo.state;
  if (state == kServerStateUpdate) {
    popups->pushPopup(this, PopupType_UpdateNeeded, uiText(kTextUpdateNeeded));
  } else if (state == kServerStateMaintenance) {
    popups->pushPopup(this, PopupType_Maintenance, uiText(kTextMaintenance));
  } else if (storedInteger(UserDefaultKey_RetryNetworkMessage, 0) < 0) {
    popups->pushPopup(this, PopupType_NetworkErrorToTitle, uiText(kTextBackToTitle));
  } else {
    popups->pushPopup(this, PopupType_NetworkErrorRetry, uiText(kTextRetry));
  }
}

int CommonScene::version_check(bool showPopup) {
  const VersionInfo& announced = GameData::sharedDirector()->versionInfo;
  PopupManager* popups = PopupManager::sharedDirector();
  for (size_t i = 0; i < kTableVersionCount; ++i) {
    const int stored = storedInteger(UserDefaultKey_VerInfoMon + static_cast<int>(i), -1);
    if (stored != announcedTableVersion(announced, i)) {
      if (showPopup) popups->pushPopup(this, PopupType_DataOutdated, uiText(kTextTableOutdated));
      return 1;
    }
  }
  if (announced.state == kServerStateUpdate) {
    if (showPopup) popups->pushPopup(this, PopupType_UpdateNeeded, uiText(kTextUpdateNeeded));
    return 2;
  }
  if (announced.state == kServerStateMaintenance) {
    if (showPopup) popups->pushPopup(this, PopupType_Maintenance, uiText(kTextMaintenance));
    return 3;
  }
  return 0;
}

void CommonScene::setCurrentLayer(CommonLayer* layer) { m_pCurrentLayer = layer; }

void CommonScene::replaceScene(int sceneId) {
  stopAllActions();
  unscheduleAllCallbacks();
  SoundManager::getInstance()->stopSoundBGM();
  GameData* data = GameData::sharedDirector();
  data->previousSceneId = data->currentSceneId;
  data->currentSceneId = sceneId;
  engine::Director::getInstance()->replaceScene(
      engine::TransitionFade::create(kFadeIntoLoadingSeconds, ReplaceTempScene::scene()));
}

void CommonScene::replaceScene2(engine::Node* node) {
  if (node) replaceScene(node->getTag());
}
