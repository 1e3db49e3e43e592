#pragma once
// Static helpers shared by every screen.
#include <string>
#include <vector>

class GameUtil {
 public:
  // ---------------------------------------------------------------------------
  // Java bridge: a public method of the activity, called by name. Every call site
  // passes its whole argument list, so an empty text never changes the signature.
  static void androidCallFunc(const char* method, const std::vector<std::string>& args = {});
  // 0 when the activity has no such method.
  static int androidCallIntFunc(const char* method, const std::vector<std::string>& args = {});
  // The empty text when the activity has no such method or answers null.
  static std::string androidCallStringFunc(const char* method,
                                           const std::vector<std::string>& args = {});
  static void androidCallFuncParamInt(const char* method, int value);

  // ---------------------------------------------------------------------------
  // Platform services and the platform's answers.
  static bool callLoginPlatform;  // a login answer is awaited; true at launch

  static void keepScreenOn(bool on);
  static void makeLocalPush();
  static void setLocalPushMessage();
  static void removeLocalPush();
  // The Google Play Games player id; empty when not signed in.
  static std::string getPlatformAccount();
  static void callbackPlatformAccount();
  static void callbackFacebookLoginResult(bool success);

  // A purchase that succeeded while no screen could take it; kept until the shop or
  // the title scene takes it with takePendingPurchase().
  struct PendingPurchase {
    std::string productId;
    std::string receipt;
  };
  static void successBuyInappForAndroid(const char* productId, const char* receipt);
  static void failBuyInappForAndroid(const char* message);
  static bool hasPendingPurchase();
  static PendingPurchase takePendingPurchase();

  static void unityAdsCompleted(bool completed);
  static void unityAdsHide();

  static void trackRetention(const char* name);
  static void trackTutorial(int step);
};
