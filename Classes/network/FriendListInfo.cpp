/*
 * Flattens one player record into the struct: plain fields are read by their own key, while the
 * four monsters go into parallel arrays whose index is the place in the team. kPlaceKeys fixes
 * that index, so place 0 is the leader in each array.
 */
#include "network/FriendListInfo.h"

#include <string>

#include "core/ReplyObject.h"

namespace {

// The leader's keys, then those of the three places after it.
const char* const kPlaceKeys[FriendListInfo::kPlaceCount] = {"mon_leader", "mon_1", "mon_2",
                                                             "mon_3"};

}  // namespace

void FriendListInfo::set(const Json::Value& record) {
  const ReplyObject in(record);
  account = in.integer("account");
  nickname = in.text("nickname");
  lv = in.integer("lv");
  max_cost = in.integer("max_cost");
  max_stamina = in.integer("max_stamina");
  max_mastery_slot = in.integer("max_mastery_slot");
  for (int place = 0; place < kPlaceCount; ++place) {
    // The level keys are built by suffix: place 2 reads "mon_2", "mon_2_lv" and
    // "mon_2_enhance_lv". A joined temporary string lives until its call returns, which keeps the
    // c_str() pointer valid.
    const std::string key = kPlaceKeys[place];
    monId[place] = in.integer(key.c_str());
    monLv[place] = in.integer((key + "_lv").c_str());
    monEnhanceLv[place] = in.integer((key + "_enhance_lv").c_str());
  }
  mon_leader_skill_active_1 = in.integer("mon_leader_skill_active_1");
  mon_leader_skill_active_1_lv = in.integer("mon_leader_skill_active_1_lv");
  mon_leader_skill_active_2 = in.integer("mon_leader_skill_active_2");
  mon_leader_skill_active_2_lv = in.integer("mon_leader_skill_active_2_lv");
  mon_leader_skill_passive = in.integer("mon_leader_skill_passive");
  mon_leader_skill_passive_lv = in.integer("mon_leader_skill_passive_lv");
  mon_leader_skill_leader = in.integer("mon_leader_skill_leader");
  mon_leader_skill_leader_lv = in.integer("mon_leader_skill_leader_lv");
  lst_access_date = in.integer("lst_access_date");
  lst_access_min = in.integer("lst_access_min");
  battle_remain_sec = in.integer("battle_remain_sec");
  battle_avail = in.flag("battle_avail");
}
