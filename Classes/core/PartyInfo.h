#pragma once
// The player's ten team pages and three decks (0 arena, 1 guild battle, 2 tower).
// Only the first "party_cnt" pages of the player record are valid.
#include <json/forwards.h>

#include "core/PartyData.h"
#include "core/PartyData2.h"

struct PartyInfo {
  static constexpr int kPageCount = 10;
  static constexpr int kDeckCount = 3;
  static constexpr int kPagesKind = 3;  // setParty's kind for the team pages

  PartyData pages[kPageCount];
  PartyData2 decks[kDeckCount];

  void Clear() { *this = PartyInfo(); }

  // Kind 3: the team pages of "USR_PARTY", each row by its "seq" (rows outside the
  // valid pages are ignored). Kind 0 to 2: that deck from the one object of
  // "USR_PARTY_ARENA", "USR_PARTY_GUILD" or "USR_PARTY_TOWER". Other kinds: nothing.
  void setParty(const Json::Value& value, int kind);
  // False for a page that is not valid.
  bool getParty(int page, PartyData& out) const;
  // False for a deck other than 0 to 2.
  bool getParty2(int deck, PartyData2& out) const;
  // The summed "cost" of the held monsters of page `index` (kind 3) or of deck
  // `kind` (0 to 2, index ignored); 0 for any other kind.
  int getSelectPartyCost(int kind, int index) const;
};
