#pragma once
// Row lookups in the static tables by key: null when the table has no such row.
#include <map>

#include "core/DataSheet.h"

template <class Row>
const Row* findTableRow(const std::map<int, Row>& table, int key) {
  const auto row = table.find(key);
  return row == table.end() ? nullptr : &row->second;
}

inline const monData* findMonsterRow(int monId) {
  return findTableRow(DataSheet::getInstance()->m_monDataMap, monId);
}

inline const skillData* findSkillRow(int skillId) {
  return findTableRow(DataSheet::getInstance()->m_skillDataMap, skillId);
}

// The skill's full turn; `missing` when the skill is not in the table.
inline int findSkillTurnOr(int skillId, int missing) {
  const skillData* skill = findSkillRow(skillId);
  return skill ? skill->getTurn() : missing;
}

inline const MasteryData* findMasteryRow(int masteryId) {
  return findTableRow(DataSheet::getInstance()->m_masteryDataMap, masteryId);
}

// The price of the level after `level` in a price table; 0 when the table has no such row.
inline int priceAtNextLevel(const std::map<int, PriceData>& prices, int level) {
  const PriceData* row = findTableRow(prices, level + 1);
  return row ? row->price : 0;
}
