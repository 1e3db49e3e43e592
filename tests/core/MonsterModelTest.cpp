// The owned monsters (UserMonster, MonsterManager), the opponent summaries and the
// battle stat blocks of every source, against the fixture tables.
#include <string>
#include <vector>

#include "GameStateTest.h"
#include "core/BattleMonData.h"
#include "core/BattleType.h"
#include "core/CustomMonsterData.h"
#include "core/DefenceTowerInfo.h"
#include "core/MonCreateData.h"
#include "core/MonsterListListener.h"
#include "support/LogCapture.h"

namespace monstertest {
namespace {

// The tests use data, monsters, json and hold from GameStateTest. Stat blocks are built from what
// a test has put into data, so the battle type and the matching party or enemy list must be set
// before create or createEnemy is called.
class MonsterModel : public GameStateTest {};

// What the shared monster list would have been told.
class RecordingMonsterList : public MonsterListListener {
 public:
  // The calls are kept as text in the order they arrive. Comparing the whole list then checks the
  // kind, the seq and the order at once, and also that no further call was made.
  void addMonster(const UserMonster* monster) override {
    calls.push_back("add " + std::to_string(monster->seq));
  }
  void updateMonster(int seq) override { calls.push_back("update " + std::to_string(seq)); }
  void removeMonster(int seq) override { calls.push_back("remove " + std::to_string(seq)); }
  void setInvenSize(int size) override { calls.push_back("room " + std::to_string(size)); }

