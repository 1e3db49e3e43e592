#pragma once
// One monster the player owns, as the server reports it ("USR_MON",
// "INSERT_MONSTER", "UPDATE_MONSTER").
#include <json/forwards.h>

#include "core/MonsterReplyFields.h"
#include "core/SkillSlot.h"

struct UserMonster {
  static constexpr int kRuneSlotCount = 16;
  static constexpr int kSkillCount = MonsterReplyFields::kSkillCount;
  static constexpr int kResistCount = MonsterReplyFields::kResistCount;

  int seq = 0;
  int mon_id = 0;
  int mon_lv = 1;
  int mon_min_exp = 0;
  int mon_max_exp = 0;
  SkillSlot skills[kSkillCount];  // active 1, active 2, passive, leader
  int enhance_lv = 0;
  int mon_exp = 0;
  int fusion_mon_exp = 0;    // experience it gives as fusion material
  int fusion_mon_price = 0;  // gold a fusion with it costs
  int sell_mon_price = 0;
  bool rune_slot[kRuneSlotCount] = {};  // slot i is open
  int rune_equip[kRuneSlotCount] = {};  // seq of the rune in slot i, 0 = none
  int rune_atk = 0;                     // percent
  int rune_hp = 0;                      // percent
  int rune_spd = 0;
  int rune_crt = 0;
  int rune_ev = 0;
  int rune_resist[kResistCount] = {};  // mechanic, fire, water, light, dark
  int rune_add_atk = 0;
  int rune_add_hp = 0;
  bool del_yn = false;  // the monster no longer exists
  bool locked = false;  // only the locked-monster reply sets it

  // Reads every key of a reply row; a missing key or a member of the wrong kind
  // reads as 0 or false. The locked flag is not part of the row and stays.
  void set(const Json::Value& row);
};
