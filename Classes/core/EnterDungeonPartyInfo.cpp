/*
 * Assembles the battle party from two reply halves that may arrive in either order. init stores
 * each half and calls build once the battle type has what it needs; build places the player's
 * monsters by their position in the chosen team, adds the friend, then applies the leader skills.
 * The finished party replaces the whole object, which also resets the arrival flags for the next
 * entry. The battle type and team are read from GameData at that moment, so both must be set
 * before the halves come in.
 */
#include "core/EnterDungeonPartyInfo.h"

#include <vector>

#include "core/BattleType.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/ReplyRows.h"
#include "core/TableLookup.h"
#include "core/TableRow.h"

namespace {

// Index into a member's skills; the three constants after it index partyInfo.decks.
constexpr int kLeaderSlot = 3;
constexpr int kArenaDeck = 0;
constexpr int kGuildDeck = 1;
constexpr int kTowerDeck = 2;

// Asked by both init and build, so waiting for the friend's half and using it cannot disagree.
bool takesFriend(int battleType) {
  return battleType == eBattleType_Dungeon || battleType == eBattleType_SpecialDungeon;
}

// Takes an array of any length, so pages and decks can share one return type.
template <size_t Count>
std::vector<int> placesOf(const int (&monsters)[Count]) {
  return std::vector<int>(monsters, monsters + Count);
}

// The seqs in the places of the team the battle type fights with.
std::vector<int> teamPlaces(const GameData& data) {
  switch (data.battleType) {
    case eBattleType_Dungeon:
    case eBattleType_Raid:
    case eBattleType_SpecialDungeon:
    case eBattleType_DeckBattle: {
      const int page = data.userInfo.getSelectParty();
      // No places means that no reply row finds a seat, and the player's members stay empty.
      if (page < 0 || page >= PartyInfo::kPageCount) return {};
      return placesOf(data.partyInfo.pages[page].monsters);
    }
    case eBattleType_Arena:
      return placesOf(data.partyInfo.decks[kArenaDeck].monsters);
    case eBattleType_Tower:
      return placesOf(data.partyInfo.decks[kTowerDeck].monsters);
    case eBattleType_GuildBattle:
      return placesOf(data.partyInfo.decks[kGuildDeck].monsters);
    default:
      return {};
  }
}

// The place holding the seq; -1 when none does (an empty place holds no monster).
int placeOf(const std::vector<int>& places, int seq) {
  // A row without a seq reads as 0 and would otherwise match a place that holds 0.
  if (seq <= 0) return -1;
  for (size_t place = 0; place < places.size(); ++place) {
    if (places[place] == seq) return static_cast<int>(place);
  }
  return -1;
}

void takeRow(EnterDungeonMonInfo& member, const Json::Value& row, int position) {
  member.set(row);
  // set leaves the turns alone, so they are filled here from the skill table, with 1 as the
  // fallback.
  for (int slot = 0; slot < EnterDungeonMonInfo::kActiveSkillCount; ++slot) {
    member.skillTurn[slot] = findSkillTurnOr(member.skills[slot].id, 1);
  }
  member.partyPosition = position;
}

// The leader skill in `leader` on one member: its two forces go to the member's
// forces `firstForce` and the next, and raise the stats.
void applyLeader(const SkillSlot& leader, EnterDungeonMonInfo& member, int firstForce, int& hp,
                 int& atk, int& spd) {
  const skillData* skill = findSkillRow(leader.id);
  if (!skill || !GameUtil::checkApplyLeaderSkill(leader.id, member.mon_id)) return;
  member.leaderForce[firstForce] = skill->getForce(0, leader.level);
  member.leaderForce[firstForce + 1] = skill->getForce(1, leader.level);
  GameUtil::setLeaderSkillForceStat(member.leaderForce[firstForce],
                                    member.leaderForce[firstForce + 1], hp, atk, spd);
}

}  // namespace

