// GameUtil's way into the activity and the platform's answers.
#include <string>

#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/TextManager.h"
#include "core/UserDefaultKey.h"
#include "engine/base/Log.h"
#include "engine/platform/ActivityChannel.h"
#include "engine/storage/UserDefault.h"
#include "framework/CommonLayer.h"
#include "framework/CommonScene.h"

namespace {

const char* const kTutorialStepNames[] = {
    "eTutorialStep_None",
    "eTutorialStep_Start",
    "eTutorialStep_BasecampWelcome",
    "eTutorialStep_Battle1",
    "eTutorialStep_Battle2",
    "eTutorialStep_DungeonClear",
    "eTutorialStep_HomeQuestRecieve",
    "eTutorialStep_LabQuestRecieve_Fusion",
    "eTutorialStep_HomeQuestRecieve_2",
    "eTutorialStep_Battle3",
    "eTutorialStep_Battle4",
    "eTutorialStep_LabQuestRecieve_Enchant",
    "eTutorialStep_HomeQuestRecieve_3",
    "eTutorialStep_MonsterHunter",
    "eTutorialStep_NewMonster",
    "eTutorialStep_End",
};
constexpr int kLastTutorialStep = 15;
constexpr int kLocalPushTextId = 237;

GameUtil::PendingPurchase g_pendingPurchase;
bool g_hasPendingPurchase = false;

std::string playerLevelText() { return std::to_string(GameData::sharedDirector()->userInfo.lv); }

}  // namespace

bool GameUtil::callLoginPlatform = true;

void GameUtil::androidCallFunc(const char* method, const std::vector<std::string>& args) {
  engine::activityChannel()->callVoid(method, args);
}

int GameUtil::androidCallIntFunc(const char* method, const std::vector<std::string>& args) {
  return engine::activityChannel()->callInt(method, args);
}

std::string GameUtil::androidCallStringFunc(const char* method,
                                            const std::vector<std::string>& args) {
  return engine::activityChannel()->callString(method, args);
}

void GameUtil::androidCallFuncParamInt(const char* method, int value) {
  engine::activityChannel()->callVoidWithInt(method, value);
}

// The activity keeps the screen on by itself on this platform.
void GameUtil::keepScreenOn(bool /*on*/) {}

void GameUtil::makeLocalPush() {
  int pushAlarm = engine::UserDefault::getInstance()->getIntegerForKey(
      GameData::getDataKey(UserDefaultKey_PushAlarm), 0);
  if (pushAlarm == 0) return;
  setLocalPushMessage();
  androidCallFunc("makeLocalPush");
}

void GameUtil::setLocalPushMessage() {
  std::string message = TextManager::getInstance()->getText(TextKind_UI, kLocalPushTextId);
  engine::logDebug("push:%s", message.c_str());
  androidCallFunc("setLocalPushMessage", {message});
}

void GameUtil::removeLocalPush() { androidCallFunc("removeLocalPush"); }

std::string GameUtil::getPlatformAccount() {
  std::string id = androidCallStringFunc("getGPGSID");
  if (!id.empty()) {
    auto* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(GameData::getDataKey(UserDefaultKey_GpgsLoginUserReject), 0);
    store->flush();
  }
  engine::logDebug("GameUtil::getPlatformAccount %s", engine::redacted(id).c_str());
  return id;
}

void GameUtil::callbackPlatformAccount() {
  if (!callLoginPlatform) return;
  callLoginPlatform = false;
  if (CommonScene* scene = CommonLayer::getRunningScene()) scene->callback_account();
}

// Only the settings popup waits for this answer; until it exists nothing takes it.
void GameUtil::callbackFacebookLoginResult(bool /*success*/) {}

void GameUtil::successBuyInappForAndroid(const char* productId, const char* receipt) {
  // The store has taken the money: the purchase waits for a screen that can
  // report it to the server rather than being dropped.
  g_pendingPurchase = {productId ? productId : "", receipt ? receipt : ""};
  g_hasPendingPurchase = true;
  engine::logInfo("purchase of %s kept until the shop or title takes it",
                  g_pendingPurchase.productId.c_str());
}

// Only the shop shows a failed purchase; until it exists nothing takes it.
void GameUtil::failBuyInappForAndroid(const char* /*message*/) {}

bool GameUtil::hasPendingPurchase() { return g_hasPendingPurchase; }

GameUtil::PendingPurchase GameUtil::takePendingPurchase() {
  g_hasPendingPurchase = false;
  return std::move(g_pendingPurchase);
}

// Only the hub waits for video-ad answers; until it exists nothing takes them.
void GameUtil::unityAdsCompleted(bool /*completed*/) {}
void GameUtil::unityAdsHide() {}

void GameUtil::trackRetention(const char* name) { androidCallFunc("trackRetention", {name}); }

void GameUtil::trackTutorial(int step) {
  if (step < 1 || step > kLastTutorialStep) return;
  auto* store = engine::UserDefault::getInstance();
  std::string reportedKey = "complete_track_tutorial_" + std::to_string(step);
  if (store->getIntegerForKey(reportedKey, 0) != 0) return;
  if (step == kLastTutorialStep && store->getIntegerForKey("tutorialEnd", 0) == 0) {
    store->setIntegerForKey("tutorialEnd", 1);
    store->flush();
  }
  androidCallFunc("trackTutorial", {kTutorialStepNames[step], playerLevelText()});
  store->setIntegerForKey(reportedKey, 1);
  store->flush();
}
