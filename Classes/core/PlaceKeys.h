#pragma once
// The monster keys of the places of a team, deck or dungeon reply row:
// "mon_leader" for place 0, then "mon_" and the place number; a field of a place
// appends its suffix ("mon_leader_lv", "mon_2_hp" ...).
#include <string>

namespace PlaceKeys {

constexpr int kMaxPlaceCount = 5;
inline constexpr const char* kMonsterKeys[kMaxPlaceCount] = {"mon_leader", "mon_1", "mon_2",
                                                             "mon_3", "mon_4"};

inline std::string fieldKey(int place, const char* suffix) {
  return std::string(kMonsterKeys[place]) + suffix;
}

}  // namespace PlaceKeys
