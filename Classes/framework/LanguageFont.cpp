#include "framework/LanguageFont.h"

#include "core/GameConstants.h"
#include "core/Language.h"

// getLanguage() only gives 0 to 4.
const char* currentLanguageFont() { return kFontByLanguage[getLanguage()]; }
