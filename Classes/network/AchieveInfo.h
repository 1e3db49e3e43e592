#pragma once
// The player's achievements by id: all of them, and those the last update changed.
#include <map>

#include "network/AchieveDetailInfo.h"

struct AchieveInfo {
  std::map<int, AchieveDetailInfo> achieveList;
  std::map<int, AchieveDetailInfo> updatedList;

  void Clear() {
    achieveList.clear();
    updatedList.clear();
  }
};
