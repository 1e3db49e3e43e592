#pragma once
// The player's quests by id, and the quests of the last update reply.
#include <map>

#include "core/QuestDetailInfo.h"

struct QuestInfo {
  std::map<int, QuestDetailInfo> questList;
  std::map<int, QuestDetailInfo> updatedList;

  void Clear() {
    questList.clear();
    updatedList.clear();
  }
};
