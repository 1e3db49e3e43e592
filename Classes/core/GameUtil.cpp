// GameUtil's text, time and data utilities.
#include "core/GameUtil.h"

#include <utf8.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/Language.h"
#include "core/MonsterManager.h"
#include "core/SharedWindow.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "core/UserDefaultKey.h"
#include "framework/DataLoadingIndicate.h"
#include "framework/PopupManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace {

// Indexed by the language number. Entry 0 is empty, and getFileName2MultiLanguage() returns the
// plain name for 0 and for numbers past the end.
const char* const kPictureSuffixes[] = {"", "_en", "_jp", "_ch", "_cz"};
const char* const kPictureExtension = ".png";
const char* const kProgramVersion = "1.0.5";
const char* const kZeroProgramVersion = "0.0.0";
// One pass can leave new matches behind: replacing "aa" by "a" turns "aaaa" into "aa", and only
// the second pass gives "a". The fixed count also ends the work when the new text contains the old
// one.
constexpr int kReplacePasses = 5;

// Keys written by the account clear, in the order it writes them.
const int kAccountFlagKeys[] = {
    UserDefaultKey_ElementInvisible,  UserDefaultKey_TutorialStep,
    UserDefaultKey_TutorialBag,       UserDefaultKey_TutorialEvolution,
    UserDefaultKey_TutorialRune,      UserDefaultKey_TutorialArenaFirst,
    UserDefaultKey_TutorialArenaOpen, UserDefaultKey_TutorialRaidOpen,
    UserDefaultKey_TutorialTowerOpen, UserDefaultKey_RetryNetworkMessage};
const int kAccountTextKeys[] = {UserDefaultKey_RetryNetworkData,
                                UserDefaultKey_CoinShopBeforeGoods};
const int kAccountToggleKeys[] = {
    UserDefaultKey_DailyBookMonsterID, UserDefaultKey_DailyBookMonsterWatch,
    UserDefaultKey_BattleSpeedUp,      UserDefaultKey_BattleAutoOn,
    UserDefaultKey_DungeonAutoOn,      UserDefaultKey_NoticeNew};

// Spelled out because isalnum() follows the locale, and urlEncode() needs the same answer
// everywhere.
bool isAsciiLetterOrDigit(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The -1 lets hexToChar() tell a wrong character from the digit 0.
int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool inRange(char16_t unit, char16_t first, char16_t last) { return unit >= first && unit <= last; }

// Tests single UTF-16 units. Characters beyond U+FFFF, such as most emoji, arrive as surrogates
// from 0xD800 to 0xDFFF, which lie in no range here or in the lenient list, so both modes refuse
// them.
bool isAlwaysAllowed(char16_t u) {
  return inRange(u, 0xAC00, 0xD7AF) || inRange(u, u'0', u'9') || inRange(u, u'a', u'z') ||
         inRange(u, u'A', u'Z') || inRange(u, 0x3040, 0x30FF) || inRange(u, 0x3400, 0x3DBF) ||
         inRange(u, 0x4E00, 0x9FAF) || inRange(u, 0xF900, 0xFAFF);
}

// The blank, ASCII punctuation and the Hangul compatibility jamo.
bool isAllowedWhenLenient(char16_t u) {
  return inRange(u, 0x0020, 0x002F) || inRange(u, 0x003A, 0x0040) || inRange(u, 0x005B, 0x0060) ||
         inRange(u, 0x007B, 0x007E) || inRange(u, 0x3130, 0x318F);
}

// Returns a pointer into a ring shared by all callers and kept without a lock, so calls must stay
// on one thread. Text that has to last longer must be copied.
const char* intoNextSlot(std::string text) {
  std::string& slot = GameUtil::currentString[GameUtil::currentIndex];
  GameUtil::currentIndex = (GameUtil::currentIndex + 1) % GameUtil::kStringSlotCount;
  slot = std::move(text);
  return slot.c_str();
}

void writeIntegers(engine::UserDefault* store, const int* keys, size_t count, int value) {
  for (size_t i = 0; i < count; ++i) store->setIntegerForKey(GameData::getDataKey(keys[i]), value);
}

}  // namespace

// This and Revision stay empty until init() has run.
std::string GameUtil::WritablePath;
std::string GameUtil::Revision;
const char* const GameUtil::BasePort = "31000";
std::string GameUtil::currentString[GameUtil::kStringSlotCount];
int GameUtil::currentIndex = 0;
int GameUtil::createCnt = 0;