void EnterDungeonPartyInfo::init(const Json::Value& half, bool isParty) {
  // With neither flag set this half opens a new entry, so the previous party goes; the second half
  // must not clear the first.
  if (!partyArrived && !friendArrived) Clear();
  if (isParty) {
    partyHalf = half;
    partyArrived = true;
  } else {
    friendHalf = half;
    friendArrived = true;
  }
  const bool withFriend = takesFriend(GameData::sharedDirector()->battleType);
  // In a dungeon the first half stops here and the second goes on to build; in an arena the party
  // half alone is enough.
  if (!partyArrived || (withFriend && !friendArrived)) return;
  build();
}

void EnterDungeonPartyInfo::build() {
  const GameData& data = *GameData::sharedDirector();
  const bool withFriend = takesFriend(data.battleType);
  // Built aside because the rows are still being read from this object's halves.
  EnterDungeonPartyInfo fresh;
  const std::vector<int> places = teamPlaces(data);
  forEachReplyRow(partyHalf, [&](int, const Json::Value& row) {
    const int place = placeOf(places, TableRow(row).integer("seq"));
    // The seat comes from the team, not from the order of the rows; a monster outside the team is
    // skipped.
    if (place >= 0 && place < kMemberCount) takeRow(fresh.members[place], row, place);
  });
  if (withFriend) {
    forEachReplyRow(friendHalf, [&](int, const Json::Value& row) {
      EnterDungeonMonInfo& friendMember = fresh.members[kFriendMember];
      takeRow(friendMember, row, kFriendMember);
      // Seq 0 matches no monster of the player's, as in placeOf.
      friendMember.seq = 0;
    });
  }
  const SkillSlot ownLeader = fresh.members[0].skills[kLeaderSlot];
  const SkillSlot friendLeader = fresh.members[kFriendMember].skills[kLeaderSlot];
  for (EnterDungeonMonInfo& member : fresh.members) {
    int hp = member.hp;
    int atk = member.atk;
    int spd = member.spd;
    // The running values pass from the own leader to the friend's, so each bonus below is the
    // total of both.
    applyLeader(ownLeader, member, 0, hp, atk, spd);
    if (withFriend) applyLeader(friendLeader, member, 2, hp, atk, spd);
    // Attack and speed stay the base: the fighter adds each bonus once.
    member.hpBonus = hp - member.hp;
    member.atkBonus = atk - member.atk;
    member.spdBonus = spd - member.spd;
    // maxHp stays the base: 1000 raised to 1200 gives maxHp 1000, hpBonus 200 and hp 1200, the sum
    // that setHpInit restores.
    member.hp = hp;
  }
  *this = fresh;
}

EnterDungeonMonInfo EnterDungeonPartyInfo::getMonInfo(int n) const {
  if (n < 0 || n >= kMemberCount) return EnterDungeonMonInfo();
  return members[n];
}

void EnterDungeonPartyInfo::setHp(int n, int hp) {
  if (n >= 0 && n < kMemberCount) members[n].hp = hp;
}

void EnterDungeonPartyInfo::setHpInit() {
  for (EnterDungeonMonInfo& member : members) member.hp = member.maxHp + member.hpBonus;
}

void EnterDungeonPartyInfo::setSkillTurn(int n, int slot, int turns) {
  if (n < 0 || n >= kMemberCount) return;
  if (slot < 0 || slot >= EnterDungeonMonInfo::kActiveSkillCount) return;
  members[n].skillTurn[slot] = turns;
}

void EnterDungeonPartyInfo::setSkillTurnInit() {
  for (EnterDungeonMonInfo& member : members) {
    for (int slot = 0; slot < EnterDungeonMonInfo::kActiveSkillCount; ++slot) {
      const skillData* skill = findSkillRow(member.skills[slot].id);
      // A slot without a table row keeps its present count, whereas takeRow falls back to 1.
      if (skill) member.skillTurn[slot] = skill->getTurn();
    }
  }
}
