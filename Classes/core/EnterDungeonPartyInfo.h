#pragma once
// The five members taken into a dungeon or battle (0 to 3 the player's monsters,
// 4 the assisting friend's), and the two halves of the entry reply while they arrive.
#include <json/value.h>

#include "core/EnterDungeonMonInfo.h"

struct EnterDungeonPartyInfo {
  static constexpr int kMemberCount = 5;

  EnterDungeonMonInfo members[kMemberCount];
  Json::Value partyHalf;   // reply "PARTY_DATA"
  Json::Value friendHalf;  // reply "FRIEND_DATA"
  bool partyArrived = false;
  bool friendArrived = false;

  void Clear() { *this = EnterDungeonPartyInfo(); }
};
