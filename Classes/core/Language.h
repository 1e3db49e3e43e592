#pragma once
// The player's language, a stored setting derived from the device language the
// first time it is asked for.
#include <string>

enum LanguageIndex {
  Language_Korean = 0,
  Language_English = 1,
  Language_Japanese = 2,
  Language_SimplifiedChinese = 3,
  Language_TraditionalChinese = 4,
};
constexpr int kLanguageCount = 5;

// 0 to 4; a missing or out-of-range stored value is first replaced by the
// device's language.
int getLanguage();
// Values above 4 are stored as 0; negative values as they are (the next
// getLanguage() then asks the device).
void setLanguage(int language);
// The index for a platform language code such as "ko", "zh_TW" or "zh-CN".
int languageForDevice(const std::string& code);
// "ko", "en", "jp", "ch" or "cz": the code of a language index in the server's
// addresses; "ko" for an index outside 0 to 4.
const char* languageCode(int language);
