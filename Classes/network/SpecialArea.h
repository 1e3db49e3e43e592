#pragma once
// One special (event) area of the world map (reply "SP_AREA_LIST").
#include <json/value.h>

#include <string>

#include "network/LocalizedNames.h"

struct SpecialArea {
  int event_type = 0;
  int area_no = 0;
  int island_no = 0;
  int entrance_limit = 0;
  int entrance_value = 0;
  int event_exp_yn = 0;
  int event_drop_yn = 0;
  std::string area_file_name;
  std::string battle_map_file;
  std::string names[kLocalizedNameCount];  // "name_ko", "name_en", "name_jp", "name_ch", "name_cz"
  int remainSec = 0;                       // seconds the area stays open
  int map_sound = 0;

  // Every field from its key; a missing key gives 0 or the empty text.
  void set(const Json::Value& record);
};
