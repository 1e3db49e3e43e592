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

  // ---------------------------------------------------------------------------
  // Text, time and data utilities (GameUtil.cpp).
  static std::string WritablePath;  // ends in '/'; noted by init()
  static std::string Revision;      // the packaged "revision" text, line feeds as blanks
  static const char* const BasePort;  // port of the game server's built-in address
  // Slots handed out by the functions that return C strings; a result stays
  // valid for nine more such calls.
  static constexpr int kStringSlotCount = 10;
  static std::string currentString[kStringSlotCount];
  static int currentIndex;
  static int createCnt;  // the title scene zeroes it when it enters the stage

  static void init();
  static std::string getWritablePath();
  // The picture of `name` for the current language, when one is packaged.
  static const char* getFileName2MultiLanguage(const char* name);
  static std::string getPgmVer();

  static std::string urlEncode(const std::string& text);
  // A '%' without two characters after it is kept as it is.
  static std::string urlDecode(const std::string& text);
  static std::string charToHex(unsigned char byte);
  // The byte of two hexadecimal digits; 0 when either is not one.
  static unsigned char hexToChar(char high, char low);
  static std::string base64_encode(const unsigned char* bytes, unsigned int length);

  static int getUTF8ByteSize(unsigned char firstByte);
  static int getUTF8LetterCount(const std::string& text);
  // Whether an entered name or chat text may be used; removes its blanks.
  // Invalid UTF-8 is refused.
  static bool inputTextCheck(std::string& text, bool strict);

  static std::vector<std::string> split(const std::string& text, char separator);
  static void replaceString(std::string& text, const std::string& from, const std::string& to);
  static std::string int2string(int value);

  // The time of day in milliseconds; wraps.
  static unsigned int getTickCount();
  static int getHour(int seconds);
  static int getMinute(int seconds);
  static float getFastGameSpeed();

  // Scrambles or unscrambles in place; a null or empty key leaves the bytes alone.
  static void xorEncryption(char* buffer, int length, const char* key);

  // Forgets the tables, texts, game state and shared windows before the title reads
  // everything again.
  static void gameLoadingDataClear();
  // Forgets the device's account and its progress flags.
  static void gameUserDataClear();
  // Marks every downloaded file as missing so that the title fetches it again.
  static void gameDownLoadDataClear();
};