  std::vector<std::string> calls;
};

// The price is the seq times 100, so a price read back tells which monster it came from: 200
// belongs to seq 2.
std::string monsterRow(int seq, int monId) {
  return R"({"seq": )" + std::to_string(seq) + R"(, "mon_id": )" + std::to_string(monId) +
         R"(, "mon_lv": 5, "sell_mon_price": )" + std::to_string(seq * 100) + "}";
}

bool sameForce(const skillForce& a, const skillForce& b) {
  return a.type == b.type && a.value == b.value && a.correct == b.correct && a.turn == b.turn;
}

// Every field, each under its own name.
void expectBlock(const MonCreateData& actual, const MonCreateData& expected) {
  // EXPECT is used throughout, so one run shows every field that differs. Callers start from a
  // default block and set just what should differ, which means a field left over from an earlier
  // create, or filled by mistake, is noticed too.
  EXPECT_EQ(actual.seq, expected.seq) << "seq";
  EXPECT_EQ(actual.monID, expected.monID) << "monID";
  EXPECT_EQ(actual.level, expected.level) << "level";
  EXPECT_EQ(actual.enhanceLv, expected.enhanceLv) << "enhanceLv";
  EXPECT_EQ(actual.maxHp, expected.maxHp) << "maxHp";
  EXPECT_EQ(actual.hp, expected.hp) << "hp";
  EXPECT_EQ(actual.atk, expected.atk) << "atk";
  EXPECT_EQ(actual.spd, expected.spd) << "spd";
  EXPECT_EQ(actual.ct, expected.ct) << "ct";
  EXPECT_EQ(actual.eva, expected.eva) << "eva";
  for (int i = 0; i < MonCreateData::kResistCount; ++i) {
    EXPECT_EQ(actual.resist[i], expected.resist[i]) << "resist " << i;
  }
  EXPECT_EQ(actual.hpBonus, expected.hpBonus) << "hpBonus";
  EXPECT_EQ(actual.atkBonus, expected.atkBonus) << "atkBonus";
  EXPECT_EQ(actual.spdBonus, expected.spdBonus) << "spdBonus";
  for (int i = 0; i < MonCreateData::kSkillCount; ++i) {
    EXPECT_EQ(actual.skills[i], expected.skills[i])
        << "skill " << i << ": " << actual.skills[i].id << "/" << actual.skills[i].level;
  }
  for (int i = 0; i < MonCreateData::kActiveSkillCount; ++i) {
    EXPECT_EQ(actual.skillTurn[i], expected.skillTurn[i]) << "skillTurn " << i;
  }
  for (int i = 0; i < MonCreateData::kLeaderForceCount; ++i) {
    // The message prints type and value, but sameForce also compares correct and turn, so a
    // failure can show two equal pairs.
    EXPECT_TRUE(sameForce(actual.leaderForce[i], expected.leaderForce[i]))
        << "leaderForce " << i << ": " << actual.leaderForce[i].type << "/"
        << actual.leaderForce[i].value;
  }
  EXPECT_EQ(actual.partyPosition, expected.partyPosition) << "partyPosition";
  EXPECT_EQ(actual.dropGold, expected.dropGold) << "dropGold";
  EXPECT_EQ(actual.dropMon, expected.dropMon) << "dropMon";
  EXPECT_EQ(actual.dropLv, expected.dropLv) << "dropLv";
}

// Neighbouring keys carry different numbers, so two keys read into each other's fields would be
// noticed. Both rune arrays have 18 entries, two more than are kept.
TEST_F(MonsterModel, AnOwnedMonsterReadsEveryKey) {
  UserMonster monster;
  monster.locked = true;
  monster.set(json(R"({
    "seq": 7, "mon_id": 201, "mon_lv": 12, "mon_min_exp": 100, "mon_max_exp": 200, "mon_exp": 150,
    "skill_active_1": 1016, "skill_active_1_lv": 2, "skill_active_2": 1002, "skill_active_2_lv": 3,
    "skill_passive": 2001, "skill_passive_lv": 4, "skill_leader": 3011, "skill_leader_lv": 5,
    "enhance_lv": 3, "fusion_mon_exp": 60, "fusion_mon_price": 700, "sell_mon_price": 800,
    "rune_slot": [true, 1, false, 0, true, true, true, true, true, true, true, true, true, true, true, false, true, true],
    "rune_equip": [11, 0, "x", 13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 17, 18],
    "rune_atk": 1, "rune_hp": 2, "rune_spd": 3, "rune_crt": 4, "rune_ev": 5,
    "rune_resist_pys": 6, "rune_resist_fire": 7, "rune_resist_water": 8, "rune_resist_light": 9,
    "rune_resist_dark": 10, "rune_add_atk": 11, "rune_add_hp": 12, "del_yn": true})"));
  EXPECT_EQ(monster.seq, 7);
  EXPECT_EQ(monster.mon_id, 201);
  EXPECT_EQ(monster.mon_lv, 12);
  EXPECT_EQ(monster.mon_min_exp, 100);
  EXPECT_EQ(monster.mon_max_exp, 200);
  EXPECT_EQ(monster.mon_exp, 150);
  EXPECT_EQ(monster.skills[0], (SkillSlot{1016, 2}));
  EXPECT_EQ(monster.skills[1], (SkillSlot{1002, 3}));
  EXPECT_EQ(monster.skills[2], (SkillSlot{2001, 4}));
  EXPECT_EQ(monster.skills[3], (SkillSlot{3011, 5}));
  EXPECT_EQ(monster.enhance_lv, 3);
  EXPECT_EQ(monster.fusion_mon_exp, 60);
  EXPECT_EQ(monster.fusion_mon_price, 700);
  EXPECT_EQ(monster.sell_mon_price, 800);
  EXPECT_TRUE(monster.rune_slot[0]);
  EXPECT_TRUE(monster.rune_slot[1]) << "a 1 opens the slot";
  EXPECT_FALSE(monster.rune_slot[2]);
  EXPECT_FALSE(monster.rune_slot[15]) << "entries beyond the sixteenth are ignored";
  EXPECT_EQ(monster.rune_equip[0], 11);
  EXPECT_EQ(monster.rune_equip[2], 0) << "a text is no rune";
  EXPECT_EQ(monster.rune_equip[3], 13);
  EXPECT_EQ(monster.rune_equip[15], 16);
  EXPECT_EQ(monster.rune_atk, 1);
  EXPECT_EQ(monster.rune_hp, 2);
  EXPECT_EQ(monster.rune_spd, 3);
  EXPECT_EQ(monster.rune_crt, 4);
  EXPECT_EQ(monster.rune_ev, 5);
  // The five resistances are stored in the order pys, fire, water, light, dark, which the row
  // gives as 6 to 10.
  for (int i = 0; i < UserMonster::kResistCount; ++i) EXPECT_EQ(monster.rune_resist[i], 6 + i);
  EXPECT_EQ(monster.rune_add_atk, 11);
  EXPECT_EQ(monster.rune_add_hp, 12);
  EXPECT_TRUE(monster.del_yn);
  EXPECT_TRUE(monster.locked) << "the row does not carry the lock";

  // Read again from a short row whose level has the wrong kind: all back to 0.
  monster.set(json(R"({"seq": 7, "mon_lv": "12"})"));
  // The text "12" is not converted to a number. A key that is absent or of the wrong kind gives 0
  // and not the value read before, so a partial row can not be used to update a monster.
  EXPECT_EQ(monster.mon_lv, 0);
  EXPECT_EQ(monster.mon_id, 0);
  EXPECT_EQ(monster.skills[3], SkillSlot());
  EXPECT_FALSE(monster.rune_slot[0]);
  EXPECT_EQ(monster.rune_equip[0], 0);
  EXPECT_FALSE(monster.del_yn);
}

// The counts by id are kept next to the monsters and have to agree with them. Id 999 is not in the
// monster table, so its row is neither stored, counted nor passed to the listener, and three of
// the four rows remain.
TEST_F(MonsterModel, InitHoldsKnownMonstersAndCountsThemById) {
  RecordingMonsterList list;
  monsters->setListListener(&list);
  data->debugLevel = 1;
  test::LogCapture log;
  // An old value is planted here so that the clearing by init can be seen.
  monsters->resultMonsterSeq = 9;
  monsters->init(json("[" + monsterRow(1, 101) + "," + monsterRow(2, 101) + "," +
                      monsterRow(3, 104) + "," + monsterRow(4, 999) + "]"));
  EXPECT_EQ(monsters->getMonsterCount(), 3);
  EXPECT_EQ(monsters->resultMonsterSeq, 0) << "init clears";
  EXPECT_EQ(monsters->getUserMonsterID2Count(101), 2);
  EXPECT_EQ(monsters->getUserMonsterID2Count(104), 1);
  EXPECT_EQ(monsters->getUserMonsterID2Count(999), 0);
  EXPECT_EQ(monsters->getMonster(4), nullptr);
  EXPECT_TRUE(log.contains("MonsterManager::addMonster failed 999 not exists dataSheet"));
  EXPECT_EQ(list.calls, (std::vector<std::string>{"add 1", "add 2", "add 3"}));
  // The argument is a seq, not a monster id, and a seq that is not held is worth 0.
  EXPECT_EQ(monsters->sellGoldCalc(2), 200);
  EXPECT_EQ(monsters->sellGoldCalc(8), 0) << "not held";
}

// The seq decides whether a row adds a monster or replaces one, and del_yn turns the row into a
// removal. Both the count by id and the listener have to follow each of these.
TEST_F(MonsterModel, SetMonsterAddsReplacesAndRemoves) {
  RecordingMonsterList list;
  monsters->setListListener(&list);
  hold(monsterRow(1, 101));
  hold(monsterRow(2, 101));
  // The two additions are dropped from the record, so the comparison below starts with the first
  // replacement.
  list.calls.clear();

  // An unknown id changes nothing, deleted or not.
  hold(R"({"seq": 1, "mon_id": 999, "del_yn": true})");
  // The id is checked before anything else. That is why seq 1 stays held although the row above
  // asks for its deletion.
  hold(R"({"seq": 5, "mon_id": 999})");
  EXPECT_EQ(monsters->getMonsterCount(), 2);
  EXPECT_TRUE(list.calls.empty());

  // Replacing takes every field, the lock included.
  UserMonster locked = *monsters->getMonster(2);
  locked.locked = true;
  monsters->setMonster(locked);
  ASSERT_TRUE(monsters->getMonster(2)->locked);
  // A JSON row carries no lock, so replacing a locked monster with one unlocks it. Code that wants
  // to keep the lock has to pass it on, as the copy above does.
  hold(R"({"seq": 2, "mon_id": 101, "mon_lv": 9})");
  EXPECT_EQ(monsters->getMonster(2)->mon_lv, 9);
  EXPECT_FALSE(monsters->getMonster(2)->locked);
  EXPECT_EQ(monsters->getUserMonsterID2Count(101), 2);

  // An evolution keeps the seq and changes the id: the counts follow.
  hold(R"({"seq": 2, "mon_id": 102, "mon_lv": 1})");
  EXPECT_EQ(monsters->getUserMonsterID2Count(101), 1);
  EXPECT_EQ(monsters->getUserMonsterID2Count(102), 1);

  // Deleting lowers the count of the id held under the seq.
  hold(R"({"seq": 2, "mon_id": 101, "del_yn": true})");
  EXPECT_EQ(monsters->getMonster(2), nullptr);
  EXPECT_EQ(monsters->getUserMonsterID2Count(102), 0);
  EXPECT_EQ(monsters->getUserMonsterID2Count(101), 1);
  // Deleting a seq not held still tells the list and leaves the counts alone.
  hold(R"({"seq": 8, "mon_id": 101, "del_yn": true})");
  EXPECT_EQ(monsters->getUserMonsterID2Count(101), 1);
  // The three updates are the locked copy, the level 9 row and the evolution.
  EXPECT_EQ(list.calls,
            (std::vector<std::string>{"update 2", "update 2", "update 2", "remove 2", "remove 8"}));

  UserMonster again = *monsters->getMonster(1);
  again.locked = true;
  monsters->setMonster(again);
  monsters->setUnlockAllMonster();
  EXPECT_FALSE(monsters->getMonster(1)->locked);
}

// A draw of ten needs ten free places: 90 + 10 fits into 100, while 91 + 10 does not. The
// inventory is full when the count reaches inven_cnt. Every row has its own seq, since a repeated
// one would replace a monster and not add to the count.
TEST_F(MonsterModel, InventoryRoom) {
  data->userInfo.inven_cnt = 100;
  for (int seq = 1; seq <= 90; ++seq) hold(monsterRow(seq, 101));
  EXPECT_FALSE(monsters->isMonsterInven10GatchaNotEnough()) << "90 of 100";
  EXPECT_FALSE(monsters->isMonsterInvenFull());
  hold(monsterRow(91, 101));
  EXPECT_TRUE(monsters->isMonsterInven10GatchaNotEnough()) << "91 of 100";
  for (int seq = 92; seq <= 99; ++seq) hold(monsterRow(seq, 101));
  EXPECT_FALSE(monsters->isMonsterInvenFull());
  hold(monsterRow(100, 101));
  EXPECT_TRUE(monsters->isMonsterInvenFull());
}

// With party_cnt 2 the pages 0 and 1 are searched. The count is also limited to the number of
// pages that exist, so a value of 50 does not lead past the end of the array.
TEST_F(MonsterModel, TeamMembershipLooksAtTheValidPagesOnly) {
  data->userInfo.party_cnt = 2;
  data->partyInfo.pages[1].monsters[3] = 5;
  data->partyInfo.pages[2].monsters[0] = 6;
  data->partyInfo.decks[0].monsters[0] = 7;
  EXPECT_TRUE(monsters->isMonsterEquipParty(5));
  EXPECT_FALSE(monsters->isMonsterEquipParty(6)) << "page 2 is beyond party_cnt";
  EXPECT_FALSE(monsters->isMonsterEquipParty(7)) << "decks are not searched";
  data->userInfo.party_cnt = 50;
  EXPECT_TRUE(monsters->isMonsterEquipParty(6)) << "a count beyond the pages stops at the last";
}

// The first id is the monster to be evolved, the second the one offered for it. A material is
// either a monster id or a rarity symbol; 5003 accepts a monster of rarity 3, but not one with
// character 5. An id missing from the table on either side gives false.
TEST_F(MonsterModel, EvolutionMaterials) {
  struct Case {
    const char* what;
    int target;
    int candidate;
    bool expected;
  };
  // 201 takes the rarity symbol 5003 and monster 101.
  const Case cases[] = {
      {"rarity 3 with a battle character", 201, 102, true},
      {"rarity 3 with character 5", 201, 203, false},
      {"rarity 4", 201, 103, false},
      {"named by id", 201, 101, true},
      {"not named", 101, 104, false},
      {"an unknown candidate", 201, 999, false},
      {"an unknown target", 999, 101, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(monsters->isEvolutionMaterialMonster(c.target, c.candidate), c.expected) << c.what;
  }
}

// A member of the entered party with a leader skill that always applies.
const char* const kPartyMember =
    R"({"seq": 11, "mon_id": 201, "mon_lv": 2, "enhance_lv": 1, "hp": 1000,
    "atk": 200, "spd": 95, "crt": 12, "ev": 7, "resist_pys": 1, "resist_fire": 2, "resist_water": 3,
    "resist_light": 4, "resist_dark": 5, "skill_active_1": 1016, "skill_active_1_lv": 1,
    "skill_active_2": 1002, "skill_active_2_lv": 2, "skill_passive": 2001, "skill_passive_lv": 3,
    "skill_leader": 3011, "skill_leader_lv": 2})";

// The deck puts seq 11 in the first place, and the entered party holds the row with that seq. The
// leader skill lowers hit points by 10 percent and raises attack by 20 percent.
TEST_F(MonsterModel, AStatBlockFromTheEnteredParty) {
  data->battleType = eBattleType_Arena;
  data->partyInfo.decks[0].monsters[0] = 11;
  data->enterParty.init(json(std::string("[") + kPartyMember + "]"), true);

  MonCreateData block;
  ASSERT_TRUE(block.create(0));
  MonCreateData expected;
  expected.seq = 11;
  expected.monID = 201;
  expected.level = 2;
  expected.enhanceLv = 1;
  // The two bonuses are kept in different ways. hp already contains its bonus while maxHp stays at
  // the base; atk stays at the base and its bonus stands in atkBonus alone. Adding hpBonus to hp
  // again would count it twice.
  expected.maxHp = 1000;
  expected.hp = 900;   // 1000 x 90 / 100
  expected.atk = 200;  // the base: the bonus is kept apart
  expected.spd = 95;
  expected.ct = 12;
  expected.eva = 7;
  for (int i = 0; i < 5; ++i) expected.resist[i] = i + 1;
  expected.hpBonus = -100;
  expected.atkBonus = 40;  // 200 x 120 / 100 - 200: the leader skill at level 2
  expected.spdBonus = 0;
  expected.skills[0] = {1016, 1};
  expected.skills[1] = {1002, 2};
  expected.skills[2] = {2001, 3};
  expected.skills[3] = {3011, 2};
  // An owned monster takes the turns as the skill table has them, so a skill of turn 0 stays at 0.
  // Creation by id gives 1 for the same skill.
  expected.skillTurn[0] = 0;  // a skill of turn 0
  expected.skillTurn[1] = 3;
  // Type 2002 acts on attack and 2001 on hit points, both in percent. The remaining entries stay
  // empty.
  expected.leaderForce[0] = {2002, 20, 0, 0};
  expected.leaderForce[1] = {2001, -10, 0, 0};
  expected.partyPosition = 0;
  expectBlock(block, expected);

  // An empty place inside the party still returns true and is marked by position 5, so a caller
  // must look at the position as well as the result. An index outside the party returns false.
  EXPECT_TRUE(block.create(4));
  EXPECT_EQ(block.getPartyPosition(), 5) << "an empty member";
  EXPECT_FALSE(block.create(5));
  EXPECT_FALSE(block.create(-1));
}

// A boss group: boss skill 1 is 0 and boss skill 2 is 17 (no such skill).
const char* const kBossGroups = R"([{"dungeon_no": 1001, "enemy_set": 4, "enemy_grade": 2,
    "mon_leader": 103, "mon_leader_lv": 10, "mon_leader_atk": 300, "mon_leader_spd": 92, "mon_leader_hp": 4000,
    "mon_1": 101, "mon_1_lv": 8, "mon_1_atk": 150, "mon_1_spd": 90, "mon_1_hp": 1200,
    "mon_2": 999, "mon_2_lv": 8,
    "boss_skill_1": 0, "boss_skill_2": 17, "drop_gold": 500, "drop_mon": 104, "drop_lv": 3}])";

