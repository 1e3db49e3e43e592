#include "framework/LanguageFont.h"

#include "core/GameConstants.h"

// core/Language.h repeats kLanguageCount and cannot be included beside the
// constants header, so its accessor is declared here.
int getLanguage();

const char* currentLanguageFont() {
  const int language = getLanguage();
  return kFontByLanguage[language >= 0 && language < kLanguageCount ? language : 0];
}
