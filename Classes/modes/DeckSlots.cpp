/*
 * Works on a caller-owned array of kPlaceCount seqs, which only choose() changes. Seqs are
 * resolved through held(), so an empty place or a monster no longer held adds no cost and blocks
 * no family.
 */
#include "modes/DeckSlots.h"

#include <algorithm>
#include <vector>

#include "basecamp/MonsterEvolutionLine.h"
#include "core/MonData.h"
#include "core/MonsterManager.h"
#include "core/TableLookup.h"

namespace DeckSlots {

namespace {

constexpr int kPlaces = PartyData2::kPlaceCount;

const UserMonster* held(int seq) {
  return seq > 0 ? MonsterManager::sharedDirector()->getMonster(seq) : nullptr;
}

}  // namespace

int cost(const int* deck) {
  int total = 0;
  for (int place = 0; place < kPlaces; ++place) {
    const UserMonster* monster = held(deck[place]);
    const monData* row = monster ? findMonsterRow(monster->mon_id) : nullptr;
    if (row) total += row->getCost();
  }
  return total;
}

bool sharesFamily(const int* deck, int monsterId) {
  const monData* row = findMonsterRow(monsterId);
  if (!row) return false;
  const std::vector<const monData*> family = MonsterEvolutionLine::wholeLine(*row);
  for (int place = 0; place < kPlaces; ++place) {
    const UserMonster* member = held(deck[place]);
    if (!member) continue;
    for (const monData* form : family) {
      if (form->mon_id == member->mon_id) return true;
    }
  }
  return false;
}

Choice choose(int* deck, int seq, int monsterId) {
  int* const end = deck + kPlaces;
  // Removal is tried first, because a monster already in the deck shares its own line and would be
  // refused below. The seq > 0 test keeps 0 from matching an empty place.
  if (int* place = std::find(deck, end, seq); seq > 0 && place != end) {
    *place = 0;
    return Choice::Removed;
  }
  // Tested before looking for room, so a full deck holding the line answers SameFamily, not Full.
  if (sharesFamily(deck, monsterId)) return Choice::SameFamily;
  int* empty = std::find(deck, end, 0);
  if (empty == end) return Choice::Full;
  *empty = seq;
  return Choice::Added;
}

}  // namespace DeckSlots