// The battle type selects the source of the enemies, and appearMonIndex selects the group within
// the dungeon's list. Place 0 is the group's leader and place 1 is mon_1.
TEST_F(MonsterModel, AStatBlockFromTheDungeonsEnemyGroup) {
  data->battleType = eBattleType_Dungeon;
  ASSERT_EQ(data->setDungeonMonsters(json(kBossGroups)), 1);
  data->appearMonIndex = 0;

  MonCreateData block;
  ASSERT_TRUE(block.createEnemy(0, true));
  MonCreateData expected;
  // A monster that the player does not own has seq -1.
  expected.seq = -1;
  expected.monID = 103;
  expected.level = 10;
  expected.maxHp = 4000;
  expected.hp = 4000;
  expected.atk = 300;
  expected.spd = 92;
  // The table's skills at level 1; only boss skill 2 is set, so only active 2 changes.
  expected.skills[0] = {1003, 1};
  // On this path the two boss skills are judged separately: the 0 leaves active skill 1 as the
  // table has it, while 17 replaces active skill 2. Creation by id replaces them together or not
  // at all.
  expected.skills[1] = {17, 1};
  expected.skills[2] = {2003, 1};
  expected.skills[3] = {3003, 1};
  expected.skillTurn[0] = 4;
  expected.skillTurn[1] = 0;  // not in the skill table
  expected.partyPosition = 0;
  expected.dropGold = 500;
  expected.dropMon = 104;
  expected.dropLv = 3;
  expectBlock(block, expected);

  // The same block is filled again, so the leader's drops must be gone: 500 gold before, 0 now.
  ASSERT_TRUE(block.createEnemy(1, false));
  EXPECT_EQ(block.getMonID(), 101);
  EXPECT_EQ(block.getSkill(1), (SkillSlot{1002, 1})) << "boss skills are the leader's only";
  EXPECT_EQ(block.getDropCoin(), 0);
  EXPECT_EQ(block.getPartyPosition(), 1);
  EXPECT_FALSE(block.createEnemy(2, true)) << "an id not in the monster table";
  EXPECT_FALSE(block.createEnemy(5, true));
  // The list holds a single group, so index 3 points to none.
  data->appearMonIndex = 3;
  EXPECT_FALSE(block.createEnemy(0, true)) << "no such group";
  data->battleType = eBattleType_DeckBattle;
  data->appearMonIndex = 0;
  EXPECT_FALSE(block.createEnemy(0, true)) << "deck battles build their enemies by id";
}

