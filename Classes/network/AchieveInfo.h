#pragma once
// The player's achievements by id: all of them, and those the last update changed.
#include <json/value.h>

#include <map>

#include "network/AchieveDetailInfo.h"

struct AchieveInfo {
  std::map<int, AchieveDetailInfo> achieveList;
  std::map<int, AchieveDetailInfo> updatedList;

  void Clear() {
    achieveList.clear();
    updatedList.clear();
  }

  // "USR_ACHIEVE_LIST": both lists emptied, then every element into the list of all;
  // of two elements with one id the first stays.
  void init(const Json::Value& rows);
  // "UPDATE_ACHIEVE": every element added to the list of all or written over its entry.
  void update(const Json::Value& rows);
  // The changed list afresh from the elements; an achievement reaching progress 3
  // that the platform knows is unlocked there.
  void progress(const Json::Value& rows);

  // The platform achievement of an achieve id; -1 when the platform has none.
  static int platformAchievementNumber(int achieveId);
};
