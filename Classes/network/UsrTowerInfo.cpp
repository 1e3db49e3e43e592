/*
 * Reads the player's tower progress from JSON; "try" fills tryCount because try is a C++ keyword.
 */
#include "network/UsrTowerInfo.h"

#include "core/ReplyObject.h"

void UsrTowerInfo::set(const Json::Value& record) {
  const ReplyObject in(record);
  tower_no = in.integer("tower_no");
  reward_yn = in.integer("reward_yn");
  tryCount = in.integer("try");
  clear = in.flag("clear");
}
