#pragma once
// The five members taken into a dungeon or battle (0 to 3 the player's monsters,
// 4 the assisting friend's), and the two halves of the entry reply while they arrive.
#include <json/value.h>

#include "core/EnterDungeonMonInfo.h"

struct EnterDungeonPartyInfo {
  static constexpr int kMemberCount = 5;
  static constexpr int kFriendMember = 4;

  EnterDungeonMonInfo members[kMemberCount];
  Json::Value partyHalf;   // reply "PARTY_DATA"
  Json::Value friendHalf;  // reply "FRIEND_DATA"
  bool partyArrived = false;
  bool friendArrived = false;

  void Clear() { *this = EnterDungeonPartyInfo(); }

  // Takes one half of the entry reply ("PARTY_DATA" with isParty, "FRIEND_DATA"
  // without), in either order. Dungeons wait for both halves, other battles only
  // for the party; then the members are built afresh with their leader-skill
  // bonuses and the halves are dropped.
  void init(const Json::Value& half, bool isParty);

  // A copy of member n; an empty member outside 0 to 4.
  EnterDungeonMonInfo getMonInfo(int n) const;
  // The member's current HP after a fight.
  void setHp(int n, int hp);
  // Every member back to its maximum HP plus its leader bonus.
  void setHpInit();
  void setSkillTurn(int n, int slot, int turns);
  // Every active skill found in the skill table back to its full turn.
  void setSkillTurnInit();

 private:
  void build();
};