void GameUtil::init() {
  currentIndex = 0;
  for (auto& slot : currentString) slot.clear();
  auto* files = engine::FileUtils::getInstance();
  WritablePath = files->getWritablePath();
  engine::logDebug("WritablePath %s", WritablePath.c_str());
  if (!files->readFile("revision", Revision)) Revision = "revisionReadFailed";
  std::replace(Revision.begin(), Revision.end(), '\n', ' ');
  engine::logDebug("Revision %s", Revision.c_str());
}

std::string GameUtil::getWritablePath() { return WritablePath; }

const char* GameUtil::getFileName2MultiLanguage(const char* name) {
  std::string picture = name ? name : "";
  int language = getLanguage();
  if (language <= 0 || language >= static_cast<int>(std::size(kPictureSuffixes))) {
    return intoNextSlot(picture);
  }
  const char* suffix = kPictureSuffixes[language];
  // The suffix goes before the first ".png": in language 1, "title.png" becomes "title_en.png". A
  // name without that extension gets the suffix at its end, with no check that such a file exists.
  size_t extension = picture.find(kPictureExtension);
  if (extension == std::string::npos) return intoNextSlot(picture + suffix);

  std::string localized = picture;
  localized.insert(extension, suffix);
  std::string bytes;
  // Reads the whole file just to learn whether it exists; an empty one counts as absent and the
  // plain picture is used.
  bool packaged = engine::FileUtils::getInstance()->readFile(localized, bytes) && !bytes.empty();
  return intoNextSlot(packaged ? localized : picture);
}

std::string GameUtil::getPgmVer() {
  return GameData::sharedDirector()->reportZeroVersion ? kZeroProgramVersion : kProgramVersion;
}

// Works byte by byte, so a multi-byte UTF-8 letter becomes several escapes. The dot is escaped too
// and the hex digits are lower case: "a b." gives "a%20b%2e". The reserve covers the worst case of
// three characters per byte.
std::string GameUtil::urlEncode(const std::string& text) {
  std::string encoded;
  encoded.reserve(text.size() * 3);
  for (unsigned char c : text) {
    if (isAsciiLetterOrDigit(c) || c == '-' || c == '_' || c == '~') {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += charToHex(c);
    }
  }
  return encoded;
}

