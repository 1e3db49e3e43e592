/*
 * Maps a position from 0 to 23 to one version field of a VersionInfo through a table of member
 * pointers, so the writable and the read-only overload share one order.
 */
#include "framework/TableVersions.h"

#include <array>

namespace {

// The order is the contract with callers: swapping two entries would swap those tables' versions
// without a compile error.
constexpr std::array<int VersionInfo::*, kTableVersionCount> kVersions = {
    &VersionInfo::dt_mon_ver,
    &VersionInfo::dt_skill_ver,
    &VersionInfo::dt_skill_effect_ver,
    &VersionInfo::dt_collection_ver,
    &VersionInfo::dt_island_ver,
    &VersionInfo::dt_area_ver,
    &VersionInfo::dt_dungeon_ver,
    &VersionInfo::dt_dungeon_sp_ver,
    &VersionInfo::dt_event_ver,
    &VersionInfo::dt_quest_ver,
    &VersionInfo::dt_achievement_client_ver,
    &VersionInfo::dt_part_ver,
    &VersionInfo::dt_mastery_ver,
    &VersionInfo::dt_arena_reward_ver,
    &VersionInfo::dt_ui_ver,
    &VersionInfo::dt_naming_ver,
    &VersionInfo::dt_text_ver,
    &VersionInfo::dt_tower_ver,
    &VersionInfo::dt_rune_ver,
    &VersionInfo::dt_rune_opt_ver,
    &VersionInfo::dt_rank_ver,
    &VersionInfo::dt_price_ver,
    &VersionInfo::dt_guild_match_reward_ver,
    &VersionInfo::dt_resource_hash_ver};

}  // namespace

int& announcedTableVersion(VersionInfo& info, std::size_t index) {
  // at() throws std::out_of_range for 24 or more instead of reading past the table.
  return info.*kVersions.at(index);
}

int announcedTableVersion(const VersionInfo& info, std::size_t index) {
  return info.*kVersions.at(index);
}
