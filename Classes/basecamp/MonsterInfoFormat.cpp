/*
 * Turns table values and server numbers into the texts, file names and icons that the monster
 * pages show. The functions keep no state between calls: they work from their arguments, the text
 * manager and the tables, and showCaptions writes straight into the caller's labels.
 */
#include "basecamp/MonsterInfoFormat.h"

#include "core/GameUtil.h"
#include "core/MonData.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace MonsterInfoFormat {
namespace {

constexpr int kMaximumText = 72;
constexpr int kCharacterCaption = 70;
constexpr int kSpeciesCaption = 66;

}  // namespace

std::string attributeBadge(int attribute) {
  static const char* const kBadges[] = {"attribute_mechanic.png", "attribute_fire.png",
                                        "attribute_water.png", "attribute_light.png",
                                        "attribute_dark.png"};
  if (attribute < 1 || attribute > 5) return std::string();
  return kBadges[attribute - 1];
}

std::string levelLine(const char* prefix, int level, int maxLevel) {
  return std::string(prefix) + std::to_string(level) + "(" +
         TextManager::sharedDirector()->getText(TextKind_UI, kMaximumText) + " " +
         std::to_string(maxLevel) + ")";
}

float experiencePercent(int minimum, int maximum, int experience) {
  // In 64 bits: the server's numbers are not bounded.
  const long long span = static_cast<long long>(maximum) - minimum;
  const long long gained = static_cast<long long>(experience) - minimum;
  // With bounds 100 and 300 an experience of 150 gives 50 * 100 / 200, so 25; the division drops
  // fractions. Testing the span first keeps the divisor above 0 and makes empty bounds count as
  // full even for experience below the minimum.
  if (span < gained || span < 1) return 100.0f;
  if (gained < 0) return 0.0f;
  return static_cast<float>(gained * 100 / span);
}

std::string bonusText(int bonus) {
  return bonus > 0 ? "(+" + std::to_string(bonus) + ")" : std::string();
}

std::string captioned(int caption, const char* value) {
  return std::string(TextManager::sharedDirector()->getText(TextKind_UI, caption)) + " : " +
         (value ? value : "");
}

void showCaptions(engine::Label* character, engine::Label* species, const monData& row,
                  float fontSize, float maxWidth) {
  TextManager* texts = TextManager::sharedDirector();
  character->setString(captioned(kCharacterCaption, texts->getMonsterTypeText(row.getMonCha())));
  species->setString(captioned(kSpeciesCaption, texts->getMonsterSpeciesText(row.getSpecies())));
  for (engine::Label* caption : {character, species}) {
    // The font size goes first, since it changes the width that the scaling has to fit.
    caption->setFontSize(fontSize);
    GameUtil::setScale2Width(caption, maxWidth);
  }
}

engine::Sprite* skillIcon(int skillId, int level, float scale, const engine::Vec2& at) {
  const skillData* skill = findSkillRow(skillId);
  if (!skill) return nullptr;
  engine::Sprite* icon = GameUtil::getSkillIconWithFrame(skillId);
  icon->setScale(scale);
  icon->setPosition(at);
  // Tag and user data let a touch handler open the skill's popup without another table lookup. The
  // cast only satisfies setUserData; touchSkill takes the row back as const.
  icon->setTag(level);
  icon->setUserData(const_cast<skillData*>(skill));
  return icon;
}

}  // namespace MonsterInfoFormat