std::string GameUtil::urlDecode(const std::string& text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text, so "%4" at the end is copied as it stands. Two
    // characters that aren't hex digits still count as an escape and give a zero byte. A '+' isn't
    // turned into a blank.
    if (text[i] == '%' && i + 2 < text.size()) {
      decoded += static_cast<char>(hexToChar(text[i + 1], text[i + 2]));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

std::string GameUtil::charToHex(unsigned char byte) {
  static const char kDigits[] = "0123456789abcdef";
  return {kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

// '4' and '1' give 4 * 16 + 1 = 65, the letter A. A result of 0 may mean "00" or a wrong digit.
unsigned char GameUtil::hexToChar(char high, char low) {
  int h = hexDigitValue(high);
  int l = hexDigitValue(low);
  if (h < 0 || l < 0) return 0;
  return static_cast<unsigned char>(h * 16 + l);
}

std::string GameUtil::base64_encode(const unsigned char* bytes, unsigned int length) {
  static const char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  if (!bytes) return out;
  out.reserve((length + 2) / 3 * 4);
  unsigned int i = 0;
  // Written as i + 2 < length because length - 2 would wrap around for a length of 0 or 1.
  for (; i + 2 < length; i += 3) {
    uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    out += kAlphabet[(group >> 6) & 63];
    out += kAlphabet[group & 63];
  }
  // One byte left over gives two letters and "==", two give three letters and "=": "M" becomes
  // "TQ==", "Ma" becomes "TWE=".
  if (i < length) {
    uint32_t group = bytes[i] << 16;
    if (i + 1 < length) group |= bytes[i + 1] << 8;
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    out += i + 1 < length ? kAlphabet[(group >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// The leading one bits of a lead byte give the length: 0xE3 is 11100011, so 3. A continuation byte
// gives 1, and the result is never 0, so getUTF8LetterCount() always moves on.
int GameUtil::getUTF8ByteSize(unsigned char firstByte) {
  int leadingOnes = 0;
  for (unsigned char mask = 0x80; mask != 0 && (firstByte & mask); mask >>= 1) ++leadingOnes;
  return leadingOnes == 0 ? 1 : leadingOnes;
}

int GameUtil::getUTF8LetterCount(const std::string& text) {
  int letters = 0;
  for (size_t i = 0; i < text.size(); i += getUTF8ByteSize(static_cast<unsigned char>(text[i]))) {
    ++letters;
  }
  return letters;
}

bool GameUtil::inputTextCheck(std::string& text, bool strict) {
  // Must come first: the unchecked conversion below does no bounds checks and could read past the
  // end of a broken sequence.
  if (!utf8::is_valid(text.begin(), text.end())) return false;
  std::u16string units;
  utf8::unchecked::utf8to16(text.begin(), text.end(), std::back_inserter(units));
  for (char16_t unit : units) {
    if (!isAlwaysAllowed(unit) && (strict || !isAllowedWhenLenient(unit))) return false;
  }
  // Strict mode has already refused blanks, so this matters to lenient text only. It comes before
  // the word search so that blanks inside a listed word don't hide it. The caller's text stays
  // changed even if a word is then found.
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  for (const std::string& word : DataSheet::getInstance()->m_badWordSet) {
    if (text.find(word) != std::string::npos) return false;
  }
  return true;
}

// Empty pieces are kept, so n separators give n + 1 pieces: "a,,b," split at the comma gives "a",
// "", "b", "". An empty text gives one empty piece.
std::vector<std::string> GameUtil::split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string::npos;
       at = text.find(separator, start)) {
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

void GameUtil::replaceString(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  for (int pass = 0; pass < kReplacePasses; ++pass) {
    for (size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
      text.replace(at, from.size(), to);
    }
  }
}

std::string GameUtil::int2string(int value) { return std::to_string(value); }

unsigned int GameUtil::getTickCount() {
  double now = engine::Clock::getInstance()->now();
  // Goes through 64 bits because converting a double too large for unsigned int is undefined. The
  // second cast then wraps at 2^32 ms, about 49.7 days, so compare ticks by unsigned subtraction.
  return static_cast<unsigned int>(static_cast<uint64_t>(now * 1000.0));
}

// Not limited to a day: 90000 seconds give 25.
int GameUtil::getHour(int seconds) { return seconds < 0 ? 0 : seconds / 3600; }

int GameUtil::getMinute(int seconds) {
  // For 7384 seconds, 2 hours take 7200 and the other 184 give 3 minutes.
  return seconds < 0 ? 0 : (seconds - getHour(seconds) * 3600) / 60;
}

float GameUtil::getFastGameSpeed() {
  return static_cast<float>(GameData::sharedDirector()->battleSpeedFactor) * 2.0f;
}

// XOR undoes itself, so the same call with the same key restores the bytes. The key repeats
// without its terminator: "ab" over three bytes applies a, b, a.
void GameUtil::xorEncryption(char* buffer, int length, const char* key) {
  if (!buffer || !key || key[0] == '\0') return;
  // A running key position rather than i % k: tables run to megabytes.
  const char* letter = key;
  for (int i = 0; i < length; ++i) {
    buffer[i] = static_cast<char>(buffer[i] ^ *letter);
    if (*++letter == '\0') letter = key;
  }
}

void GameUtil::gameLoadingDataClear() {
  MonsterManager::sharedDirector()->Clear();
  GameData::sharedDirector()->Clear();
  DataSheet::getInstance()->Clear();
  TextManager::sharedDirector()->Clear();
  SoundManager::getInstance()->unLoadSoundEffect();
  destroySharedWindows();
}

void GameUtil::gameUserDataClear() {
  auto* store = engine::UserDefault::getInstance();
  store->setIntegerForKey(GameData::getDataKey(UserDefaultKey_AccountID), 0);
  GameData::setAccountPassword("");
  GameData::sharedDirector()->setTutorialStep(0);
  writeIntegers(store, kAccountFlagKeys, std::size(kAccountFlagKeys), 0);
  // These keys hold text, so they are kept apart from the integer lists.
  for (int key : kAccountTextKeys) store->setStringForKey(GameData::getDataKey(key), "");
  writeIntegers(store, kAccountToggleKeys, std::size(kAccountToggleKeys), 0);
  store->flush();
}

void GameUtil::gameDownLoadDataClear() {
  auto* store = engine::UserDefault::getInstance();
  // Relies on the order of the key enum: a version key must lie between these two to be reset, and
  // any other key placed there would be set to -1 as well.
  for (int key = UserDefaultKey_VerInfoMon; key <= UserDefaultKey_VerInfoResourceHash; ++key) {
    store->setIntegerForKey(GameData::getDataKey(key), -1);
  }
  store->flush();
}

bool GameUtil::keyBackClickedEnable(const engine::Layer* layer) {
  if (DataLoadingIndicate::getInstance()->getDataLoading()) return false;
  if (!PopupManager::sharedDirector()->isPopupEmpty()) return false;
  // Without a layer the two checks above decide alone; this must stay before the layer is used.
  if (!layer) return true;
  return layer->isTouchEnabled() && layer->isVisible();
}
