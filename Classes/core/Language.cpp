/*
 * Works out the player's language index and keeps it in UserDefault under a key from
 * GameData::getDataKey. getLanguage returns a stored index if it is in range; otherwise it maps
 * the device's code through languageForDevice and stores the result, so later calls need not ask
 * the device.
 */
#include "core/Language.h"

#include <cctype>

#include "core/GameData.h"
#include "core/UserDefaultKey.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace {

std::string lowerCase(std::string text) {
  // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string languageKey() { return GameData::getDataKey(UserDefaultKey_Language); }

}  // namespace

int languageForDevice(const std::string& code) {
  // "zh_TW" splits into "zh" and "tw"; without a separator the whole code is the language and the
  // region stays empty.
  size_t regionStart = code.find_first_of("_-");
  std::string language = lowerCase(code.substr(0, regionStart));
  std::string region =
      regionStart == std::string::npos ? "" : lowerCase(code.substr(regionStart + 1));
  if (language == "ko") return Language_Korean;
  if (language == "ja") return Language_Japanese;
  if (language == "zh") {
    if (region.empty() || region == "cn") return Language_SimplifiedChinese;
    if (region == "tw" || region == "hk") return Language_TraditionalChinese;
  }
  return Language_English;
}

const char* languageCode(int language) {
  // The order must follow LanguageIndex, because the index selects the code directly.
  static const char* const kCodes[kLanguageCount] = {"ko", "en", "jp", "ch", "cz"};
  return language >= 0 && language < kLanguageCount ? kCodes[language] : kCodes[0];
}

int getLanguage() {
  auto* store = engine::UserDefault::getInstance();
  // The default of -1 is out of range, so a missing key takes the same path as a bad value.
  int stored = store->getIntegerForKey(languageKey(), -1);
  if (stored >= 0 && stored < kLanguageCount) return stored;
  // Written only when it changes: texts ask for the language at every call.
  stored = languageForDevice(engine::FileUtils::getInstance()->getDeviceLanguage());
  store->setIntegerForKey(languageKey(), stored);
  store->flush();
  return stored;
}

void setLanguage(int language) {
  auto* store = engine::UserDefault::getInstance();
  store->setIntegerForKey(languageKey(), language >= kLanguageCount ? 0 : language);
  store->flush();
}
