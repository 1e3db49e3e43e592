/*
 * Copies the rules of one tower floor out of a JSON record through ReplyObject, overwriting each
 * field in place so that no value of an earlier floor survives.
 */
#include "network/TowerStatInfo.h"

#include "core/ReplyObject.h"

void TowerStatInfo::set(const Json::Value& record) {
  const ReplyObject in(record);
  tower_no = in.integer("tower_no");
  limit_condition = in.integer("limit_condition");
  tower_nm = in.integer("tower_nm");
  tower_desc = in.integer("tower_desc");
  tower_skill = in.integer("tower_skill");
  tower_lv = in.integer("tower_lv");
  tower_spd = in.integer("tower_spd");
  tower_turn = in.integer("tower_turn");
  tower_dmg = in.integer("tower_dmg");
}
