#pragma once
// One dungeon of a special area (reply "SP_DUNGEON_LIST").
#include <json/value.h>

#include <string>

#include "network/LocalizedNames.h"

struct SpecialDungeon {
  int dungeon_no = 0;
  std::string names[kLocalizedNameCount];  // "name_ko", "name_en", "name_jp", "name_ch", "name_cz"
  int island_no = 0;
  int area_no = 0;
  int entrance_stamina = 0;
  int boss_info = 0;
  std::string tmx_meta_id;  // the tile map's meta id

  // Every field from its key; a missing key gives 0 or the empty text.
  void set(const Json::Value& record);
};
