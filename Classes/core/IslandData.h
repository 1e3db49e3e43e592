#pragma once
// One row of the island table (DT_ISLAND) with the areas that lie on it.
#include <string>
#include <vector>

#include <json/value.h>

struct AreaData;

struct IslandData {
  int island_no = 0;
  int island_nm = 0;
  std::string island_file_name;
  // Rows of the area table of the same DataSheet, in the order of the area file.
  std::vector<AreaData*> areaList;

  // False when the row is malformed.
  bool set(const Json::Value& row);
};
