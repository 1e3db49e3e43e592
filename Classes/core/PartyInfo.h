#pragma once
// The player's ten team pages and three decks (0 arena, 1 guild battle, 2 tower).
// Only the first "party_cnt" pages of the player record are valid.
#include "core/PartyData.h"
#include "core/PartyData2.h"

struct PartyInfo {
  static constexpr int kPageCount = 10;
  static constexpr int kDeckCount = 3;

  PartyData pages[kPageCount];
  PartyData2 decks[kDeckCount];

  void Clear() { *this = PartyInfo(); }
};
