#pragma once
// One row of the mastery table (DT_MASTERY).
#include <string>

#include <json/value.h>

struct MasteryData {
  int mastery_id = 0;
  int mastery_nm = 0;
  std::string mastery_icon;
  int limit_type = 0;
  int limit_attribute = 0;
  int mastery_effect_1 = 0;
  int mastery_base_value_1 = 0;
  float mastery_lv_up_effect_1 = 0.0f;
  int mastery_effect_2 = 0;
  int mastery_base_value_2 = 0;
  float mastery_lv_up_effect_2 = 0.0f;
  int mastery_max_lv = 0;
  int lv_up_item = 0;
  int lv_up_need = 0;
  int mastery_desc = 0;
  int perk_desc_kr = 0;

  // False when the row is malformed.
  bool set(const Json::Value& row);
  std::string getName() const;
};