const char* const kOpponent = R"({"mon_role": 1, "mon_id": 104, "mon_lv": 8, "hp": 2000, "atk": 260,
    "spd": 93, "ev": 4, "crt": 9, "enhance_lv": 2, "resist_pys": 5, "resist_fire": 25, "resist_water": 0,
    "resist_light": 1, "resist_dark": 2, "skill_active_1": 1004, "skill_active_1_lv": 3,
    "skill_active_2": 4242, "skill_active_2_lv": 1, "skill_passive": 2004, "skill_passive_lv": 2,
    "skill_leader": 3001, "skill_leader_lv": 1, "hash_val": "h1"})";

// The block that kOpponent gives as an enemy: every number of the summary, the
// skills with their levels, the first turn of active skill 1; no bonuses.
MonCreateData opponentBlock() {
  // Two fields are left for the callers to set, because the sources differ in them: the first turn
  // of active skill 2 and the party position. The summary's enhance_lv of 2 does not reach the
  // block, so enhanceLv stays at its default.
  MonCreateData expected;
  expected.seq = -1;
  expected.monID = 104;
  expected.level = 8;
  expected.maxHp = 2000;
  expected.hp = 2000;
  expected.atk = 260;
  expected.spd = 93;
  expected.ct = 9;
  expected.eva = 4;
  // The order is the one used by the block: pys, fire, water, light, dark.
  const int resist[] = {5, 25, 0, 1, 2};
  for (int i = 0; i < 5; ++i) expected.resist[i] = resist[i];
  expected.skills[0] = {1004, 3};
  expected.skills[1] = {4242, 1};
  expected.skills[2] = {2004, 2};
  expected.skills[3] = {3001, 1};
  expected.skillTurn[0] = 2;
  return expected;
}

