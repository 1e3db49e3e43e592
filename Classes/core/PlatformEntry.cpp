/*
 * Carries calls from the host activity into the game: lifecycle calls go to the director and the
 * application, while tokens, purchases, logins and ad results go to GameData, UserDefault or
 * GameUtil. nativeInit has to come first, since it creates the view and the application that the
 * frame and lifecycle calls work on.
 */
#include "core/PlatformEntry.h"

#include <algorithm>
#include <cctype>

#include "core/GameApplication.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/UserDefaultKey.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/storage/UserDefault.h"

namespace PlatformEntry {
namespace {
// Lives until the process ends, as on a device: never destroyed, so its
// destructor cannot run after the stores it would log through.
GameApplication* g_application = nullptr;

// Shared by gpgsLogin and gpgsLoginUserReject, so the flag is cleared and read under the same key.
std::string gpgsRejectKey() { return GameData::getDataKey(UserDefaultKey_GpgsLoginUserReject); }
}  // namespace

void nativeInit(int width, int height) {
  auto* director = engine::Director::getInstance();
  // An existing view means the game is already running and only its drawing context was recreated.
  // Going on would create and run a second application.
  if (director->getOpenGLView()) {
    director->recoverGraphicsContext();
    return;
  }
  auto* view = engine::GLView::create(static_cast<float>(width), static_cast<float>(height));
  // The view is set before the application runs, and its presence is what a later call tests
  // above.
  director->setOpenGLView(view);
  g_application = new GameApplication();
  g_application->run();
}

void renderFrame() {
  auto* director = engine::Director::getInstance();
  // Passes the nominal interval, not measured time, so a late frame does not get a longer step.
  director->mainLoop(static_cast<float>(director->getAnimationInterval()));
}

void pause() {
  // Null until the first nativeInit, so an earlier pause does nothing; resume has the same guard.
  if (g_application) g_application->enterBackground();
}

void resume() {
  if (g_application) g_application->enterForeground();
}

void setDeviceToken(const std::string& token) {
  GameData::sharedDirector()->deviceToken = token;
  engine::logDebug("get devicetoken : %s", engine::redacted(token).c_str());
}

void setDeepLinkSerial(const std::string& serial) {
  // The serial comes from a link anyone can craft, and goes to the server as it stands.
  if (!isDeepLinkSerial(serial)) {
    // Returns without touching the stored serial, and the message states the rule without printing
    // the refused text.
    engine::logWarning("deep-link serial refused: not 1 to %zu letters, digits, '-' or '_'",
                       kDeepLinkSerialMaxLength);
    return;
  }
  GameData::sharedDirector()->deepLinkSerial = serial;
  engine::logDebug("get deepLinkSerial : %s", engine::redacted(serial).c_str());
}

// Lengths 1 to 64 pass, while empty and 65 fail. The cast matters because isalnum is undefined for
// negative values, which a plain char may hold for bytes above 127.
bool isDeepLinkSerial(const std::string& serial) {
  if (serial.empty() || serial.size() > kDeepLinkSerialMaxLength) return false;
  return std::all_of(serial.begin(), serial.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
}

void successBuyInapp(const std::string& productId, const std::string& receipt) {
  GameUtil::successBuyInappForAndroid(productId.c_str(), receipt.c_str());
}

void failBuyInapp(const std::string& message) { GameUtil::failBuyInappForAndroid(message.c_str()); }

void facebookLoginResult(bool success) { GameUtil::callbackFacebookLoginResult(success); }

void gpgsLogin() {
  auto* store = engine::UserDefault::getInstance();
  // The refusal is cleared and flushed before the callback, so anything asking gpgsLoginUserReject
  // from then on gets false.
  store->setIntegerForKey(gpgsRejectKey(), 0);
  store->flush();
  GameUtil::callbackPlatformAccount();
}

void naverLogin(int success) {
  engine::logDebug("isSuccess : %d", success);
  GameUtil::callbackPlatformAccount();
}

void unityAdsCompleted(bool completed) {
  engine::logDebug("Java_com_zund_trovask_global_Trovask_nativeCallbackUnityAdsCompleted : %d",
                   completed ? 1 : 0);
  GameUtil::unityAdsCompleted(completed);
}

void unityAdsHide() {
  engine::logDebug("Java_com_zund_trovask_global_Trovask_nativeCallbackUnityAdsHide");
  GameUtil::unityAdsHide();
}

bool gpgsLoginUserReject() {
  engine::logDebug("Java_com_zund_trovask_global_Trovask_nativeGetGpgsLoginUserReject");
  // A key that was never written reads as the default 0, so the player counts as not having
  // refused.
  return engine::UserDefault::getInstance()->getIntegerForKey(gpgsRejectKey(), 0) != 0;
}

}  // namespace PlatformEntry
