#pragma once
// One skill of a monster: its skill-table id and its level (0, 0 = none).
struct SkillSlot {
  int id = 0;
  int level = 0;

  bool operator==(const SkillSlot& other) const { return id == other.id && level == other.level; }
};
