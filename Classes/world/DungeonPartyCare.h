#pragma once
// The entered party's hit points during the dungeon walk: as a fight left them, and
// restored by heal and revival points. HP never passes a member's full HP, its
// maximum plus its leader bonus.
#include "core/EnterDungeonPartyInfo.h"

namespace DungeonPartyCare {

int fullHp(const EnterDungeonMonInfo& member);
// The share of full HP the member's bar shows, 0 to 100; 0 without a full HP.
int hpPercent(const EnterDungeonMonInfo& member);

// Stores `hp` (kept within 0 and full HP) as member 0 to 4's current HP; false, and
// nothing changes, for another member.
bool setMonsterHp(EnterDungeonPartyInfo& party, int hp, int member);

enum class Restore {
  Heal,     // members still standing
  Revival,  // fallen members as well
};
// Every member that holds a monster, and for a heal has HP left, back to full HP.
void restoreParty(EnterDungeonPartyInfo& party, Restore restore);

}  // namespace DungeonPartyCare
