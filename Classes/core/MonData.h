#pragma once
// One row of the monster table (DT_MON).
#include <string>
#include <vector>

#include <json/value.h>

constexpr int kElementCount = 5;       // resistances in element order: mechanic .. dark
constexpr int kMonsterSkillSlots = 4;  // first active, second active, passive, leader

struct monData {
  int mon_id = 0;
  int mon_nm = 0;
  int type = 0;
  int rare = 0;
  int cost = 0;
  int mon_cha = 0;
  int attribute = 0;
  int max_mon_lv = 0;
  int hp = 0;
  int atk = 0;
  int sp = 0;
  int ct = 0;
  int eva = 0;
  int resist[kElementCount] = {};
  int max_hp = 0;
  int max_atk = 0;
  int skill[kMonsterSkillSlots] = {};
  int evo_id = 0;
  int evo_gold = 0;
  int fusion_mon_exp = 0;
  int enchant_part[2] = {};
  int enchant_need = 0;
  int monScale = 0;  // the table's real scale times 100, cut toward zero
  int mon_desc = 0;
  std::string skeleton;
  std::string icon;  // "icon_" + skeleton
  std::vector<int> evoMonList;
  const monData* evoNextData = nullptr;
  const monData* evoPrevData = nullptr;

  // False when the row is malformed.
  bool set(const Json::Value& row);

  int getId() const { return mon_id; }
  std::string getName() const;
  int getSpecies() const { return type; }
  int getRare() const { return rare; }
  int getCost() const { return cost; }
  int getMonCha() const { return mon_cha; }
  int getAttribute() const { return attribute; }
  int getMaxLevel() const { return max_mon_lv; }
  int getHp() const { return hp; }
  int getAtk() const { return atk; }
  int getSp() const { return sp; }
  int getCt() const { return ct; }
  int getEva() const { return eva; }
  int getMaxHp() const { return max_hp; }
  int getMaxAtk() const { return max_atk; }
  // Out-of-range indices give 0.
  int getResist(int i) const;
  int getSkill(int i) const;
  int getEvoID() const { return evo_id; }
  int getEvoGold() const { return evo_gold; }
  int getEnchantPart(int i) const;
  int getEnchantNeed() const { return enchant_need; }
  double getMonScale() const { return monScale * 0.01; }
  std::string getMonDesc() const;
};
