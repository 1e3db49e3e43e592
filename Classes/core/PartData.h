#pragma once
// One row of the part (item) table (DT_PART).
#include <string>

#include <json/value.h>

struct PartData {
  int part_id = 0;
  int part_nm = 0;
  std::string part;
  std::string part_icon;
  int part_type = 0;
  int part_item_desc = 0;

  // False when the row is malformed.
  bool set(const Json::Value& row);
};
