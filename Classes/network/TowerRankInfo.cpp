/*
 * Copies one ranking record into its row, each field from the key of its name.
 */
#include "network/TowerRankInfo.h"

#include "core/ReplyObject.h"

void TowerRankInfo::set(const Json::Value& record) {
  const ReplyObject in(record);
  rank = in.integer("rank");
  tower_no = in.integer("tower_no");
  lv = in.integer("lv");
  nickname = in.text("nickname");
}
