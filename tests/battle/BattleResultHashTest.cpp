/*
 * Checks the keyed hashes that go with a battle result, from the inside out: HMAC-SHA1 itself, the
 * key, the texts built from stat blocks and skills, then the JSON body. The texts are digits
 * joined without separators, so the order of the fields is what the expectations pin down. The key
 * is static state of BattleResultHash shared by the tests here, so it must be set before anything
 * is hashed.
 */
#include <gtest/gtest.h>

#include <string>

#include "BattleTest.h"
#include "battle/BattleIds.h"
#include "battle/BattleResultHash.h"
#include "core/DataSheet.h"

namespace battletest {
namespace {

// Exactly twelve characters, the length setKey takes.
constexpr const char* kTestKey = "test-key-012";

TEST(HmacSha1Test, MatchesTheRfc2202Vectors) {
  struct Case {
    std::string key;
    std::string data;
    const char* digest;
  };
  // The 80-byte keys exceed SHA-1's 64-byte block, so HMAC replaces them with their 20-byte digest
  // first; the shorter keys are padded with zeros to the block instead.
  const Case cases[] = {
      {std::string(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
      {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
      {std::string(20, '\xaa'), std::string(50, '\xdd'),
       "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
      {std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13"
                   "\x14\x15\x16\x17\x18\x19",
                   25),
       std::string(50, '\xcd'), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
      {std::string(20, '\x0c'), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
      {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
      {std::string(80, '\xaa'),
       "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
       "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
  };
  for (const Case& c : cases) EXPECT_EQ(BattleResultHash::hmacSha1Hex(c.key, c.data), c.digest);
  // Bytes below 16 keep their leading zero: "...be00", "05...".
  EXPECT_EQ(BattleResultHash::hmacSha1Hex(cases[0].key, cases[0].data).size(), 40u);
}

TEST(BattleHashKeyTest, TheKeyIsTwelveCharactersAndNeededForHashes) {
  // The key outlives a test, so one set earlier is dropped before the keyless case is checked.
  BattleResultHash::clearKey();
  EXPECT_EQ(BattleResultHash::hash("1"), "");
  // A refused key is not stored: hasKey stays false afterwards.
  EXPECT_FALSE(BattleResultHash::setKey("short"));
  EXPECT_FALSE(BattleResultHash::hasKey());
  ASSERT_TRUE(BattleResultHash::setKey(kTestKey));
  EXPECT_EQ(BattleResultHash::hash("1"), BattleResultHash::hmacSha1Hex(kTestKey, "1"));
  // The keyed state is reused: a longer message in between leaves the next hash as it was.
  EXPECT_EQ(BattleResultHash::hash(std::string(200, '7')),
            BattleResultHash::hmacSha1Hex(kTestKey, std::string(200, '7')));
  EXPECT_EQ(BattleResultHash::hash("1"), BattleResultHash::hmacSha1Hex(kTestKey, "1"));

  ::setenv(BattleResultHash::kKeyVariable, "abcdefghijkl", 1);
  // Loading replaces the key set above, which the next hash shows by matching the environment's
  // key.
  EXPECT_TRUE(BattleResultHash::loadKeyFromEnvironment());
  EXPECT_EQ(BattleResultHash::hash("1"), BattleResultHash::hmacSha1Hex("abcdefghijkl", "1"));
  ::unsetenv(BattleResultHash::kKeyVariable);
  EXPECT_FALSE(BattleResultHash::loadKeyFromEnvironment());
  // Leaves no key behind for the tests that run after this one.
  BattleResultHash::clearKey();
}

class BattleResultHashTest : public BattleTest {
 protected:
  // Sets the key before each test, so a test that clears it, as the result body one does, has no
  // effect on the next.
  void SetUp() override {
    BattleTest::SetUp();
    BattleResultHash::setKey(kTestKey);
  }
};

TEST_F(BattleResultHashTest, StatAndSkillTextsAreDigitsInTheirOrder) {
  MonCreateData stats = block(kFire, 1500, 210, 95);
  stats.level = 20;
  stats.eva = 5;
  stats.ct = 15;
  // Indexed mechanic, fire, water, light, dark. The text begins at index 1 and writes index 0
  // third, so these give 15, 0, 20, 3, 100.
  const int resists[5] = {20, 15, 0, 3, 100};
  for (int i = 0; i < 5; ++i) stats.resist[i] = resists[i];
  stats.skills[0] = {11, 2};
  stats.skills[1] = {0, 0};
  stats.skills[2] = {31, 1};
  stats.skills[3] = {41, 3};
  // id, level, max HP, attack, speed, evasion, critical; resistances fire, water,
  // mechanic, light, dark; the skill ids, then their levels.
  EXPECT_EQ(BattleResultHash::statHashText(stats),
            "2"
            "20"
            "1500"
            "210"
            "95"
            "5"
            "15"
            "15"
            "0"
            "20"
            "3"
            "100"
            "11"
            "0"
            "31"
            "41"
            "2"
            "0"
            "1"
            "3");
  Actor* actor = addFriend(stats);
  EXPECT_EQ(actor->getStatHash(),
            BattleResultHash::hmacSha1Hex(kTestKey, BattleResultHash::statHashText(stats)));

  // A force is given here as type, value, correct, turn but hashed as type, correct, value, turn:
  // {1, 120, 5, 0} becomes 1, 5, 120, 0 and {17, 30, 0, 2} becomes 17, 0, 30, 2. The level-up
  // effect and value close the text.
  Json::Value row = skillRow(12, SkillType::Attack, SkillGrade::Active, SkillTarget::AllEnemies, 2,
                             3, {1, 120, 5, 0}, {17, 30, 0, 2});
  row["PassiveTrigger"] = PassiveTrigger::None;
  row["PassiveTriggerValue"] = 7;
  row["LeaderTrigger"] = 2;
  row["LeaderTriggerSet"] = 9;
  row["LevelUP_Effect"] = 1;
  row["LevelUP_Value"] = 5;
  skillData skill;
  ASSERT_TRUE(skill.set(row));
  EXPECT_EQ(BattleResultHash::skillHashText(skill),
            "12"
            "4"
            "1000"
            "7"
            "2"
            "9"
            "3"
            "1"
            "5"
            "120"
            "0"
            "17"
            "0"
            "30"
            "2"
            "1"
            "5");
}

// A resistance is written as a stream writes a double: its digits while whole and
// below a million, else in six significant digits with an exponent.
TEST_F(BattleResultHashTest, ResistancesAreWrittenAsAStreamWritesThem) {
  struct Case {
    int resist;
    const char* written;
  };
  // 999999 still fits six significant digits. 1234567 does not, so it is rounded to 1.23457 and
  // gets an exponent.
  const Case cases[] = {{0, "0"},
                        {-5, "-5"},
                        {999999, "999999"},
                        {1000000, "1e+06"},
                        {1234567, "1.23457e+06"},
                        {-2000000, "-2e+06"}};
  for (const Case& c : cases) {
    MonCreateData stats;
    stats.resist[1] = c.resist;  // fire: the first one hashed
    // In an otherwise default block, seven zeros come before the fire resistance, for id to
    // critical, four after it for the other resistances, and eight for the skill ids and levels.
    EXPECT_EQ(BattleResultHash::statHashText(stats),
              std::string("0000000") + c.written + "0000" + "00000000")
        << c.resist;
  }
}

TEST_F(BattleResultHashTest, ResultBodyHashesThePartyTheKnownEnemiesAndEachSkillOnce) {
  BattleSetup arena;
  arena.battleType = 1;
  startBattle(arena);
  // Strike is on both sides and the unused skill slots hold id 0, so the skill list has both a
  // duplicate and an empty id to drop.
  MonCreateData own = withSkills(block(kFire), kStrike, kMeleeStrike);
  own.seq = 77;
  addFriend(own);
  MonCreateData foe = withSkills(block(kWater), kStrike);
  // The party position comes back as mon_role in the enemy's entry.
  foe.partyPosition = 2;
  addEnemy(foe);
  Json::Value body;
  ASSERT_TRUE(BattleResultHash::insertHash2packet(body, 1));
  ASSERT_EQ(body["party_hash"].size(), 1u);
  EXPECT_EQ(body["party_hash"][0]["seq"].asInt(), 77);
  EXPECT_EQ(body["party_hash"][0]["hash_val"].asString().size(), 40u);
  ASSERT_EQ(body["enemy_hash"].size(), 1u);
  EXPECT_EQ(body["enemy_hash"][0]["mon_role"].asInt(), 2);
  ASSERT_EQ(body["skill_hash"].size(), 2u) << "0 left out, skill 1 once";
  EXPECT_EQ(body["skill_hash"][0]["id"].asInt(), kStrike);
  EXPECT_EQ(body["skill_hash"][1]["id"].asInt(), kMeleeStrike);
  const skillData& strike = DataSheet::getInstance()->m_skillDataMap.at(kStrike);
  EXPECT_EQ(body["skill_hash"][0]["hash_val"].asString(), BattleResultHash::skillHash(strike));

  // The enemy is still in the battle here; the second argument of 0 instead of 1 is what leaves
  // its hash out.
  Json::Value dungeon;
  ASSERT_TRUE(BattleResultHash::insertHash2packet(dungeon, 0));
  EXPECT_FALSE(dungeon.isMember("enemy_hash"));

  BattleResultHash::clearKey();
  Json::Value unkeyed;
  // Without a key the call fails before touching the body, which stays null rather than becoming
  // an empty object.
  EXPECT_FALSE(BattleResultHash::insertHash2packet(unkeyed, 1));
  EXPECT_TRUE(unkeyed.isNull());
}

TEST_F(BattleResultHashTest, ATowerHashesItsOpponentsAsOneTextWithZerosForTheEmpty) {
  BattleSetup tower;
  tower.battleType = 5;
  startBattle(tower);
  addFriend(block(kFire));
  std::string expected;
  for (int role : {0, 1, 2}) {
    MonCreateData foe = block(kWater, 900 + role, 100 + role, 80);
    foe.level = 30;
    foe.partyPosition = role;
    // Roles 0, 1, 2 go to slots 4, 3, 2, so the expected text, built by role, would not match one
    // built by ascending slot.
    addEnemy(foe, 4 - role);
    // An opponent adds its id, level, HP, attack and speed; role 0 gives 3, 30, 900, 100, 80, that
    // is "33090010080".
    expected +=
        "3"
        "30" +
        std::to_string(900 + role) + std::to_string(100 + role) + "80";
  }
  // The fourth opponent is absent, and its five fields are each written as 0.
  expected += "00000";
  Json::Value body;
  ASSERT_TRUE(BattleResultHash::insertHash2packet(body, 5));
  ASSERT_EQ(body["enemy_hash"].size(), 1u);
  EXPECT_EQ(body["enemy_hash"][0]["hash_val"].asString(),
            BattleResultHash::hmacSha1Hex(kTestKey, expected));
}

}  // namespace
}  // namespace battletest
