#pragma once
// The summary of an opponent's monster as the arena, guild-match, raid and tower
// replies give it; the battle builds the opponent's fighters from it.
#include <string>

#include <json/forwards.h>

#include "core/SkillSlot.h"

struct CustomMonsterData {
  static constexpr int kResistCount = 5;  // mechanic, fire, water, light, dark
  static constexpr int kSkillCount = 4;   // active 1, active 2, passive, leader

  int monID = 0;
  int level = 0;
  int hp = 0;
  int atk = 0;
  int spd = 0;
  int eva = 0;
  int ct = 0;
  int enhanceLv = 0;
  int resist[kResistCount] = {};
  SkillSlot skills[kSkillCount];
  std::string hashVal;  // handed back with the battle result

  // A fresh block from one opponent stat object of a reply; "enhance_lv" only when
  // asked (the arena and guild records read it, the tower and raid records do not).
  // "mon_role", the slot it goes to, is the caller's.
  void set(const Json::Value& stat, bool withEnhanceLv);

  // Zeroes the numbers; the hash text stays, as a reader replaces the whole block.
  void Clear() {
    const std::string keptHash = hashVal;
    *this = CustomMonsterData();
    hashVal = keptHash;
  }

  int getMonID() const { return monID; }
  int getLevel() const { return level; }
  int getHp() const { return hp; }
  int getAtk() const { return atk; }
  int getSpd() const { return spd; }
  int getEva() const { return eva; }
  int getCt() const { return ct; }
  // 0 outside 0 to 4.
  int getResist(int i) const { return i >= 0 && i < kResistCount ? resist[i] : 0; }
  // {0, 0} outside 0 to 3.
  SkillSlot getSkill(int i) const { return i >= 0 && i < kSkillCount ? skills[i] : SkillSlot(); }
};
