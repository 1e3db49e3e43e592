// GameUtil's way into the activity and the platform's answers.

#include <string>

#include "core/GameData.h"
#include "core/Language.h"
#include "core/GameUtil.h"
#include "core/TextManager.h"
#include "core/UserDefaultKey.h"
#include "engine/base/Log.h"
#include "engine/platform/ActivityChannel.h"
#include "engine/storage/UserDefault.h"
#include "framework/CommonLayer.h"
#include "framework/CommonScene.h"
#include "framework/FacebookLoginWaiter.h"
#include "framework/WebAddress.h"

namespace {

// The position is the step number, and these strings are sent as they stand by trackTutorial.
// Inserting a name in the middle would shift each later step.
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
// Must stay the last index of the names above, as both range checks on steps rely on it.
constexpr int kLastTutorialStep = 15;

const char* const kUseGemKindNames[] = {
    "eUseGemType_None",         "eUseGemType_Stamina",       "eUseGemType_BattlePt",
    "eUseGemType_AddFriendCnt", "eUseGemType_AddInven",      "eUseGemType_RunePack",
    "eUseGemType_PartPack",     "eUseGemType_AddTeamPage",   "eUseGemType_GotchaOne",
    "eUseGemType_GotchaTen",    "eUseGemType_ContinueStage", "eUseGemType_TowerKey",
    "eUseGemType_AddRuneInven", "eUseGemType_GotchaEvoOne",  "eUseGemType_GotchaEvoTen",
};
// The last index of the gem names; trackUseGem reads nothing beyond it.
constexpr int kLastUseGemKind = 14;

const char* const kProductPrefix = "com.zund.trovask.global.";
// Suffixes and prices share one index, so an item must keep the same place in both tables. A
// missing entry would be a null pointer, which must not be turned into a string.
const char* const kProductSuffixes[GameUtil::kInAppItemCount] = {
    "gem_1",    "gem_2",      "gem_3",     "gem_4",      "gem_5",        "gem_6",
    "gem_pack", "today_pack", "week_pack", "month_pack", "starter_pack",
};
// Shown only when the language is Korean; for other languages the platform is asked.
const char* const _itemPrice[GameUtil::kInAppItemCount] = {
    "3,300원", "5,500원",  "11,000원", "33,000원",  "55,000원", "110,000원",
    "5,500원", "22,000원", "55,000원", "110,000원", "11,000원",
};
constexpr int kPackageOfferCount = 4;

bool isInAppIndex(int index) { return index >= 0 && index < GameUtil::kInAppItemCount; }
constexpr int kLocalPushTextId = 237;

GameUtil::PendingPurchase g_pendingPurchase;
// This flag, not the product id, says whether a purchase is held, because the id may be empty.
bool g_hasPendingPurchase = false;
// An empty taker means that no screen is ready to receive the answer.
GameUtil::PurchaseTaker g_purchaseTaker;
GameUtil::PurchaseFailTaker g_purchaseFailTaker;
GameUtil::RewardVideoTaker g_rewardVideoTaker;

std::string playerLevelText() { return std::to_string(GameData::sharedDirector()->userInfo.lv); }

std::string dungeonNumberText() { return std::to_string(GameData::sharedDirector()->dungeonNo); }

}  // namespace

// Lets one account answer through for each login request. It starts as true, so an answer that
// comes before any request is also passed on.
bool GameUtil::callLoginPlatform = true;

// The method is found by name in the activity, so the strings used in this file must match the
// names there.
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
// Empty on this platform, like the network check below, so calling them has no effect.
void GameUtil::authenticateLocalUser() {}
void GameUtil::startCheckNetwork(const std::string& /*host*/) {}

void GameUtil::callPlatformLogin() {
  // Set before the call, so that an answer arriving while it runs still gets past
  // callbackPlatformAccount.
  callLoginPlatform = true;
  androidCallFunc("signIn");
}

void GameUtil::callPlatformLogout() { androidCallFunc("signOut"); }

void GameUtil::callNaverLogin() {
  callLoginPlatform = true;
  androidCallFunc("callNaverLogin");
}

std::string GameUtil::getNaverAccount() {
  std::string id = androidCallStringFunc("getNaverAccount");
  // The id is logged only in redacted form; the caller gets it whole.
  engine::logDebug("GameUtil::getNaverAccount : %s", engine::redacted(id).c_str());
  return id;
}

std::string GameUtil::getFacebookAccount() {
  std::string id = androidCallStringFunc("getFacebookID");
  engine::logDebug("GameUtil::getFacebookAccount %s", engine::redacted(id).c_str());
  return id;
}

void GameUtil::facebookLogin() { androidCallFunc("facebookLogin"); }
void GameUtil::facebookLogout() { androidCallFunc("facebookLogout"); }

