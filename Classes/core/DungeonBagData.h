#pragma once
// Another player's bag found in the entered dungeon (reply "BAG").
#include <string>

#include <json/forwards.h>

struct DungeonBagData {
  static constexpr int kPlaceCount = 4;  // "mon_leader", then "mon_1" .. "mon_3"

  int dungeon_no = 0;
  int seq = 0;
  int f_account = 0;
  std::string nickname;
  int lv = 0;
  int max_cost = 0;
  int max_stamina = 0;
  int max_mastery_slot = 0;
  int monId[kPlaceCount] = {};
  int monLv[kPlaceCount] = {};         // the monster key + "_lv"
  int monEnhanceLv[kPlaceCount] = {};  // + "_enhance_lv"

  // Missing keys read as 0 or the empty text.
  void set(const Json::Value& row);
};
