#pragma once
// What the monster summary popup and the monster detail page share: the attribute
// badge, the level line, the experience bar's fill, the "(+n)" bonuses, the captioned
// character and species texts and the skill icons.
#include <string>

#include "engine/base/Types.h"

struct monData;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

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
// The row's character and species under their captions, at `fontSize` and shrunk to
// at most `maxWidth`.
void showCaptions(engine::Label* character, engine::Label* species, const monData& row,
                  float fontSize, float maxWidth);

// The framed icon of `skillId` tagged with `level` and carrying its skill row, at
// `scale` and `at`; null for a skill the table does not know.
engine::Sprite* skillIcon(int skillId, int level, float scale, const engine::Vec2& at);

}  // namespace MonsterInfoFormat
