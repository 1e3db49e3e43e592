#pragma once
// The rules of a five-place deck (leader first, 0 for an empty place) that the defence
// and tower team choices share: its table cost, the one-monster-per-evolution-line
// rule, and what choosing a monster does to it.
#include "core/PartyData2.h"

namespace DeckSlots {

// The summed table cost of the held monsters in the deck.
int cost(const int* deck);
// Whether a deck member is of the evolution line of table monster `monsterId`.
bool sharesFamily(const int* deck, int monsterId);

enum class Choice { Removed, Added, SameFamily, Full };
// The held monster `seq` of table monster `monsterId` leaves the deck when it is in it;
// else it takes the first empty place unless the deck holds its line or is full.
Choice choose(int* deck, int seq, int monsterId);

}  // namespace DeckSlots
