#pragma once
// One team page: its name and the seqs of its four monsters (0 = empty place).
#include <string>

struct PartyData {
  static constexpr int kPlaceCount = 4;

  std::string party_nm;            // empty when never named
  int monsters[kPlaceCount] = {};  // "mon_leader", "mon_1" .. "mon_3"
};
