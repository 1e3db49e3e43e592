#pragma once
// One member of the party taken into a dungeon or battle, with its running hit
// points and skill turns. Its fields are the leading fields of the battle stat block
// in the same order.
#include <json/forwards.h>

#include "core/SkillForce.h"
#include "core/SkillSlot.h"

struct EnterDungeonMonInfo {
  static constexpr int kResistCount = 5;       // mechanic, fire, water, light, dark
  static constexpr int kSkillCount = 4;        // active 1, active 2, passive, leader
  static constexpr int kActiveSkillCount = 2;  // the skills with turns
  static constexpr int kLeaderForceCount = 4;  // 0, 1 own leader; 2, 3 the friend's
  static constexpr int kNoPosition = 5;

  int seq = 0;
  int mon_id = 0;
  int mon_lv = 0;
  int enhance_lv = 0;
  int maxHp = 0;
  int hp = 0;
  int atk = 0;
  int spd = 0;
  int ct = 0;
  int eva = 0;
  int resist[kResistCount] = {};
  int hpBonus = 0;
  int atkBonus = 0;
  int spdBonus = 0;
  SkillSlot skills[kSkillCount];
  int skillTurn[kActiveSkillCount] = {1, 1};
  skillForce leaderForce[kLeaderForceCount];
  int partyPosition = kNoPosition;

  void Clear() { *this = EnterDungeonMonInfo(); }
  // The stats and skills of one element of the entry reply ("hp" is both the
  // maximum and the current HP); the turns, bonuses, forces and position stay.
  void set(const Json::Value& row);
};