// The place asked for is also the party position of the block. A place that exists but was never
// filled returns false, unlike an empty member of the player's own party.
TEST_F(MonsterModel, AStatBlockFromATowerOpponent) {
  data->battleType = eBattleType_Tower;
  data->towerMonInfo.monsters[1].set(json(kOpponent), false);

  MonCreateData block;
  ASSERT_TRUE(block.createEnemy(1, true));
  MonCreateData expected = opponentBlock();
  expected.skillTurn[1] = 0;
  expected.partyPosition = 1;
  expectBlock(block, expected);

  EXPECT_FALSE(block.createEnemy(0, true)) << "an empty summary";
  EXPECT_FALSE(block.createEnemy(4, true)) << "the tower has four places";
}

// This overload takes the summary directly and needs neither a battle type nor a place, so the
// party position keeps its default.
TEST_F(MonsterModel, AStatBlockFromAnOpponentSummary) {
  CustomMonsterData summary;
  summary.set(json(kOpponent), true);
  EXPECT_EQ(summary.enhanceLv, 2);
  EXPECT_EQ(summary.hashVal, "h1");

  MonCreateData block;
  ASSERT_TRUE(block.create(&summary));
  MonCreateData expected = opponentBlock();
  // The first turn of a skill missing from the table depends on the source: 1 here and for the
  // defence fighter, 0 for dungeon and tower enemies.
  expected.skillTurn[1] = 1;  // shown as 1 when the skill is not in the table
  expectBlock(block, expected);
  EXPECT_FALSE(block.create(static_cast<const CustomMonsterData*>(nullptr)));

  summary.Clear();
  EXPECT_EQ(summary.getMonID(), 0);
  EXPECT_EQ(summary.getSkill(0), SkillSlot());
  EXPECT_EQ(summary.hashVal, "h1") << "Clear keeps the text";
}

