/*
 * Checks the names under which settings are stored, and where the account password ends up. The
 * first test walks a table that must match the enum row by row. The others plant a value, call the
 * GameData password functions, then reload the stores before looking, so that they judge what was
 * written out and not what was still held in memory. The plain store, the protected store and the
 * key text are shared by all the password tests.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "core/GameData.h"
#include "core/UserDefaultKey.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "support/TestEnvironment.h"

namespace {

// The text is the key the value is saved under, so changing one would leave values already saved
// under the old key unread.
struct KeyCase {
  int index;
  const char* text;
};

// Every stored setting with its key text, by index.
const KeyCase kKeys[] = {
    {UserDefaultKey_AccountID, "AccountID"},
    {UserDefaultKey_AccountPassword, "AccountPassword"},
    {UserDefaultKey_ElementInvisible, "ElementInvisible"},
    {UserDefaultKey_TutorialStep, "TutorialStep"},
    {UserDefaultKey_TutorialBag, "TutorialBag"},
    {UserDefaultKey_TutorialEvolution, "TutorialEvolution"},
    {UserDefaultKey_TutorialRune, "TutorialRune"},
    {UserDefaultKey_TutorialArenaFirst, "TutorialArenaFirst"},
    {UserDefaultKey_TutorialArenaOpen, "TutorialArenaOpen"},
    {UserDefaultKey_TutorialRaidOpen, "TutorialRaidOpen"},
    {UserDefaultKey_TutorialTowerOpen, "TutorialTowerOpen"},
    {UserDefaultKey_TiledMapEnterState, "TiledMapEnterState"},
    {UserDefaultKey_TiledMapPositionX, "TiledMapPositionX"},
    {UserDefaultKey_TiledMapPositionY, "TiledMapPositionY"},
    {UserDefaultKey_TiledMapDirectionInverse, "TiledMapDirectionInverse"},
    {UserDefaultKey_TiledMapAppearMonCount, "TiledMapAppearMonCount"},
    {UserDefaultKey_TiledMapObjectList, "TiledMapObjectList"},
    {UserDefaultKey_VerInfoMon, "UserDefaultVerInfoMon"},
    {UserDefaultKey_VerInfoSkill, "UserDefaultVerInfoSkill"},
    {UserDefaultKey_VerInfoSkillEffect, "UserDefaultVerInfoSkillEffect"},
    {UserDefaultKey_VerInfoCollection, "UserDefaultVerInfoCollection"},
    {UserDefaultKey_VerInfoIsland, "UserDefaultVerInfoIsland"},
    {UserDefaultKey_VerInfoArea, "UserDefaultVerInfoArea"},
    {UserDefaultKey_VerInfoDungeon, "UserDefaultVerInfoDungeon"},
    {UserDefaultKey_VerInfoSpDungeon, "UserDefaultVerInfoSpDungeon"},
    {UserDefaultKey_VerInfoEvent, "UserDefaultVerInfoEvent"},
    {UserDefaultKey_VerInfoQuest, "UserDefaultVerInfoQuest"},
    {UserDefaultKey_VerInfoAchievement, "UserDefaultVerInfoAchievement"},
    {UserDefaultKey_VerInfoPart, "UserDefaultVerInfoPart"},
    {UserDefaultKey_VerInfoMastery, "UserDefaultVerInfoMastery"},
    {UserDefaultKey_VerInfoArenaReward, "UserDefaultVerInfoArenaReward"},
    {UserDefaultKey_VerInfoUI, "UserDefaultVerInfoUI"},
    {UserDefaultKey_VerInfoNaming, "UserDefaultVerInfoNaming"},
    {UserDefaultKey_VerInfoText, "UserDefaultVerInfoText"},
    {UserDefaultKey_VerInfoTower, "UserDefaultVerInfoTower"},
    {UserDefaultKey_VerInfoRune, "UserDefaultVerInfoRune"},
    {UserDefaultKey_VerInfoRuneOpt, "UserDefaultVerInfoRuneOpt"},
    {UserDefaultKey_VerInfoRank, "UserDefaultVerInfoRank"},
    {UserDefaultKey_VerInfoPrice, "UserDefaultVerInfoPrice"},
    {UserDefaultKey_VerInfoGuildMatchReward, "UserDefaultVerInfoGuildMatchReward"},
    {UserDefaultKey_VerInfoResourceHash, "UserDefaultVerInfoResourceHash"},
    {UserDefaultKey_SoundBGM, "SoundBGM"},
    {UserDefaultKey_SoundEFFECT, "SoundEFFECT"},
    {UserDefaultKey_PushAlarm, "PushAlarm"},
    {UserDefaultKey_BatteryLow, "BatteryLow"},
    {UserDefaultKey_Language, "Language"},
    {UserDefaultKey_RetryNetworkMessage, "RetryNetworkMessage"},
    {UserDefaultKey_RetryNetworkData, "RetryNetworkData"},
    {UserDefaultKey_CoinShopBeforeGoods, "CoinShopBeforeGoods"},
    {UserDefaultKey_DailyBookMonsterID, "DailyBookMonsterID"},
    {UserDefaultKey_DailyBookMonsterWatch, "DailyBookMonsterWatch"},
    {UserDefaultKey_BattleSpeedUp, "BattleSpeedUp"},
    {UserDefaultKey_BattleAutoOn, "BattleAutoOn"},
    {UserDefaultKey_DungeonAutoOn, "DungeonAutoOn"},
    {UserDefaultKey_GpgsLoginUserReject, "GpgsLoginUserReject"},
    {UserDefaultKey_NoticeNew, "NoticeNew"},
    {UserDefaultKey_FpsShow, "FpsShow"},
};

TEST(UserDefaultKeyTest, EveryIndexNamesItsOwnKey) {
  // A setting added to the enum without a row here stops the test at once, before any index is
  // compared.
  ASSERT_EQ(std::size(kKeys), static_cast<size_t>(UserDefaultKey_Count));
  std::set<std::string> seen;
  for (size_t i = 0; i < std::size(kKeys); ++i) {
    // Names the key in every failure message of this round, since the checks below would otherwise
    // show only numbers or texts.
    SCOPED_TRACE(kKeys[i].text);
    // The row number must equal the enum value, so rows have to stay in enum order; a row put in
    // the wrong place fails here even if its text is right.
    EXPECT_EQ(kKeys[i].index, static_cast<int>(i));
    EXPECT_EQ(GameData::getDataKey(kKeys[i].index), kKeys[i].text);
    // insert() reports false for a text already in the set. Two settings with the same text would
    // overwrite each other's value.
    EXPECT_TRUE(seen.insert(kKeys[i].text).second);
  }
  // Both sides of the range give an empty key instead of reading past the table; the count itself
  // is one past the last index.
  EXPECT_EQ(GameData::getDataKey(-1), "");
  EXPECT_EQ(GameData::getDataKey(UserDefaultKey_Count), "");
}

class AccountPasswordTest : public ::testing::Test {
 protected:
  std::string key() const { return GameData::getDataKey(UserDefaultKey_AccountPassword); }
  engine::UserDefault* plain() const { return engine::UserDefault::getInstance(); }
  engine::ProtectedStore* protectedStore() const { return engine::ProtectedStore::getInstance(); }
  // Reads the file as raw text, which also shows a password left under some other key, where
  // hasKey() would find nothing.
  std::string plainFile() const {
    return engine::FileUtils::getInstance()->getStringFromFile(plain()->filePath());
  }

  // Built anew for each test along with the fixture object, before the test body touches either
  // store.
  test::TestEnvironment environment;
};

TEST_F(AccountPasswordTest, IsKeptOnlyInTheProtectedStore) {
  // Writes an unrelated setting first, so the plain file has content to search and the missing
  // password is not just due to an empty file.
  plain()->setIntegerForKey(GameData::getDataKey(UserDefaultKey_AccountID), 7);
  plain()->flush();
  GameData::setAccountPassword("s3cret-Pa55");

  // Setting the password must be enough by itself: the test does not flush either store before
  // reloading them.
  plain()->reload();
  protectedStore()->reload();
  EXPECT_FALSE(plain()->hasKey(key()));
  EXPECT_EQ(plainFile().find("s3cret-Pa55"), std::string::npos);
  EXPECT_EQ(GameData::getAccountPassword(), "s3cret-Pa55");

  // An empty password must replace the old one and survive the reload, not be ignored as missing
  // input.
  GameData::setAccountPassword("");  // the account data clear
  protectedStore()->reload();
  EXPECT_EQ(GameData::getAccountPassword(), "");
}

// Reading the password is what moves it. The getter finds the plain value, returns it, writes it
// to the protected store and removes the plain entry.
TEST_F(AccountPasswordTest, APlainValueOfAnOlderBuildMovesToTheProtectedStore) {
  plain()->setStringForKey(key(), "legacy");
  plain()->flush();

  // This call has to come before the reloads, because the checks below look at what it changed in
  // both stores.
  EXPECT_EQ(GameData::getAccountPassword(), "legacy");

  plain()->reload();
  protectedStore()->reload();
  EXPECT_FALSE(plain()->hasKey(key()));
  EXPECT_EQ(plainFile().find("legacy"), std::string::npos);
  // Asks the protected store directly, since going through the getter could not tell which store
  // the value came from.
  EXPECT_EQ(protectedStore()->getStringForKey(key()), "legacy");
}

// The getter is not called before the new password is set, so the setter has to remove the old
// plain entry on its own. The last check makes sure "legacy" does not come back in place of
// "fresh".
TEST_F(AccountPasswordTest, SettingANewPasswordDropsAPlainLeftover) {
  plain()->setStringForKey(key(), "legacy");
  plain()->flush();

  GameData::setAccountPassword("fresh");

  plain()->reload();
  EXPECT_FALSE(plain()->hasKey(key()));
  EXPECT_EQ(GameData::getAccountPassword(), "fresh");
}

}  // namespace
