/*
 * Reads one damage-ranking row, narrowing the percentage from the parser's real number to float.
 */
#include "network/FriendRaidRankInfo.h"

#include "core/ReplyObject.h"

void FriendRaidRankInfo::set(const Json::Value& record) {
  const ReplyObject in(record);
  account = in.integer("account");
  nickname = in.text("nickname");
  mon_leader = in.integer("mon_leader");
  mon_leader_lv = in.integer("mon_leader_lv");
  rank = in.integer("rank");
  damage = in.integer("damage");
  damage_per = static_cast<float>(in.real("damage_per"));
  // The key is a C++ keyword, so the field needs another name.
  tryCount = in.integer("try");
}
