/*
 * Exercises the shared game state: what a reset keeps, which setters write through to storage, how
 * a battle type prepares its context, and the lookups and block list built on the data. The tests
 * fill the public fields of the object from sharedDirector() directly, call a method and compare
 * fields, stored integers or files. Calling reload() on the store stands for a new process,
 * because only flushed values survive it, while Clear() empties memory and leaves files in place.
 * A simulated clock and a seeded generator make time and random draws predictable.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/JsonParser.h"
#include "core/UserDefaultKey.h"
#include "engine/base/Clock.h"
#include "engine/platform/StandInActivity.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "support/TestEnvironment.h"

namespace {

engine::UserDefault* stored() { return engine::UserDefault::getInstance(); }

// The fallback 12345 is expected nowhere, so a key that was never written shows up as a mismatch.
int storedInt(int keyIndex) {
  return stored()->getIntegerForKey(GameData::getDataKey(keyIndex), 12345);
}

// Nothing is flushed here, so a value set this way is lost on reload() unless the code under test
// flushes it.
void storeInt(int keyIndex, int value) {
  stored()->setIntegerForKey(GameData::getDataKey(keyIndex), value);
}

class GameDataTest : public ::testing::Test {
 protected:
  std::string blockListPath() const { return environment.writablePath() + "blockList"; }

  // Members are initialised in this order, so the environment is in place before the shared object
  // is fetched.
  test::TestEnvironment environment;
  GameData* data = GameData::sharedDirector();
};

TEST_F(GameDataTest, ClearEmptiesTheStateAndReloadsTheStoredSwitches) {
  // The fields set here that should be reset start from values other than their reset ones, so one
  // that Clear() skips is noticed.
  data->userInfo.gold = 900;
  data->itemCounts[26] = 3;
  data->freeItemRemainSec = {5, 6, 7};
  data->joinFriendIndex = 2;
  data->usrTowerInfo.tower_no = 40;
  data->versionInfo.request_addr = "https://game.example";
  data->versionInfo.aws_cf_url = "https://cdn.example";
  data->goldShopList["gold_id"] = 1;
  data->guildMaster["name"] = "Guild";
  data->deviceToken = "token";
  data->deepLinkSerial = "SERIAL";
  data->debugLevel = 1;
  data->simulationData.number = 9;
  data->blockList.insert("Mallory");
  storeInt(UserDefaultKey_TutorialStep, 5);
  storeInt(UserDefaultKey_BattleSpeedUp, 1);
  storeInt(UserDefaultKey_BattleAutoOn, 0);
  storeInt(UserDefaultKey_DungeonAutoOn, 7);  // any value but 0 is on

  data->Clear();

  EXPECT_EQ(data->userInfo.gold, 0);
  EXPECT_TRUE(data->itemCounts.empty());
  // 216000 seconds are 60 hours: the reset value is a full waiting time, not 0.
  for (int seconds : data->freeItemRemainSec) EXPECT_EQ(seconds, 216000);
  EXPECT_EQ(data->joinFriendIndex, -1);
  EXPECT_EQ(data->usrTowerInfo.tower_no, 1);
  // The version info is not reset as a whole: request_addr goes, aws_cf_url stays. The JSON
  // documents differ in the same way, with goldShopList kept and guildMaster back to null.
  EXPECT_TRUE(data->versionInfo.request_addr.empty());
  EXPECT_EQ(data->versionInfo.aws_cf_url, "https://cdn.example");
  EXPECT_EQ(data->goldShopList["gold_id"].asInt(), 1);
  EXPECT_TRUE(data->guildMaster.isNull());
  EXPECT_TRUE(data->deviceToken.empty());
  EXPECT_EQ(data->deepLinkSerial, "SERIAL");
  EXPECT_EQ(data->debugLevel, 1);  // only the constructor sets the switches
  EXPECT_EQ(data->simulationData.number, 1);
  EXPECT_EQ(data->simulationData.leftSize, "100");
  EXPECT_TRUE(data->blockList.empty());
  EXPECT_EQ(data->tutorialStep, 5);
  EXPECT_TRUE(data->speedUp);
  EXPECT_FALSE(data->battleAutoOn);
  EXPECT_TRUE(data->dungeonAutoOn);
  // The text can be a constant because the test runs on a simulated clock; it is the UTC form of
  // Unix time 1700000000.
  EXPECT_EQ(data->utcTime, "Tue, 14 Nov 2023 22:13:20 UTC");
}

TEST_F(GameDataTest, ClearOnAFreshDeviceReadsEveryStoredSwitchAsOff) {
  EXPECT_EQ(data->tutorialStep, 0);
  EXPECT_FALSE(data->speedUp);
  EXPECT_FALSE(data->battleAutoOn);
  EXPECT_FALSE(data->dungeonAutoOn);
  EXPECT_EQ(data->getDungeonEnterState(), TileMapEnterState_Fresh);
}

TEST_F(GameDataTest, SwitchSettersStoreTheirFlagAtOnce) {
  // Ties a stored key to its setter and to the field it mirrors, so one loop can check memory and
  // storage for the three switches.
  struct Case {
    int keyIndex;
    std::function<void(bool)> set;
    std::function<bool()> get;
  };
  const Case cases[] = {
      {UserDefaultKey_BattleSpeedUp, [this](bool on) { data->setSpeedUp(on); },
       [this] { return data->speedUp; }},
      {UserDefaultKey_BattleAutoOn, [this](bool on) { data->setBattleAutoOn(on); },
       [this] { return data->battleAutoOn; }},
      {UserDefaultKey_DungeonAutoOn, [this](bool on) { data->setDungeonAutoOn(on); },
       [this] { return data->dungeonAutoOn; }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(GameData::getDataKey(c.keyIndex));
    c.set(true);
    EXPECT_TRUE(c.get());
    stored()->reload();  // flushed, so a new run reads it
    EXPECT_EQ(storedInt(c.keyIndex), 1);
    // Switching off has to write a 0 and flush it. After the reload a missing key would read as
    // 12345, and an unflushed one as the earlier 1.
    c.set(false);
    EXPECT_FALSE(c.get());
    stored()->reload();
    EXPECT_EQ(storedInt(c.keyIndex), 0);
  }
}

TEST_F(GameDataTest, TutorialStepIsStoredAndReportedOnlyWhenItChanges) {
  auto* activity = engine::StandInActivity::getInstance();
  // Nothing is stored yet, so step 2 counts as a change: it is kept in memory, flushed to storage
  // and reported once.
  data->setTutorialStep(2);
  EXPECT_EQ(data->tutorialStep, 2);
  EXPECT_EQ(activity->callsOf("trackTutorial").size(), 1u);
  stored()->reload();
  EXPECT_EQ(storedInt(UserDefaultKey_TutorialStep), 2);

  // The stored step already matches: nothing is reported even though analytics
  // has never seen step 4.
  storeInt(UserDefaultKey_TutorialStep, 4);
  // Drops the report of step 2, so that the empty list below speaks for step 4 alone.
  activity->clearCalls();
  data->setTutorialStep(4);
  EXPECT_TRUE(activity->callsOf("trackTutorial").empty());
  // The field follows the call even when the stored step already matches; only the report is
  // skipped.
  EXPECT_EQ(data->tutorialStep, 4);
}

// The context a dungeon list would have set before the battle starts.
void chooseDungeon(GameData* data) {
  // These first five fields survive or change depending on the battle type, as the case table of
  // the next test lists.
  data->islandNo = 3;
  data->areaNo = 12;
  data->dungeonNo = 120;
  data->mapSound = 4;
  data->areaName = "Ridge";
  // From here down the values must be gone after setBattleType(), whatever the type.
  data->joinFriendIndex = 1;
  data->joinFriend.account = 77;
  data->arenaRevenge = true;
  data->appearMonIndex = 2;
  data->appearMonKind = 2;
  data->foundList.push_back({0, 1});
  data->foundRewards.push_back({1, 0, 50});
  data->dungeonMonsters[0].enemy_grade = 2;
  data->dungeonTreasures[5].seq = 5;
  data->dungeonEvents[6].seq = 6;
  data->dungeonBags[7].seq = 7;
  data->enterParty.members[0].seq = 99;
  data->enterParty.partyArrived = true;
}

TEST_F(GameDataTest, SetBattleTypeOpensAFreshContextWithAnEmptyAreaTable) {
  struct Case {
    int type;
    int islandNo, areaNo, dungeonNo, mapSound;
    const char* areaName;
  };
  const Case cases[] = {
      {0, 3, 12, 120, 4, "Ridge"},  // dungeon: what the dungeon list chose stays
      {3, 3, 12, 120, 4, "Ridge"},  // special dungeon: the same
      {2, 3, 12, 0, 6, "Ridge"},    // raid: no dungeon, the raid music
      {1, 0, 1, 0, 0, ""},          // arena: area 1 when there are no areas
      {4, 0, 1, 0, 0, ""},          // deck battle
      {5, 0, 1, 0, 0, ""},          // tower
      {6, 0, 1, 0, 0, ""},          // guild battle
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Filled again in each pass, because the previous setBattleType() emptied it and later types
    // would otherwise be checked against a context that was already clean.
    chooseDungeon(data);
    // The stored map state has to be replaced together with its position: 4 and 8 become -999 and
    // the enter state becomes fresh. If only one of them changed, a position from an earlier map
    // could be combined with a new one.
    storeInt(UserDefaultKey_TiledMapEnterState, 2);
    storeInt(UserDefaultKey_TiledMapPositionX, 4);
    storeInt(UserDefaultKey_TiledMapPositionY, 8);

    data->setBattleType(c.type);

    EXPECT_EQ(data->battleType, c.type);
    EXPECT_EQ(data->islandNo, c.islandNo);
    EXPECT_EQ(data->areaNo, c.areaNo);
    EXPECT_EQ(data->dungeonNo, c.dungeonNo);
    EXPECT_EQ(data->mapSound, c.mapSound);
    EXPECT_EQ(data->areaName, c.areaName);
    EXPECT_EQ(storedInt(UserDefaultKey_TiledMapPositionX), -999);
    EXPECT_EQ(storedInt(UserDefaultKey_TiledMapPositionY), -999);
    EXPECT_EQ(data->getDungeonEnterState(), TileMapEnterState_Fresh);
    // With -1, setJoinFriendMonster() only empties the copy, so a friend chosen for one battle is
    // not carried into the next.
    EXPECT_EQ(data->joinFriendIndex, -1);
    EXPECT_EQ(data->joinFriend.account, 0);
    EXPECT_FALSE(data->arenaRevenge);
    EXPECT_EQ(data->appearMonIndex, 0);
    EXPECT_EQ(data->appearMonKind, 0);
    EXPECT_TRUE(data->foundList.empty());
    EXPECT_TRUE(data->foundRewards.empty());
    EXPECT_TRUE(data->dungeonMonsters.empty());
    EXPECT_TRUE(data->dungeonTreasures.empty());
    EXPECT_TRUE(data->dungeonEvents.empty());
    EXPECT_TRUE(data->dungeonBags.empty());
    EXPECT_EQ(data->enterParty.members[0].seq, 0);
    // An empty member is not all zeros: seq returns to 0 but partyPosition to 5, so zero-filling
    // the party would not give this state.
    EXPECT_EQ(data->enterParty.members[0].partyPosition, 5);
    EXPECT_FALSE(data->enterParty.partyArrived);
  }
}

TEST_F(GameDataTest, SetBattleTypeDrawsTheAreaOfAnArenaBattle) {
  // A reference to the sheet's own table, so the areas added here are the ones setBattleType()
  // draws from.
  auto& areas = DataSheet::getInstance()->m_areaDataMap;
  for (int i = 0; i < 3; ++i) {
    AreaData area;
    // Gives areas 5, 7 and 9 with sounds 10, 11 and 12. Numbers and positions never coincide, so
    // using the drawn position as an area number would be caught.
    area.area_no = 5 + 2 * i;
    area.map_sound = 10 + i;
    areas[area.area_no] = area;
  }
  // Seeding twice with the same number lets the test predict the draw: the first lrand48() modulo
  // 3 is the step from the beginning of the table, so a step of 1 means area 7 with sound 11. The
  // prediction holds only while setBattleType() uses its first draw for the area; another draw
  // before it would break this test.
  srand48(1234);
  const long expectedStep = lrand48() % 3;
  const AreaData& expected = std::next(areas.begin(), expectedStep)->second;

  srand48(1234);
  data->setBattleType(1);

  EXPECT_EQ(data->areaNo, expected.area_no);
  EXPECT_EQ(data->mapSound, expected.map_sound);
  EXPECT_EQ(data->areaName, expected.getName());
  EXPECT_EQ(data->islandNo, 0);
  EXPECT_EQ(data->dungeonNo, 0);
}

TEST_F(GameDataTest, JoinFriendWithoutAValidChoiceOnlyEmptiesTheCopy) {
  data->friendList.resize(2);
  data->friendList[0].battle_remain_sec = 11;
  data->friendList[1].battle_remain_sec = 22;
  // With two rows, 2 is the first index past the end. It and the negative values must be rejected
  // before the list is indexed.
  for (int index : {-1, 2, -5}) {
    SCOPED_TRACE(index);
    // Set again in each pass, since the previous call has already emptied the copy.
    data->joinFriend.account = 5;
    data->joinFriendIndex = index;
    data->setJoinFriendMonster();
    EXPECT_EQ(data->joinFriend.account, 0);
    EXPECT_EQ(data->friendList[0].battle_remain_sec, 11);
    EXPECT_EQ(data->friendList[1].battle_remain_sec, 22);
  }
}

TEST_F(GameDataTest, JoinFriendCopiesTheRowAndMakesTheFriendRest) {
  const int now = static_cast<int>(test::TestEnvironment::kStartTime) + 500;
  engine::Clock::getInstance()->setSimulated(now);
  data->quellmarkDataInfo.friend_battle_period = 2;
  data->friendList.resize(2);
  data->friendList[1].account = 42;
  data->friendList[1].battle_remain_sec = 0;
  // The list arrived 100 seconds ago and countdowns run from that moment. For 7200 seconds to
  // remain now, the row must hold 7200 + 100 = 7300.
  data->friendList[1].recvTime = now - 100;
  data->joinFriendIndex = 1;

  data->setJoinFriendMonster();

  EXPECT_EQ(data->joinFriend.account, 42);
  EXPECT_EQ(data->joinFriend.battle_remain_sec, 0);  // copied before the rest is set
  // 2 hours from now, counted like every countdown from the list's reception.
  EXPECT_EQ(data->friendList[1].battle_remain_sec, 2 * 3600 + 100);
  EXPECT_EQ(data->friendList[0].battle_remain_sec, 0);

  // An absurd period from the server saturates instead of overflowing.
  data->quellmarkDataInfo.friend_battle_period = INT_MAX;
  // INT_MAX hours times 3600 does not fit an int, and a wrapped product could turn negative and
  // end the rest at once. The friend is still resting from the first call, which shows that the
  // earlier rest is simply overwritten.
  data->setJoinFriendMonster();
  EXPECT_EQ(data->friendList[1].battle_remain_sec, INT_MAX);
}

TEST_F(GameDataTest, IsEquipMonsterSearchesEveryPageAndDeck) {
  EXPECT_TRUE(data->isEquipMonster(0));  // empty places hold seq 0
  EXPECT_FALSE(data->isEquipMonster(42));
  // Places deep inside a late page and a late deck, so a search that stops after the first page,
  // or leaves out the decks, misses them.
  data->partyInfo.pages[9].monsters[3] = 42;
  data->partyInfo.decks[2].monsters[4] = 77;
  EXPECT_TRUE(data->isEquipMonster(42));
  EXPECT_TRUE(data->isEquipMonster(77));

  // Distinct numbers from 1001 up fill the places on the pages and decks, leaving no 0 behind. The
  // search for 0 now fails, so 0 gets no special treatment: it was found before only because
  // places were empty.
  int seq = 1000;
  for (auto& page : data->partyInfo.pages)
    for (int& place : page.monsters) place = ++seq;
  for (auto& deck : data->partyInfo.decks)
    for (int& place : deck.monsters) place = ++seq;
  EXPECT_FALSE(data->isEquipMonster(0));
}

TEST_F(GameDataTest, ItemCountsByItemId) {
  struct Case {
    int coupon;
    int itemId;
  };
  // Item 62 falls outside the run of the others, so the coupon number cannot be turned into an
  // item id by adding an offset. Each count encodes its coupon: coupon 3 is item 62 and must give
  // 103.
  const Case coupons[] = {{0, 26}, {1, 28}, {2, 29}, {3, 62}, {4, 30}};
  for (const auto& c : coupons) data->itemCounts[c.itemId] = 100 + c.coupon;
  data->itemCounts[25] = 7;

  for (const auto& c : coupons) {
    SCOPED_TRACE(c.coupon);
    EXPECT_EQ(data->getCouponCnt(c.coupon), 100 + c.coupon);
  }
  // The nearest numbers on either side of the valid 0 to 4 give 0 instead of reading outside the
  // mapping.
  EXPECT_EQ(data->getCouponCnt(-1), 0);
  EXPECT_EQ(data->getCouponCnt(5), 0);
  EXPECT_EQ(data->getSpecialCoinCnt(), 7);
  // Takes an item id, not a coupon number: 29 is the item of coupon 2 and holds 102. An item
  // without an entry counts as 0.
  EXPECT_EQ(data->getKeyCnt(29), 102);
  EXPECT_EQ(data->getKeyCnt(31), 0);
}

TEST_F(GameDataTest, RunesAndLockedMonstersBySeq) {
  // Rune 3 is held and equipped, rune 4 held but not equipped, and rune 5 not held at all.
  // isEquipRune() answers false for both 4 and 5, so telling them apart takes getUserRune(), which
  // returns null for 5.
  data->userRunes[3].seq = 3;
  data->userRunes[3].equip_yn = 1;
  data->userRunes[4].seq = 4;
  data->lockedMonsters = {10, 20};

  ASSERT_NE(data->getUserRune(3), nullptr);
  EXPECT_EQ(data->getUserRune(3)->seq, 3);
  EXPECT_EQ(data->getUserRune(5), nullptr);
  EXPECT_TRUE(data->isEquipRune(3));
  EXPECT_FALSE(data->isEquipRune(4));
  EXPECT_FALSE(data->isEquipRune(5));
  EXPECT_TRUE(data->checkLockMonster(20));
  EXPECT_FALSE(data->checkLockMonster(30));
}

TEST_F(GameDataTest, BlockListSurvivesARunInItsScrambledFile) {
  // No separate save follows, so addBlockList() itself has to write the file that is read back
  // below.
  data->addBlockList("Mallory");
  data->addBlockList("Eve");
  EXPECT_TRUE(data->isBlockList("Mallory"));

  std::string onDisk;
  ASSERT_TRUE(engine::FileUtils::getInstance()->readFile(blockListPath(), onDisk));
  EXPECT_EQ(onDisk.find("Mallory"), std::string::npos);  // not in the clear

  data->Clear();  // a new run: memory empty, the file stays
  EXPECT_FALSE(data->isBlockList("Mallory"));
  data->loadBlockList();
  EXPECT_TRUE(data->isBlockList("Mallory"));
  EXPECT_TRUE(data->isBlockList("Eve"));
  EXPECT_FALSE(data->isBlockList("mallory"));  // exact bytes
  // Loading fills both forms of the list: the set that isBlockList() answers from, and the JSON
  // document with one entry per name.
  ASSERT_TRUE(data->blockListJson.isArray());
  EXPECT_EQ(data->blockListJson.size(), 2u);
}

TEST_F(GameDataTest, BlockListFromAMissingOrForeignFileIsEmpty) {
  // Loading replaces the set instead of adding to it, so a name held only in memory goes away even
  // when there is no file.
  data->blockList.insert("Stale");
  data->loadBlockList();
  EXPECT_TRUE(data->blockList.empty());
  EXPECT_TRUE(data->blockListJson.isNull());

  // A document that is no list, and entries that are not {"nickname": text}.
  Json::Value foreign(Json::objectValue);
  // The key is the one a real entry uses, but the top level is an object instead of an array, so
  // nothing is taken from it.
  foreign["nickname"] = "Mallory";
  ASSERT_TRUE(JsonParser::createFileWithJson("blockList", &foreign));
  data->loadBlockList();
  EXPECT_TRUE(data->blockList.empty());
  EXPECT_TRUE(data->blockListJson.isNull());

  Json::Value mixed(Json::arrayValue);
  // Three entries are appended: a bare number, an object whose nickname is a number, and a proper
  // one. The bad ones are skipped one by one without giving up the rest, so only Eve is loaded.
  // append() returns a reference to the stored element, which is why the key can be set on its
  // result.
  mixed.append(5);
  mixed.append(Json::Value(Json::objectValue))["nickname"] = 9;
  mixed.append(Json::Value(Json::objectValue))["nickname"] = "Eve";
  ASSERT_TRUE(JsonParser::createFileWithJson("blockList", &mixed));
  data->loadBlockList();
  EXPECT_EQ(data->blockList, std::set<std::string>{"Eve"});

  data->addBlockList("Trent");  // still appends after a foreign file
  EXPECT_TRUE(data->isBlockList("Trent"));
}

}  // namespace
