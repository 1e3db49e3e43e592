#pragma once
// The monster a monster view shows: an owned one (seq above 0) with its record's
// levels and experience, or a monster-table row with levels a caller gives (seq 0,
// no experience).
struct monData;

struct ShownMonster {
  static constexpr int kSkillSlots = 4;

  int seq = 0;
  const monData* row = nullptr;
  int level = 0;
  int enchant = 0;
  int skillLevels[kSkillSlots] = {};
  int expMin = 0;
  int expMax = 0;
  int exp = 0;

  // False, and nothing changes, when the seq is not above 0, nobody holds it or its
  // row is missing.
  bool setOwned(int ownedSeq);
  // False, and nothing changes, when the id is not above 0 or has no row.
  bool setTableRow(int monId, int monLevel, int enchantLevel, const int (&levels)[kSkillSlots]);
  // The share of the level's experience reached (see MonsterInfoFormat).
  float experiencePercent() const;
};
