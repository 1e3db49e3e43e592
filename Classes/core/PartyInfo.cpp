/*
 * Stores team pages and decks from replies, hands out copies of them and sums their monster costs.
 * Places hold only seqs, so a cost is worked out at each call through MonsterManager and then the
 * monster table.
 */
#include "core/PartyInfo.h"

#include <algorithm>

#include <json/value.h>

#include "core/GameData.h"
#include "core/MonsterManager.h"
#include "core/PlaceKeys.h"
#include "core/ReplyRows.h"
#include "core/TableLookup.h"
#include "core/TableRow.h"

namespace {

// The pages the player record makes valid, never more than there are.
int validPageCount() {
  // A party count of 12 gives 10 and a negative one gives 0, so a page below this result is always
  // a valid index.
  return std::clamp(GameData::sharedDirector()->userInfo.getPartyCount(), 0, PartyInfo::kPageCount);
}

// An empty place, a seq that is no longer held and a monster without a table row each add 0.
int placeCost(int seq) {
  if (seq <= 0) return 0;
  const UserMonster* monster = MonsterManager::sharedDirector()->getMonster(seq);
  if (!monster) return 0;
  const monData* row = findMonsterRow(monster->mon_id);
  return row ? row->getCost() : 0;
}

// The array size is deduced, so the same sum serves pages of four and decks of five.
template <size_t Count>
int costOf(const int (&places)[Count]) {
  int cost = 0;
  for (int seq : places) cost += placeCost(seq);
  return cost;
}

}  // namespace

void PartyInfo::setParty(const Json::Value& value, int kind) {
  if (kind == kPagesKind) {
    const int valid = validPageCount();
    forEachReplyRow(value, [this, valid](int, const Json::Value& row) {
      TableRow fields(row);
      const int page = fields.integer("seq");
      // Leaves only this row's callback; the remaining rows are still read.
      if (page < 0 || page >= valid) return;
      pages[page].party_nm = fields.text("party_nm");
      for (int place = 0; place < PartyData::kPlaceCount; ++place) {
        pages[page].monsters[place] = fields.integer(PlaceKeys::kMonsterKeys[place]);
      }
    });
    return;
  }
  // The pages kind has already returned, so what passes here, 0 to 2, indexes decks directly.
  if (kind < 0 || kind >= kDeckCount) return;
  TableRow fields(value);
  for (int place = 0; place < PartyData2::kPlaceCount; ++place) {
    decks[kind].monsters[place] = fields.integer(PlaceKeys::kMonsterKeys[place]);
  }
}

// On false, out is left untouched.
bool PartyInfo::getParty(int page, PartyData& out) const {
  if (page < 0 || page >= validPageCount()) return false;
  out = pages[page];
  return true;
}

bool PartyInfo::getParty2(int deck, PartyData2& out) const {
  if (deck < 0 || deck >= kDeckCount) return false;
  out = decks[deck];
  return true;
}

int PartyInfo::getSelectPartyCost(int kind, int index) const {
  if (kind == kPagesKind)
    return index >= 0 && index < kPageCount ? costOf(pages[index].monsters) : 0;
  if (kind >= 0 && kind < kDeckCount) return costOf(decks[kind].monsters);
  return 0;
}