// The effect comes from the leader skill of the monster in place 0 and applies to the one in place
// 1, whose own leader skill 3001 is not used. 2000 x 120 / 100 = 2400, so the bonus is 400 and the
// maximum stays 2000.
TEST_F(MonsterModel, ArenaAndGuildOpponentsTakeTheirLeadersSkill) {
  // Leader skill 3013 raises hit points by 20 percent, in the arena only.
  const std::string leader = R"({"mon_id": 101, "mon_lv": 5, "hp": 800, "atk": 120, "spd": 90,
      "skill_leader": 3013, "skill_leader_lv": 1})";
  data->arenaBattleEnemy.monsters[0].set(json(leader), true);
  data->arenaBattleEnemy.monsters[1].set(json(kOpponent), true);
  data->guildMatchEnemy.monsters[0].set(json(leader), true);
  data->guildMatchEnemy.monsters[1].set(json(kOpponent), true);

  MonCreateData block;
  // Both enemy lists hold the same two monsters, so the battle type alone makes the difference
  // between the two halves of the test.
  data->battleType = eBattleType_Arena;
  ASSERT_TRUE(block.createEnemy(1, true));
  EXPECT_EQ(block.getMaxHp(), 2000);
  EXPECT_EQ(block.getHp(), 2400);
  EXPECT_EQ(block.getHpBonus(), 400);
  EXPECT_EQ(block.getAtkBonus(), 0);
  EXPECT_EQ(block.getEnhanceLv(), 0);
  EXPECT_EQ(block.getLeaderSkillForce(0).type, 2001);
  EXPECT_EQ(block.getLeaderSkillForce(2).type, 0);
  EXPECT_EQ(block.getSkillTurn(0), 2);
  EXPECT_FALSE(block.createEnemy(5, true));

  data->battleType = eBattleType_GuildBattle;
  ASSERT_TRUE(block.createEnemy(1, true));
  EXPECT_EQ(block.getHp(), 2000) << "3013 applies in the arena only";
  EXPECT_EQ(block.getHpBonus(), 0);
  EXPECT_EQ(block.getLeaderSkillForce(0).type, 0);
}

