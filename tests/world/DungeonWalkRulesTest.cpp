// The walk's rules without a scene: stepping down corridors, what a tile does when
// the avatar arrives, and the party's HP kept within full HP by heal and revival.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "world/DungeonPartyCare.h"
#include "world/DungeonTileCheck.h"
#include "world/DungeonWalkStep.h"
#include "world/WalkDraws.h"
#include "world/WalkGrid.h"

namespace {

using engine::Vec2;

// In the grid '#' is road. Direction 0 leads to smaller x, 2 to larger x, 1 to larger y and 3 to
// smaller y, so opposite directions differ by 2.
TEST(DungeonWalkStepTest, CorridorsDeadEndsAndJunctions) {
  const walktest::WalkGrid grid = walktest::readGrid({
      "####.",  //
      ".#...",  //
      ".#.#.",  //
  });
  struct StepCase {
    const char* name;
    Vec2 tile;
    // The side of the tile on which the avatar entered, as seen from this tile; kNoDirection at
    // the start of a walk.
    int cameFrom;
    // Kind, direction to go, and the side it will have come from on the next tile. Moving in
    // direction 2 therefore gives 0.
    WalkStep expected;
  };
  // From (2, 0), entered from side 0, the one other road is 2, so the walk goes on. At (3, 0) the
  // entry side is the sole road, so it turns back with direction 0 and comes from 2. At (1, 0) two
  // roads remain besides the entry side, so the walk stops and keeps its cameFrom of 2. On the
  // lone tile entered from 1 there is no move, yet cameFrom still turns to 3.
  const StepCase cases[] = {
      {"down the corridor", Vec2(2, 0), 0, {WalkStep::Move, 2, 0}},
      {"a dead end turns back at once", Vec2(3, 0), 0, {WalkStep::Move, 0, 2}},
      {"the end of a corridor downwards", Vec2(1, 2), 3, {WalkStep::Move, 3, 1}},
      {"a junction stops the walk", Vec2(1, 0), 2, {WalkStep::Junction, kNoDirection, 2}},
      {"a fresh map's start at a corridor's end", Vec2(0, 0), kNoDirection, {WalkStep::Move, 2, 0}},
      {"a tile with no road beside it",
       Vec2(3, 2),
       kNoDirection,
       {WalkStep::Stuck, kNoDirection, kNoDirection}},
      {"coming from a wall onto a lone tile", Vec2(3, 2), 1, {WalkStep::Stuck, kNoDirection, 3}},
  };
  for (const StepCase& step : cases) {
    const WalkStep got = nextWalkStep(grid.road, step.tile, step.cameFrom);
    EXPECT_EQ(got.kind, step.expected.kind) << step.name;
    EXPECT_EQ(got.direction, step.expected.direction) << step.name;
    EXPECT_EQ(got.cameFrom, step.expected.cameFrom) << step.name;
  }
  // A direction chosen by hand needs no look at the road: it becomes a move, with the opposite
  // side as cameFrom.
  const WalkStep chosen = chosenWalkStep(1);
  EXPECT_EQ(chosen.kind, WalkStep::Move);
  EXPECT_EQ(chosen.direction, 1);
  EXPECT_EQ(chosen.cameFrom, 3);
}

// Puts an object on a map with a single row eight tiles wide, so x alone names the tile, and the
// tag is 1000 + x * 8.
ObjectInfo at(int type, int x, int type2 = 0, int index = ObjectInfo::kNoIndex) {
  return {type, Vec2(x, 0), ObjectInfo::tagFor(x, 0, 8), type2, index};
}

// Tile 1 holds a box and, behind it, a road. Auto-walk passes the bag and acts on the road, so the
// object reported there is 2 and not 1.
TEST(DungeonTileCheckTest, WhatATileDoesWhenTheAvatarArrives) {
  const std::vector<ObjectInfo> objects = {
      at(ObjectType_Road, 0),
      at(ObjectType_Box, 1, BoxContent_Bag, 4),
      at(ObjectType_Road, 1),
      at(ObjectType_Heal, 2, kPointUsed),
      at(ObjectType_Heal, 3, kPointUnused),
      at(ObjectType_Revival, 4, kPointUnused),
      at(ObjectType_End, 5),
      at(ObjectType_Start, 6),
      at(ObjectType_Box, 7, BoxContent_Treasure, 2),
  };
  struct CheckCase {
    const char* name;
    int x;
    bool autoWalk;
    // Encounter rate in percent, number of groups, and index of the boss group.
    EncounterRule rule;
    // The next group to meet. It is passed by reference, and checkTile moves it on.
    int groupIndex;
    std::vector<long> draws;
    TileCheck::Action action;
    // Index in the object list of the object acted on. It is compared only when there is an
    // action.
    std::size_t object;
    // The group to fight, or -1 when the tile starts no fight.
    int group;
    int groupIndexAfter;
    bool clearJunctions;
  };
  // A draw must be below the rate: with a rate of 25, 24 meets a group and 25 does not. With the
  // boss at 1 and the next index at 1, group 2 is met and the index becomes 3. With the boss at 2
  // and the next index at 2, the skip moves the index to 3 although no group is left to meet. The
  // End reports the boss group without moving the index.
  const CheckCase cases[] = {
      {"a draw below the rate meets the next group",
       0,
       false,
       {25, 3, 2},
       0,
       {24},
       TileCheck::Encounter,
       0,
       0,
       1,
       false},
      {"a draw at the rate meets nothing",
       0,
       false,
       {25, 3, 2},
       0,
       {25},
       TileCheck::None,
       0,
       -1,
       0,
       false},
      {"a rate of 0 never meets", 0, false, {0, 3, 2}, 0, {0}, TileCheck::None, 0, -1, 0, false},
      {"a rate of 100 always meets",
       0,
       false,
       {100, 3, 2},
       1,
       {99},
       TileCheck::Encounter,
       0,
       1,
       2,
       false},
      {"the boss group is skipped",
       0,
       false,
       {100, 3, 1},
       1,
       {0},
       TileCheck::Encounter,
       0,
       2,
       3,
       false},
      {"past the last group nothing is met",
       0,
       false,
       {100, 3, 2},
       3,
       {0},
       TileCheck::None,
       0,
       -1,
       3,
       false},
      {"skipping the boss group can run past the last",
       0,
       false,
       {100, 3, 2},
       2,
       {0},
       TileCheck::None,
       0,
       -1,
       3,
       false},
      {"a bag is opened by hand", 1, false, {100, 3, 2}, 0, {0}, TileCheck::Box, 1, -1, 0, true},
      {"auto-walk passes a bag by",
       1,
       true,
       {100, 3, 2},
       0,
       {0},
       TileCheck::Encounter,
       2,
       0,
       1,
       false},
      {"a used heal point does nothing",
       2,
       false,
       {100, 3, 2},
       0,
       {0},
       TileCheck::None,
       0,
       -1,
       0,
       false},
      {"an unused heal point heals",
       3,
       false,
       {100, 3, 2},
       0,
       {0},
       TileCheck::Heal,
       4,
       -1,
       0,
       true},
      {"a revival point revives", 4, true, {100, 3, 2}, 0, {0}, TileCheck::Revival, 5, -1, 0, true},
      {"the End meets the boss", 5, false, {100, 3, 2}, 0, {0}, TileCheck::Boss, 6, 2, 0, false},
      {"the start does nothing", 6, false, {100, 3, 2}, 0, {0}, TileCheck::None, 0, -1, 0, false},
      {"a treasure box opens, by hand or not",
       7,
       true,
       {100, 3, 2},
       0,
       {0},
       TileCheck::Box,
       8,
       -1,
       0,
       true},
  };
  for (const CheckCase& check : cases) {
    // New draws for each case, so no case depends on how many draws an earlier one used.
    walktest::Draws draws(check.draws);
    // A copy, because checkTile changes the index it is given while the case itself is constant.
    int groupIndex = check.groupIndex;
    const TileCheck got = checkTile(objects, Vec2(check.x, 0), check.autoWalk, check.rule,
                                    groupIndex, draws.source());
    EXPECT_EQ(got.action, check.action) << check.name;
    if (got.action != TileCheck::None) {
      EXPECT_EQ(got.object, check.object) << check.name;
    }
    EXPECT_EQ(got.group, check.group) << check.name;
    EXPECT_EQ(groupIndex, check.groupIndexAfter) << check.name;
    EXPECT_EQ(got.clearJunctions, check.clearJunctions) << check.name;
  }
}

// With four groups and the boss at 1, the first three tiles meet groups 0, 2 and 3 and leave the
// index at 4. The other five tiles meet nothing.
TEST(DungeonTileCheckTest, ARateOf100MeetsOnEveryRoadTileUntilTheGroupsRunOut) {
  std::vector<ObjectInfo> road;
  for (int x = 0; x < 8; ++x) road.push_back(at(ObjectType_Road, x));
  const EncounterRule rule{100, 4, 1};
  // A list with one value serves more than one draw: 99 is given each time and lies below the rate
  // of 100.
  walktest::Draws draws({99});
  // Shared by all the tiles, so each encounter carries on from the one before.
  int groupIndex = 0;
  std::vector<int> met;
  for (int x = 0; x < 8; ++x) {
    const TileCheck got = checkTile(road, Vec2(x, 0), true, rule, groupIndex, draws.source());
    if (got.action == TileCheck::Encounter) met.push_back(got.group);
  }
  EXPECT_EQ(met, (std::vector<int>{0, 2, 3}));
  // No draw is made once the groups have run out.
  EXPECT_EQ(*draws.made, 3);
}

// The group count and the boss index come from the monster groups, the rate from the table row
// whose key is dungeonNo.
TEST(DungeonTileCheckTest, TheEncounterRuleComesFromTheDungeonRowAndTheEntryReply) {
  GameData* data = GameData::sharedDirector();
  data->dungeonNo = 101;
  data->dungeonMonsters[0].enemy_grade = 1;
  data->dungeonMonsters[1].enemy_grade = DungeonMonsterData::kBossGrade;
  data->dungeonMonsters[2].enemy_grade = 1;
  // Without a table row, the default rate.
  EncounterRule rule = EncounterRule::ofSelectedDungeon();
  EXPECT_EQ(rule.rate, EncounterRule::kDefaultRate);
  EXPECT_EQ(rule.groupCount, 3);
  EXPECT_EQ(rule.bossIndex, 1);
  // The index operator creates the row for dungeon 101. Its rate of 0 is taken as it stands: the
  // default is for a dungeon without a row, not for a rate of 0.
  DataSheet::getInstance()->m_dungeonDataMap[101].mon_rate = 0;
  EXPECT_EQ(EncounterRule::ofSelectedDungeon().rate, 0.0f);
  DataSheet::getInstance()->m_dungeonDataMap[101].mon_rate = 40;
  EXPECT_EQ(EncounterRule::ofSelectedDungeon().rate, 40.0f);
}

// Fills the places from the front with monster id, maximum HP, bonus and current HP. Places
// without a row keep their defaults, and there must not be more rows than the party has places.
EnterDungeonPartyInfo partyOf(const std::vector<std::vector<int>>& members) {
  EnterDungeonPartyInfo party;
  for (std::size_t i = 0; i < members.size(); ++i) {
    party.members[i].mon_id = members[i][0];
    party.members[i].maxHp = members[i][1];
    party.members[i].hpBonus = members[i][2];
    party.members[i].hp = members[i][3];
  }
  return party;
}

// Lists the HP of all places, empty ones too, so a change to a place that should be left alone is
// seen.
std::vector<int> hpOf(const EnterDungeonPartyInfo& party) {
  std::vector<int> hp;
  for (const EnterDungeonMonInfo& member : party.members) hp.push_back(member.hp);
  return hp;
}

// Full HP is maximum plus bonus: 1000 + 200 = 1200 for the first member. The second, at 0 HP,
// stays at 0 under Heal and gets 800 under Revival. The third comes down from 900 to its full 550.
// The last place counts as empty because its monster id is 0, so its HP stays 5 in spite of a
// maximum of 600.
TEST(DungeonPartyCareTest, HealAndRevivalRestoreToFullHpAndNoFurther) {
  // Monster id, maximum HP, leader bonus, current HP; the friend's place is empty.
  const std::vector<std::vector<int>> members = {
      {101, 1000, 200, 350}, {102, 800, 0, 0}, {103, 500, 50, 900}, {0, 0, 0, 0}, {0, 600, 0, 5}};
  EnterDungeonPartyInfo healed = partyOf(members);
  DungeonPartyCare::restoreParty(healed, DungeonPartyCare::Restore::Heal);
  EXPECT_EQ(hpOf(healed), (std::vector<int>{1200, 0, 550, 0, 5}));
  // restoreParty changes the party it is given, so Revival starts from a new one.
  EnterDungeonPartyInfo revived = partyOf(members);
  DungeonPartyCare::restoreParty(revived, DungeonPartyCare::Restore::Revival);
  EXPECT_EQ(hpOf(revived), (std::vector<int>{1200, 800, 550, 0, 5}));
}

// HP is held between 0 and maximum plus bonus. The percentage is rounded down: 1199 of 1200 gives
// 99, so 100 means full HP. The second member has a full HP of 0, so 50 is stored as 0 and its
// percentage is 0.
TEST(DungeonPartyCareTest, AFightsHpIsKeptWithinFullHp) {
  EnterDungeonPartyInfo party = partyOf({{101, 1000, 200, 0}, {102, 0, 0, 0}});
  struct HpCase {
    int hp;
    int member;
    // Whether the call accepts the member index. The party has places 0 to 4, so 5 and -1 are
    // turned down.
    bool stored;
    int kept;
    int percent;
  };
  const HpCase cases[] = {
      {600, 0, true, 600, 50},   {1500, 0, true, 1200, 100}, {-20, 0, true, 0, 0},
      {1199, 0, true, 1199, 99}, {50, 1, true, 0, 0},        {50, 5, false, 0, 0},
      {50, -1, false, 0, 0},
  };
  for (const HpCase& hp : cases) {
    EXPECT_EQ(DungeonPartyCare::setMonsterHp(party, hp.hp, hp.member), hp.stored) << hp.hp;
    // A refused index must not be used to read the members below.
    if (!hp.stored) continue;
    EXPECT_EQ(party.members[hp.member].hp, hp.kept) << hp.hp;
    EXPECT_EQ(DungeonPartyCare::hpPercent(party.members[hp.member]), hp.percent) << hp.hp;
  }
}

}  // namespace
