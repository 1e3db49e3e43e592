#pragma once
// The lines the monster summary popup and the monster detail page share: the
// attribute badge, the level line, the experience bar's fill, the "(+n)" bonuses and
// the captioned character and species texts.
#include <string>

namespace MonsterInfoFormat {

// "attribute_mechanic.png" ... "attribute_dark.png" for attributes 1 to 5; empty
// for any other.
std::string attributeBadge(int attribute);
// `prefix`, the level, "(", UI text 72, a blank, the maximum level, ")".
std::string levelLine(const char* prefix, int level, int maxLevel);
// The share of the level's experience reached, 0 to 100: full when the bounds are
// empty or passed, none below the minimum.
float experiencePercent(int minimum, int maximum, int experience);
// "(+bonus)" for a bonus above 0, else nothing.
std::string bonusText(int bonus);
// UI text `caption`, " : " and the value.
std::string captioned(int caption, const char* value);

}  // namespace MonsterInfoFormat
