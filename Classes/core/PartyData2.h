#pragma once
// One deck: the seqs of its five monsters, leader first (0 = empty place).
struct PartyData2 {
  static constexpr int kPlaceCount = 5;

  int monsters[kPlaceCount] = {};  // "mon_leader", "mon_1" .. "mon_4"
};
