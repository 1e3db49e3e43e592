#pragma once
// One dungeon of a special area (reply "SP_DUNGEON_LIST").
#include <string>

struct SpecialDungeon {
  static constexpr int kLanguageCount = 5;  // "name_ko", "name_en", "name_jp", "name_ch", "name_cz"

  int dungeon_no = 0;
  std::string names[kLanguageCount];
  int island_no = 0;
  int area_no = 0;
  int entrance_stamina = 0;
  int boss_info = 0;
  std::string tmx_meta_id;  // the tile map's meta id
};
