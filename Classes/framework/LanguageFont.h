#pragma once
// The font file of the player's current language, for every label a screen makes.
const char* currentLanguageFont();