std::string GameUtil::getInAppProductId(int index) {
  // An index outside the catalogue gives an empty id rather than a read past the table.
  if (!isInAppIndex(index)) return "";
  return std::string(kProductPrefix) + kProductSuffixes[index];
}

std::string GameUtil::getInappPrice(int index) {
  if (!isInAppIndex(index)) return "";
  if (getLanguage() == Language_Korean) return _itemPrice[index];
  // The platform looks the price up by product id, so the index stays internal to the game.
  return androidCallStringFunc("getInappPrice", {getInAppProductId(index)});
}

// Only starts the purchase and returns nothing; success and failure come in through their own
// functions further down. The account number goes along with the product id.
void GameUtil::buyInapp(int index) {
  engine::logDebug("buyInapp !!!!, %d", index);
  if (!isInAppIndex(index)) return;
  std::string account = std::to_string(GameData::sharedDirector()->userInfo.getAccount());
  androidCallFunc("buyInApp", {getInAppProductId(index), account});
}

// True as soon as one of the four offers has no remaining days; false only if all of them still
// have some.
bool GameUtil::isSuggestEnable() {
  const UserInfo& user = GameData::sharedDirector()->userInfo;
  for (int offer = 0; offer < kPackageOfferCount; ++offer) {
    if (user.getPkgBuyEnableRemainDay(offer) <= 0) return true;
  }
  return false;
}

void GameUtil::showAchievement() { androidCallFunc("showAchievement"); }

bool GameUtil::canShowUnityAds() { return androidCallIntFunc("unityAdsCanShow") != 0; }
bool GameUtil::showUnityAds() { return androidCallIntFunc("unityAdsShow") != 0; }

bool GameUtil::installPgmCheck(const char* packageName) {
  // Null becomes an empty string, since a std::string can't be built from a null pointer.
  return androidCallIntFunc("installPgmCheck", {packageName ? packageName : ""}) != 0;
}

// The leading :: picks the free function; without it this method would call itself. Null is
// answered here and not passed on.
bool GameUtil::isWebAddress(const char* address) { return address && ::isWebAddress(address); }

void GameUtil::openWebView(const char* address) {
  // This check also turns away null, which could not become the string argument below.
  if (!isWebAddress(address)) {
    engine::logWarning("openWebView refused an address that is not http or https");
    return;
  }
  androidCallFunc("openWebView", {address});
}

void GameUtil::openURL(const char* address) {
  if (!isWebAddress(address)) {
    engine::logWarning("openURL refused an address that is not http or https");
    return;
  }
  androidCallFunc("openUrl", {address});
}

void GameUtil::platformPopup(const char* text) { androidCallFunc("alert", {text ? text : ""}); }

int GameUtil::getTimeOffset() { return androidCallIntFunc("getTimeOffset"); }

void GameUtil::makeLocalPush() {
  // The default of 0 means no push is made until the setting has been stored as something else.
  int pushAlarm = engine::UserDefault::getInstance()->getIntegerForKey(
      GameData::getDataKey(UserDefaultKey_PushAlarm), 0);
  if (pushAlarm == 0) return;
  // The text is handed over first, so it is in place when the push is made.
  setLocalPushMessage();
  androidCallFunc("makeLocalPush");
}

void GameUtil::setLocalPushMessage() {
  std::string message = TextManager::sharedDirector()->getText(TextKind_UI, kLocalPushTextId);
  engine::logDebug("push:%s", message.c_str());
  androidCallFunc("setLocalPushMessage", {message});
}

void GameUtil::removeLocalPush() { androidCallFunc("removeLocalPush"); }

std::string GameUtil::getPlatformAccount() {
  std::string id = androidCallStringFunc("getGPGSID");
  // Reading the account has a side effect: an id that is not empty resets the stored login refusal
  // to 0 and saves it at once. An empty id leaves the setting as it was.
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
  // Cleared before the scene is told, so that a login started from within callback_account can set
  // it again without losing it here.
  callLoginPlatform = false;
  if (CommonScene* scene = CommonLayer::getRunningScene()) scene->callback_account();
}

// Only the window that waits for it (the settings popup) takes the answer.
void GameUtil::callbackFacebookLoginResult(bool success) {
  CommonScene* scene = CommonLayer::getRunningScene();
  if (!scene) return;
  // The cast gives null for a layer that is not a waiter, and the answer is then ignored.
  if (auto* waiter = dynamic_cast<FacebookLoginWaiter*>(scene->getCurrentLayer())) {
    waiter->callback_facebookLogin(success);
  }
}

void GameUtil::successBuyInappForAndroid(const char* productId, const char* receipt) {
  // The store has taken the money: the purchase is kept until a screen that can
  // report it to the server takes it, never dropped.
  g_pendingPurchase = {productId ? productId : "", receipt ? receipt : ""};
  // Must be set before the delivery is tried, as deliverPendingPurchase does nothing without it.
  g_hasPendingPurchase = true;
  if (!deliverPendingPurchase()) {
    // Only the product id is logged, not the receipt.
    engine::logInfo("purchase of %s kept until the shop or title takes it",
                    g_pendingPurchase.productId.c_str());
  }
}

