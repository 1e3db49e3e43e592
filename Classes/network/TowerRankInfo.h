#pragma once
// One row of the tower ranking (reply "TOWER_RANK").
#include <string>

struct TowerRankInfo {
  int rank = 0;
  int tower_no = 0;
  int lv = 0;
  std::string nickname;
};