// Place 0 is the boss. Its maximum comes from raidBossMaxHp and its current hit points from the
// summary, so it can enter the battle already hurt: 41000 of 90000. For the monster beside it the
// summary's 5000 is the maximum as well.
TEST_F(MonsterModel, TheRaidBossFightsAgainstTheStoredMaximum) {
  data->battleType = eBattleType_Raid;
  data->raidBossMaxHp = 90000;
  data->raidBattleInfo.monsters[0].set(
      json(R"({"mon_id": 106, "mon_lv": 30, "hp": 41000, "atk": 900})"), false);
  data->raidBattleInfo.monsters[1].set(json(R"({"mon_id": 105, "mon_lv": 30, "hp": 5000})"), false);
  MonCreateData block;
  ASSERT_TRUE(block.createEnemy(0, false));
  EXPECT_EQ(block.getMaxHp(), 90000);
  EXPECT_EQ(block.getHp(), 41000);
  ASSERT_TRUE(block.createEnemy(1, false));
  EXPECT_EQ(block.getMaxHp(), 5000);
  EXPECT_FALSE(block.createEnemy(4, false));
}

// The random draw is passed in, which makes the first turns predictable and countable. A skill of
// turn n starts at draw mod n + 1, so between 1 and n: 7 mod 3 + 1 = 2. A skill of turn 0 must not
// be drawn for, since that would divide by zero.
TEST_F(MonsterModel, AMonsterByIdDrawsItsFirstTurns) {
  int draws = 0;
  const MonCreateData::RandomDraw draw = [&draws] {
    ++draws;
    return 7L;
  };
  // The fighter supplies the skills and their levels. Slot 2 is left empty and has to stay empty
  // in the block.
  BattleMonData fighter;
  fighter.monId = 201;
  fighter.level = 2;
  fighter.skills[0] = {1016, 1};  // turn 0: first turn 1 without a draw
  fighter.skills[1] = {1002, 1};  // turn 3: 7 mod 3 + 1
  fighter.skills[3] = {3011, 1};

  MonCreateData block;
  ASSERT_TRUE(block.create(201, 2, 3, true, nullptr, &fighter, draw));
  EXPECT_EQ(draws, 1);
  MonCreateData expected;
  expected.seq = -1;
  expected.monID = 201;
  expected.level = 2;
  // No group is passed, and nothing else in the call carries these stats, so they come from the
  // fixture tables for monster 201 at level 2.
  expected.maxHp = 1500;
  expected.hp = 1500;
  expected.atk = 150;
  expected.spd = 50;
  expected.skills[0] = {1016, 1};
  expected.skills[1] = {1002, 1};
  expected.skills[3] = {3011, 1};
  expected.skillTurn[0] = 1;
  expected.skillTurn[1] = 2;
  expected.partyPosition = 3;
  expectBlock(block, expected);

  // With a group the group's stats count; a boss takes its skills only as a pair.
  ASSERT_EQ(data->setDungeonMonsters(json(kBossGroups)), 1);
  const DungeonMonsterData* group = data->getDungeonMonsterWithIndex(0);
  ASSERT_NE(group, nullptr);
  ASSERT_TRUE(block.create(103, 10, 0, true, group, &fighter, draw));
  // These three are the group's numbers for its leader, not the ones of the monster table.
  EXPECT_EQ(block.getAtk(), 300);
  EXPECT_EQ(block.getMaxHp(), 4000);
  EXPECT_EQ(block.getSpd(), 92);
  EXPECT_EQ(block.getSkill(1), (SkillSlot{1002, 1})) << "boss skill 1 is 0: neither is replaced";
  EXPECT_EQ(block.getDropCoin(), 500);
  EXPECT_EQ(block.getDropMon(), 104);
  EXPECT_EQ(block.getDropLv(), 3);

  // The group pointer refers to this same entry, so the change is seen by the next create without
  // fetching the group again. With both boss skills set, the pair is now taken, each at level 1.
  data->dungeonMonsters[0].boss_skill_1 = 1005;
  ASSERT_TRUE(block.create(103, 10, 0, false, group, &fighter, draw));
  EXPECT_EQ(block.getSkill(0), (SkillSlot{1005, 1}));
  EXPECT_EQ(block.getSkill(1), (SkillSlot{17, 1}));
  // The turn belongs to skill 1002, which was drawn for before the replacement: 7 mod 3 + 1 = 2.
  // Skill 17 is not in the table and has no turn of its own.
  EXPECT_EQ(block.getSkillTurn(1), 2) << "the turns drawn for the replaced skills stay";
  // The fourth argument was true in the call that gave 500 gold and is false here.
  EXPECT_EQ(block.getDropCoin(), 0);
}

// This fighter has no monster id and is built from the tower's values: index 1 is attack, 2 speed,
// 3 ct and 4 a skill id. Level and hit points are fixed at 1.
TEST_F(MonsterModel, TheTowersDefenceFighter) {
  DefenceTowerInfo tower;
  tower.values[1] = 150;
  tower.values[2] = 80;
  tower.values[3] = 12;
  tower.values[4] = 1002;
  MonCreateData block;
  ASSERT_TRUE(block.create(tower));
  MonCreateData expected;
  expected.seq = -1;
  expected.level = 1;
  expected.maxHp = 1;
  expected.hp = 1;
  expected.atk = 150;
  expected.spd = 80;
  expected.ct = 12;
  // The one skill fills all four slots, the passive and leader slots included, at level 1.
  for (SkillSlot& skill : expected.skills) skill = {1002, 1};
  // Skill 1002 has turn 3, and both active slots start with it directly, without a draw.
  expected.skillTurn[0] = 3;
  expected.skillTurn[1] = 3;
  expectBlock(block, expected);

  tower.values[4] = 4242;
  ASSERT_TRUE(block.create(tower));
  EXPECT_EQ(block.getSkillTurn(0), 1) << "a skill not in the table";
}

}  // namespace
}  // namespace monstertest
