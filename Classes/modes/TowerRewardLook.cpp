/*
 * Chooses a picture and a line of text for a tower reward by its kind. Runes are handled here by
 * grade, while the other pictures are left to RewardIcon, with smaller card and part scales in the
 * list. Both functions use the same grade check, so a rune without a picture has no text either.
 */
#include "modes/TowerRewardLook.h"

#include <cstdio>

#include "core/DataSheet.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"
#include "engine/scene/Sprite.h"
#include "world/RewardIcon.h"

namespace TowerRewardLook {
namespace {

constexpr int kGoldText = 59;
constexpr int kGemText = 33;
constexpr int kSocialPointText = 141;
constexpr int kStaminaText = 143;
constexpr int kRuneText = 125;
constexpr int kFirstRuneGradeName = 27;  // naming texts 27 to 30, grades 1 to 4

bool knownRuneGrade(int grade) { return grade >= 1 && grade <= 4; }

std::string text(TextKind kind, int id) { return TextManager::sharedDirector()->getText(kind, id); }

std::string withAmount(const std::string& name, int value) {
  // A line longer than 255 bytes is cut short, not written past the buffer.
  char line[256];
  std::snprintf(line, sizeof line, "%s X %d", name.c_str(), value);
  return line;
}

}  // namespace

engine::Node* picture(int type, int item, int grade, Place place) {
  if (type == RewardIcon::Type_Rune) {
    // Checked before the file name is built, so no picture is asked for with a grade such as 0 or
    // 5.
    if (!knownRuneGrade(grade)) return nullptr;
    if (place == Place::Effect) return engine::Sprite::create("rune_img_mini_qustion.png");
    engine::Sprite* rune =
        engine::Sprite::create("rune_img_mini_" + std::to_string(grade) + ".png");
    rune->setScale(0.6f);
    return rune;
  }
  // The effect keeps the default scales; the list alone overrides two of them.
  RewardScales scales;
  if (place == Place::List) {
    scales.card = 0.5f;
    scales.part = 0.7f;
  }
  return RewardIcon::create(type, item, scales);
}

std::string listText(int type, int item, int value, int grade) {
  switch (type) {
    case RewardIcon::Type_Gold:
      return withAmount(text(TextKind_UI, kGoldText), value);
    case RewardIcon::Type_Gem:
      return withAmount(text(TextKind_UI, kGemText), value);
    case RewardIcon::Type_SocialPoint:
      return withAmount(text(TextKind_UI, kSocialPointText), value);
    case RewardIcon::Type_Stamina:
      // Stamina shows its text without the amount, unlike the kinds above.
      return text(TextKind_UI, kStaminaText);
    case RewardIcon::Type_Monster: {
      const monData* monster = findMonsterRow(item);
      return monster ? withAmount(text(TextKind_Naming, monster->mon_nm), value) : std::string();
    }
    case RewardIcon::Type_Part: {
      const PartData* part = findTableRow(DataSheet::getInstance()->m_partDataMap, item);
      return part ? withAmount(text(TextKind_Text, part->part_nm), value) : std::string();
    }
    case RewardIcon::Type_Rune:
      if (!knownRuneGrade(grade)) return {};
      // The four grade names have consecutive ids: grade 3 reads naming text 27 + 3 - 1 = 29.
      return text(TextKind_Naming, kFirstRuneGradeName + grade - 1) + " " +
             text(TextKind_UI, kRuneText);
    default:
      return {};
  }
}

}  // namespace TowerRewardLook
