/*
 * Fills the monster shown by a view either from the player's own record or from a table row with
 * given levels. Both setters finish their lookups before the first write, so a failed call leaves
 * the former monster whole.
 */
#include "basecamp/ShownMonster.h"

#include "basecamp/MonsterInfoFormat.h"
#include "core/MonsterManager.h"
#include "core/TableLookup.h"

bool ShownMonster::setOwned(int ownedSeq) {
  if (ownedSeq <= 0) return false;
  const UserMonster* owned = MonsterManager::sharedDirector()->getMonster(ownedSeq);
  // The record may name a monster without a table row; that counts as a failure too.
  const monData* ownedRow = owned ? findMonsterRow(owned->mon_id) : nullptr;
  if (!ownedRow) return false;
  seq = ownedSeq;
  row = ownedRow;
  level = owned->mon_lv;
  enchant = owned->enhance_lv;
  for (int slot = 0; slot < kSkillSlots; ++slot) skillLevels[slot] = owned->skills[slot].level;
  expMin = owned->mon_min_exp;
  expMax = owned->mon_max_exp;
  exp = owned->mon_exp;
  return true;
}

bool ShownMonster::setTableRow(int monId, int monLevel, int enchantLevel,
                               const int (&levels)[kSkillSlots]) {
  const monData* tableRow = monId > 0 ? findMonsterRow(monId) : nullptr;
  if (!tableRow) return false;
  // Seq 0 marks a monster nobody owns, and clearing the experience removes what an owned monster
  // shown before left behind.
  seq = 0;
  row = tableRow;
  level = monLevel;
  enchant = enchantLevel;
  for (int slot = 0; slot < kSkillSlots; ++slot) skillLevels[slot] = levels[slot];
  expMin = expMax = exp = 0;
  return true;
}

float ShownMonster::experiencePercent() const {
  return MonsterInfoFormat::experiencePercent(expMin, expMax, exp);
}