// True only if a purchase was handed to a taker. If either is missing nothing changes, so the call
// can be repeated later.
bool GameUtil::deliverPendingPurchase() {
  if (!g_hasPendingPurchase) return false;
  if (!g_purchaseTaker) return false;
  engine::logDebug("setBuyInappSuccess");
  // The purchase leaves the slot before the taker runs, so a taker that calls back into this
  // method does not get the same one twice.
  g_purchaseTaker(takePendingPurchase());
  return true;
}

// Setting a taker does not deliver a purchase that is already waiting; deliverPendingPurchase has
// to be called for that.
void GameUtil::setPurchaseTaker(PurchaseTaker taker) { g_purchaseTaker = std::move(taker); }
GameUtil::PurchaseTaker GameUtil::getPurchaseTaker() { return g_purchaseTaker; }

void GameUtil::setPurchaseFailTaker(PurchaseFailTaker taker) {
  g_purchaseFailTaker = std::move(taker);
}
GameUtil::PurchaseFailTaker GameUtil::getPurchaseFailTaker() { return g_purchaseFailTaker; }

// The platform's message may carry store details: it is not logged.
void GameUtil::failBuyInappForAndroid(const char* /*message*/) {
  // Unlike a success, a failure is not kept for later: without a taker it is only logged.
  if (g_purchaseFailTaker) {
    g_purchaseFailTaker();
  } else {
    engine::logInfo("a failed purchase arrived while no shop is open");
  }
}

bool GameUtil::hasPendingPurchase() { return g_hasPendingPurchase; }

// Does not check whether anything is held, so ask hasPendingPurchase first. The content is moved
// out, which makes the caller its only owner.
GameUtil::PendingPurchase GameUtil::takePendingPurchase() {
  g_hasPendingPurchase = false;
  return std::move(g_pendingPurchase);
}

// Replaces both callbacks at once. Either may be empty, and each is tested before it is called.
void GameUtil::setRewardVideoTaker(RewardVideoTaker taker) {
  g_rewardVideoTaker = std::move(taker);
}

void GameUtil::unityAdsCompleted(bool completed) {
  if (g_rewardVideoTaker.ended) g_rewardVideoTaker.ended(completed);
}

void GameUtil::unityAdsHide() {
  if (g_rewardVideoTaker.hidden) g_rewardVideoTaker.hidden();
}

void GameUtil::trackRetention(const char* name) { androidCallFunc("trackRetention", {name}); }

void GameUtil::trackPurchase() { androidCallFunc("trackPurchase"); }

void GameUtil::trackUseGem(int kind) {
  GameData* game = GameData::sharedDirector();
  // Kind 0 and unknown kinds send no event, but the remembered kind is reset below in every case.
  // Kind 1 at player level 12 sends "eUseGemType_Stamina" and "Lv_12".
  if (kind >= 1 && kind <= kLastUseGemKind) {
    androidCallFunc("trackGem", {kUseGemKindNames[kind], "Lv_" + playerLevelText()});
  }
  game->lastGemSpendKind = 0;
}

void GameUtil::trackEventRankUp() {
  // The two values are told apart by position alone: level then dungeon here, dungeon then level
  // for a cleared dungeon.
  androidCallFunc("trackEventTwoParam", {"Game", "RankUp", playerLevelText(), dungeonNumberText()});
}

void GameUtil::trackEventDungeonClear() {
  androidCallFunc("trackEventTwoParam",
                  {"Game", "DungeonClear", dungeonNumberText(), playerLevelText()});
}

std::string GameUtil::tutorialStepName(int step) {
  // Step 0 has a name here, although trackTutorial does not report it.
  if (step < 0 || step > kLastTutorialStep) return std::string();
  return kTutorialStepNames[step];
}

void GameUtil::trackTutorial(int step) {
  if (step < 1 || step > kLastTutorialStep) return;
  auto* store = engine::UserDefault::getInstance();
  // Each step has its own stored mark, so it is reported once per installation's saved data, even
  // after a restart.
  std::string reportedKey = "complete_track_tutorial_" + std::to_string(step);
  if (store->getIntegerForKey(reportedKey, 0) != 0) return;
  // The last step also records the end of the tutorial, and saves it before the event is sent.
  if (step == kLastTutorialStep && store->getIntegerForKey("tutorialEnd", 0) == 0) {
    store->setIntegerForKey("tutorialEnd", 1);
    store->flush();
  }
  androidCallFunc("trackTutorial", {kTutorialStepNames[step], playerLevelText()});
  // Marked only after sending: if the app stops in between, the step is reported again rather than
  // lost.
  store->setIntegerForKey(reportedKey, 1);
  store->flush();
}
