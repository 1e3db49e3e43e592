/*
 * Works out and changes the hit points of party members, with the bonus counted into the full
 * value.
 */
#include "world/DungeonPartyCare.h"

#include <algorithm>
#include <cstdint>

namespace DungeonPartyCare {

int fullHp(const EnterDungeonMonInfo& member) { return member.maxHp + member.hpBonus; }

int hpPercent(const EnterDungeonMonInfo& member) {
  const int full = fullHp(member);
  if (full <= 0) return 0;
  // Multiplied in 64 bits, as hp * 100 could overflow an int. The result is cut down: 1 of 300
  // gives 0.
  return static_cast<int>(std::int64_t{member.hp} * 100 / full);
}

bool setMonsterHp(EnterDungeonPartyInfo& party, int hp, int member) {
  if (member < 0 || member >= EnterDungeonPartyInfo::kMemberCount) return false;
  EnterDungeonMonInfo& info = party.members[member];
  // The upper bound is kept at 0 or more because std::clamp needs it not below the lower.
  party.setHp(member, std::clamp(hp, 0, std::max(fullHp(info), 0)));
  return true;
}

void restoreParty(EnterDungeonPartyInfo& party, Restore restore) {
  for (int member = 0; member < EnterDungeonPartyInfo::kMemberCount; ++member) {
    const EnterDungeonMonInfo& info = party.members[member];
    if (info.mon_id == 0) continue;
    // Heal leaves fallen members down; another restore fills them too.
    if (restore == Restore::Heal && info.hp <= 0) continue;
    party.setHp(member, fullHp(info));
  }
}

}  // namespace DungeonPartyCare
