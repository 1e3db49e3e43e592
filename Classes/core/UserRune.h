#pragma once
// One rune of the player, kept by seq.
#include <json/forwards.h>

struct UserRune {
  static constexpr int kOptionCount = 4;

  int seq = 0;
  int rune_id = 0;
  int rune_grade = 0;
  int rune_tile = 0;                 // shape kind
  int opt[kOptionCount] = {};        // "opt_1" .. "opt_4", 0 = none
  double optVal[kOptionCount] = {};  // "opt_1_val" .. "opt_4_val"
  int equip_yn = 0;                  // 1 = fitted to a monster
  int del_yn = 0;                    // 1 = gone
  int sell_price = 0;
  int unequip_price = 0;

  // Every field from a reply row; missing keys read as 0.
  void set(const Json::Value& row);
};
