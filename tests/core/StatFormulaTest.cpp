// The stat and skill formulas against the fixture tables. Every value here is what
// the server computes too: the single-precision and double-precision steps are
// part of the expected results (a stat at the level cap can end one below the
// table's maximum, and 15 percent of 100 adds 14).
#include <map>
#include <string>
#include <vector>

#include "GameStateTest.h"
#include "core/ActorStat.h"
#include "core/BattleType.h"
#include "core/GameUtil.h"
#include "core/SkillForce.h"
#include "core/TableLookup.h"

namespace monstertest {
namespace {

// The body is empty because the fixture tables and the monsters, data and hold() used below come
// with GameStateTest.
class StatFormulaTest : public GameStateTest {};

// The stat is a plain int so that a row can hold a number outside eActorStat, such as 10; the test
// casts it at the call.
struct TableStatCase {
  const char* what;
  int monId;
  int level;
  int stat;
  int enhanceLevel;
  int expected;
};

// A stat grows in a straight line from level 1 to the level cap. Monster 201 has attack 100 at
// level 1 and 200 at its cap 3, so level 2 is halfway, 150. With cap 4, level 2 is a third of the
// way and 133.3 is cut to 133. A cap of 1 leaves no span to divide by, so the base stays. Enhance
// is added afterwards: 1500 hit points plus 2 times 50 make 1600. An unknown stat or monster gives
// 1, with no enhance on top.
const TableStatCase kTableStatCases[] = {
    {"attack at level 1 is the row's atk", 201, 1, eActorStat_Attack, 0, 100},
    {"attack at the level cap is max_atk", 201, 3, eActorStat_Attack, 0, 200},
    {"halfway with cap 3", 201, 2, eActorStat_Attack, 0, 150},
    {"cap 4, level 2 cuts toward zero", 202, 2, eActorStat_Attack, 0, 133},
    {"hit points grow the same way", 202, 2, eActorStat_Hp, 0, 200},
    {"single precision ends one below max_atk at the cap", 203, 8, eActorStat_Attack, 0, 1950},
    {"and one below max_hp", 203, 8, eActorStat_Hp, 0, 2000},
    {"a level cap of 1 keeps the base", 204, 5, eActorStat_Attack, 0, 100},
    {"enhance adds 50 hit points a level", 201, 2, eActorStat_Hp, 2, 1600},
    {"enhance adds 10 attack a level", 201, 1, eActorStat_Attack, 3, 130},
    {"enhance adds nothing to critical", 201, 2, eActorStat_Critical, 5, 10},
    {"enhance adds nothing to speed", 201, 2, eActorStat_Speed, 4, 50},
    {"evasion is the row's", 201, 9, eActorStat_Evasion, 0, 5},
    {"mechanic resistance is index 0", 201, 1, eActorStat_ResistMechanic, 0, 11},
    {"water resistance is index 2", 201, 1, eActorStat_ResistWater, 0, 13},
    {"dark resistance is index 4", 201, 1, eActorStat_ResistDark, 0, 15},
    {"an unknown stat number gives 1", 201, 1, 10, 2, 1},
    {"an unknown monster gives 1", 999, 1, eActorStat_Attack, 0, 1},
    {"a rarity symbol is no monster", 5001, 1, eActorStat_Hp, 0, 1},
};

TEST_F(StatFormulaTest, TableStatsFollowTheLevelFormula) {
  for (const TableStatCase& c : kTableStatCases) {
    EXPECT_EQ(GameUtil::statCalc(c.monId, c.level, static_cast<eActorStat>(c.stat), c.enhanceLevel),
              c.expected)
        << c.what;
  }
}

// expectedBonus is only the part above the table stat, not the total. The index in equipped is the
// slot and 0 marks an empty one. masteryLevels maps a mastery id to its held level, and a mastery
// counts only if it is equipped, held and in the table. runeKeys is raw JSON text that is pasted
// into the monster's row.
struct BonusCase {
  const char* what;
  int monId;  // held as seq 1
  int level;
  const char* runeKeys;  // more keys of the owned monster's row
  std::vector<int> equipped;
  std::map<int, int> masteryLevels;
  int stat;
  int expectedBonus;
};

// 201 at level 2: attack 150, HP 1500, species 3, element 2, character 2.
// 101 at level 1: attack 100, species 1, element 1. 202: character 3.
// clang-format off
const BonusCase kBonusCases[] = {
    {"a 10 percent attack mastery: 150 to 165", 201, 2, "", {11}, {{11, 1}}, eActorStat_Attack, 15},
    {"two of them compound: 165 to 181", 201, 2, "", {11, 0, 0, 11}, {{11, 1}}, eActorStat_Attack, 31},
    {"its second effect raises hit points 2 percent", 201, 2, "", {11}, {{11, 1}}, eActorStat_Hp, 30},
    {"at level 3 it gives 13 percent: 169", 201, 2, "", {11}, {{11, 3}}, eActorStat_Attack, 19},
    {"it has no critical effect", 201, 2, "", {11}, {{11, 3}}, eActorStat_Critical, 0},
    {"a species limit, another species", 201, 2, "", {12}, {{12, 1}}, eActorStat_Speed, 0},
    {"the same mastery on its species adds speed", 101, 1, "", {12}, {{12, 3}}, eActorStat_Speed, 4},
    {"15 percent of attack 100 adds 14", 101, 1, "", {12}, {{12, 1}}, eActorStat_Attack, 14},
    {"limit 1001 never applies", 201, 2, "", {13}, {{13, 1}}, eActorStat_Attack, 0},
    {"an element limit, its element: fire +7", 201, 2, "", {14}, {{14, 3}}, eActorStat_ResistFire, 7},
    {"and its second effect: mechanic +1", 201, 2, "", {14}, {{14, 3}}, eActorStat_ResistMechanic, 1},
    {"an element limit, another element", 101, 1, "", {14}, {{14, 3}}, eActorStat_ResistFire, 0},
    {"character 2: every resistance +7.5, cut", 201, 2, "", {15}, {{15, 2}}, eActorStat_ResistLight, 7},
    {"so the dark one too", 201, 2, "", {15}, {{15, 2}}, eActorStat_ResistDark, 7},
    {"and nothing else", 201, 2, "", {15}, {{15, 2}}, eActorStat_Attack, 0},
    {"another character gets none", 202, 2, "", {15}, {{15, 2}}, eActorStat_ResistLight, 0},
    {"an equipped mastery not held", 201, 2, "", {11}, {}, eActorStat_Attack, 0},
    {"a held mastery missing from the table", 201, 2, "", {99}, {{99, 1}}, eActorStat_Attack, 0},
    {"rune attack percent, then flat", 201, 2, R"("rune_atk": 10, "rune_add_atk": 5)", {}, {}, eActorStat_Attack, 20},
    {"rune HP percent, then flat", 201, 2, R"("rune_hp": 20, "rune_add_hp": 7)", {}, {}, eActorStat_Hp, 307},
    {"a 15 percent rune on attack 100 adds 14", 101, 1, R"("rune_atk": 15)", {}, {}, eActorStat_Attack, 14},
    {"rune speed", 201, 2, R"("rune_spd": 4)", {}, {}, eActorStat_Speed, 4},
    {"rune critical", 201, 2, R"("rune_crt": 2)", {}, {}, eActorStat_Critical, 2},
    {"rune evasion", 201, 2, R"("rune_ev": 3)", {}, {}, eActorStat_Evasion, 3},
    {"rune water resistance", 201, 2, R"("rune_resist_pys": 1, "rune_resist_water": 3)", {}, {}, eActorStat_ResistWater, 3},
    {"enhance on attack", 201, 2, R"("enhance_lv": 2)", {}, {}, eActorStat_Attack, 20},
    {"enhance on hit points", 201, 2, R"("enhance_lv": 2)", {}, {}, eActorStat_Hp, 100},
    {"enhance on speed", 201, 2, R"("enhance_lv": 2)", {}, {}, eActorStat_Speed, 0},
    {"masteries, runes, enhance: 150, 165, 181, 186, 196", 201, 2,
     R"("rune_atk": 10, "rune_add_atk": 5, "enhance_lv": 1)", {11}, {{11, 1}}, eActorStat_Attack, 46},
};
// clang-format on

TEST_F(StatFormulaTest, OwnedBonusesComeFromMasteriesRunesAndEnhance) {
  // Bonuses apply in a fixed order, and each percentage works on the value so far, cut to an
  // integer. In the last case 150 grows by the 10 percent mastery to 165, by the 10 percent rune
  // to 181 (181.5 cut), by the flat 5 to 186 and by one enhance level to 196, a bonus of 46.
  // Another order would give other numbers.
  for (const BonusCase& c : kBonusCases) {
    // Every case holds its monster as seq 1, so the one from the case before has to go first.
    monsters->Clear();
    // The row stays open, without its closing brace, so that more keys can follow; the brace is
    // added when the row is held.
    std::string row = R"({"seq": 1, "mon_id": )" + std::to_string(c.monId) + R"(, "mon_lv": )" +
                      std::to_string(c.level);
    // Without this test an empty runeKeys would leave a trailing comma, which is not valid JSON.
    if (*c.runeKeys) row += std::string(", ") + c.runeKeys;
    hold(row + "}");
    // Slots keep their ids between cases. Without the reset, the case that fills slots 0 and 3
    // would leave mastery 11 in slot 3, and the next case would count it twice.
    data->equippedMasteryIds.fill(0);
    for (size_t slot = 0; slot < c.equipped.size(); ++slot) {
      data->equippedMasteryIds[slot] = c.equipped[slot];
    }
    // Assigning the whole map also drops the masteries held by the case before.
    data->masteryInfo.levels = c.masteryLevels;
    EXPECT_EQ(GameUtil::statCalcPlus(1, static_cast<eActorStat>(c.stat)), c.expectedBonus)
        << c.what;
  }
}

TEST_F(StatFormulaTest, OwnedStatsUseTheMonstersLevel) {
  hold(R"({"seq": 1, "mon_id": 201, "mon_lv": 2})");
  data->equippedMasteryIds[0] = 11;
  data->masteryInfo.levels[11] = 1;
  // This overload takes the seq of an owned monster, not a monster id, and reads the level from
  // its row. The flag adds the result of statCalcPlus: 150 plus 15 makes 165.
  EXPECT_EQ(GameUtil::statCalc(1, eActorStat_Attack, false), 150);
  EXPECT_EQ(GameUtil::statCalc(1, eActorStat_Attack, true), 165);
  EXPECT_EQ(GameUtil::statCalc(1, eActorStat_Hp, false), 1500);
  EXPECT_EQ(GameUtil::statCalc(1, eActorStat_ResistDark, false), 15);
  // A seq that isn't held gives 0, while an unknown monster id in the table overload gives 1.
  EXPECT_EQ(GameUtil::statCalc(2, eActorStat_Attack, true), 0) << "a seq not held";
  EXPECT_EQ(GameUtil::statCalcPlus(2, eActorStat_Attack), 0);
}

TEST_F(StatFormulaTest, ElementRelations) {
  struct Case {
    int attacker;
    int defender;
    int expected;
  };
  // Elements 1, 3 and 2 form a ring: 1 against 3, 3 against 2 and 2 against 1 give 2, and the
  // reverse of each gives 0. Elements 4 and 5 give 2 in both directions. The other pairs here,
  // including numbers outside 1 to 5, give 1.
  const Case cases[] = {{2, 1, 2}, {1, 2, 0}, {4, 4, 1}, {1, 3, 2}, {3, 1, 0}, {3, 2, 2},
                        {2, 3, 0}, {4, 5, 2}, {5, 4, 2}, {5, 1, 1}, {0, 1, 1}, {6, 2, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(GameUtil::attributeRelation(c.attacker, c.defender), c.expected)
        << c.attacker << " against " << c.defender;
  }
}

TEST_F(StatFormulaTest, LeaderSkillConditions) {
  struct Case {
    const char* what;
    int skillId;
    int monId;
    int battleType;
    bool expected;
  };
  // The trigger picks what the skill depends on: the kind of battle for trigger 1, or the
  // monster's character, element or species for 2, 3 and 4. With trigger 1, set 1 applies in any
  // battle tested here, set 2 in the two dungeon types and set 3 in the arena. Unknown values and
  // ids end in false, so a gap in the tables never grants a bonus.
  const Case cases[] = {
      {"trigger 1, set 1: always", 3001, 101, eBattleType_Tower, true},
      {"set 2 in a dungeon", 3012, 101, eBattleType_Dungeon, true},
      {"set 2 in a special dungeon", 3012, 101, eBattleType_SpecialDungeon, true},
      {"set 2 in the arena", 3012, 101, eBattleType_Arena, false},
      {"set 3 in the arena", 3013, 101, eBattleType_Arena, true},
      {"set 3 in a dungeon", 3013, 101, eBattleType_Dungeon, false},
      {"another set value: never", 3015, 101, eBattleType_Dungeon, false},
      {"trigger 2: the monster's character", 3002, 102, eBattleType_Dungeon, true},
      {"trigger 2: another character", 3002, 101, eBattleType_Dungeon, false},
      {"trigger 3: the monster's element", 3003, 107, eBattleType_Dungeon, true},
      {"trigger 3: another element", 3003, 101, eBattleType_Dungeon, false},
      {"trigger 4: the monster's species", 3014, 103, eBattleType_Dungeon, true},
      {"trigger 4: another species", 3014, 101, eBattleType_Dungeon, false},
      {"another trigger: never", 3016, 101, eBattleType_Dungeon, false},
      {"an unknown skill", 4242, 101, eBattleType_Dungeon, false},
      {"an unknown monster", 3001, 999, eBattleType_Dungeon, false},
  };
  for (const Case& c : cases) {
    // The battle type is an input that checkApplyLeaderSkill takes from the shared game data and
    // not from its arguments, so it has to be set before each call.
    data->battleType = c.battleType;
    EXPECT_EQ(GameUtil::checkApplyLeaderSkill(c.skillId, c.monId), c.expected) << c.what;
  }
}

TEST_F(StatFormulaTest, LeaderForcesRaiseStatsInIntegers) {
  struct Case {
    const char* what;
    skillForce first;
    skillForce second;
    int hp, atk, spd;
    int expectedHp, expectedAtk, expectedSpd;
  };
  // A force starts with its type and its percentage: 2001 changes hit points, 2002 attack and 2003
  // speed. The second force works on the result of the first: 200 becomes 230, then 264.5 cut to
  // 264, where adding the percentages would give 260. Likewise, 1001 hit points plus 50 percent
  // are 1501.5, cut to 1501.
  const Case cases[] = {
      {"attack +15: 200 to 230", {2002, 15, 0, 0}, {}, 1000, 200, 90, 1000, 230, 90},
      {"attack -10: 200 to 180", {2002, -10, 0, 0}, {}, 1000, 200, 90, 1000, 180, 90},
      {"hit points cut toward zero", {2001, 50, 0, 0}, {}, 1001, 200, 90, 1501, 200, 90},
      {"speed cut toward zero", {2003, 10, 0, 0}, {}, 1000, 200, 95, 1000, 200, 104},
      {"two forces in order", {2002, 15, 0, 0}, {2002, 15, 0, 0}, 1000, 200, 90, 1000, 264, 90},
      {"other types change nothing",
       {2004, 10, 0, 0},
       {17, 10, 0, 0},
       1000,
       200,
       90,
       1000,
       200,
       90},
  };
  for (const Case& c : cases) {
    // The function changes the three stats in place, so every case works on its own copies.
    int hp = c.hp;
    int atk = c.atk;
    int spd = c.spd;
    GameUtil::setLeaderSkillForceStat(c.first, c.second, hp, atk, spd);
    EXPECT_EQ(hp, c.expectedHp) << c.what;
    EXPECT_EQ(atk, c.expectedAtk) << c.what;
    EXPECT_EQ(spd, c.expectedSpd) << c.what;
  }
  // The fixture's leader skill at level 2: attack +20 (it grows), hit points -10.
  const skillData* leader = findSkillRow(3011);
  ASSERT_NE(leader, nullptr);
  int hp = 1000;
  int atk = 200;
  int spd = 90;
  // getForce takes the index of the force and the skill level, and both forces are read at level
  // 2: 200 plus 20 percent is 240, and 1000 less 10 percent is 900.
  GameUtil::setLeaderSkillForceStat(leader->getForce(0, 2), leader->getForce(1, 2), hp, atk, spd);
  EXPECT_EQ(hp, 900);
  EXPECT_EQ(atk, 240);
  EXPECT_EQ(spd, 90);
}

TEST_F(StatFormulaTest, ForceTypesMapToTheirBuffs) {
  // Maps a force type to the buff it shows. Several types can share a buff, such as 7 and 8 for
  // buff 3, so a buff does not lead back to one type.
  const std::map<int, int> buffOf = {
      {5, 1},   {7, 3},   {8, 3},   {9, 33},  {10, 33}, {15, 29}, {16, 30}, {17, 31}, {19, 32},
      {22, 2},  {23, 35}, {24, 34}, {25, 5},  {26, 4},  {27, 9},  {28, 9},  {29, 36}, {30, 36},
      {31, 6},  {32, 6},  {33, 37}, {34, 37}, {35, 15}, {36, 15}, {37, 39}, {38, 39}, {41, 21},
      {42, 21}, {43, 22}, {44, 22}, {45, 23}, {46, 24}, {49, 38}, {50, 25}, {51, 16}, {52, 17},
      {53, 18}, {54, 10}, {55, 11}, {56, 12}, {57, 19}, {58, 20}, {59, 40}, {60, 41}, {61, 42},
      {62, 43}, {63, 26}, {64, 13}, {65, 7},  {66, 22}, {69, 27}, {70, 14}, {71, 8},  {72, 28}};
  // A map silently drops a repeated key, so the count catches a type that was entered twice in the
  // list above.
  ASSERT_EQ(buffOf.size(), 54u);
  // Runs through the gaps too, such as 6, 47 and the leader types 2001 to 2003, so a type that
  // gains a buff by mistake fails here.
  for (int type = -1; type <= 2010; ++type) {
    const auto buff = buffOf.find(type);
    const std::vector<int> expected =
        buff == buffOf.end() ? std::vector<int>() : std::vector<int>{buff->second};
    EXPECT_EQ(GameUtil::skillEffectType2BuffID(type), expected) << "force type " << type;
  }
  // A skill collects the buffs of its forces in their order, and a type without a buff adds
  // nothing: for skill 1001, type 1 is skipped and type 30 gives 36.
  EXPECT_EQ(GameUtil::skillID2BuffID(1016), (std::vector<int>{3, 35})) << "types 7 and 23";
  EXPECT_EQ(GameUtil::skillID2BuffID(1001), (std::vector<int>{36})) << "types 1 and 30";
  EXPECT_TRUE(GameUtil::skillID2BuffID(4242).empty());
}

TEST_F(StatFormulaTest, DescriptionsFillTheirNumberedPlaceholders) {
  const skillData* skill = findSkillRow(1016);
  ASSERT_NE(skill, nullptr);
  // "@9" and "@12" name nothing and go; a last lone "@" goes too.
  EXPECT_EQ(GameUtil::getSkillDetail(skill, 1),
            "Hits 120 for 3 turns, then 30 for 2; trigger 40, corrections 5 and 7. End");
  // Two levels up, 120 becomes 126, while the durations, the second value, the trigger and the
  // corrections keep their level 1 numbers.
  EXPECT_EQ(GameUtil::getSkillDetail(skill, 3),
            "Hits 126 for 3 turns, then 30 for 2; trigger 40, corrections 5 and 7. End")
      << "only the growing effect changes with the level";
  // A missing skill or mastery gives the text "NULL", not an empty string, so a caller can't
  // detect the failure by testing for emptiness.
  EXPECT_EQ(GameUtil::getSkillDetail(nullptr, 1), "NULL");

  EXPECT_EQ(GameUtil::getMasteryDetail(11, 1), "Attack +10%, HP +2%");
  // Decimals appear only where they are needed, 13 but 2.5. The 13 percent is the same value that
  // lifts attack 150 to 169 in the bonus cases.
  EXPECT_EQ(GameUtil::getMasteryDetail(11, 3), "Attack +13%, HP +2.5%");
  EXPECT_EQ(GameUtil::getMasteryDetail(99, 1), "NULL");
}

TEST_F(StatFormulaTest, RaritySymbolsAndBattleCharacters) {
  // Tests both sides of each limit: rarity symbols are the ids 5001 to 5006, and the characters
  // that can battle are 1 to 4.
  EXPECT_FALSE(GameUtil::isMonsterRareSymbol(5000));
  EXPECT_TRUE(GameUtil::isMonsterRareSymbol(5001));
  EXPECT_TRUE(GameUtil::isMonsterRareSymbol(5006));
  EXPECT_FALSE(GameUtil::isMonsterRareSymbol(5007));
  EXPECT_FALSE(GameUtil::isMonsterCharBattleEnable(0));
  EXPECT_TRUE(GameUtil::isMonsterCharBattleEnable(1));
  EXPECT_TRUE(GameUtil::isMonsterCharBattleEnable(4));
  EXPECT_FALSE(GameUtil::isMonsterCharBattleEnable(5));
}

}  // namespace
}  // namespace monstertest
