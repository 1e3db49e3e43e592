/*
 * Verifies the three clears of the game's data: for the account, for downloaded files and for what
 * loading puts in memory. Each test first fills storage or the shared objects with recognisable
 * values, runs its clear and then looks at what is left. The first two work on stored keys, call
 * reload() before checking so that only flushed changes count, and also confirm that other
 * settings survive. The third works on tables, texts, monsters and shared windows in memory.
 */
#include <gtest/gtest.h>

#include "basecamp/BasecampHomeCollection.h"
#include "basecamp/MonsterBook.h"
#include "basecamp/MonsterInfoLayer.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "basecamp/MonsterInvenLayer.h"
#include "basecamp/RuneInvenLayer.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/JsonParser.h"
#include "core/MonsterManager.h"
#include "core/TextManager.h"
#include "core/UserDefaultKey.h"
#include "engine/director/Director.h"
#include "engine/media/AudioEngine.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "modes/ChatLayer.h"
#include "support/FixtureTables.h"
#include "support/TestEnvironment.h"

namespace {

class GameUtilDataClearTest : public ::testing::Test {
 protected:
  // The fallback of -99 is neither the 0 nor the -1 that the clears leave behind, so those results
  // prove a written value and not a missing key.
  static int stored(int key, int missing = -99) {
    return engine::UserDefault::getInstance()->getIntegerForKey(GameData::getDataKey(key), missing);
  }
  static void store(int key, int value) {
    engine::UserDefault::getInstance()->setIntegerForKey(GameData::getDataKey(key), value);
  }

  test::TestEnvironment environment_;
};

TEST_F(GameUtilDataClearTest, AccountClearKeepsTheDeviceSettings) {
  auto* defaults = engine::UserDefault::getInstance();
  // Relies on the keys being numbered without gaps up to UserDefaultKey_Count, so an integer key
  // added to the enumeration is filled here without changing the test. The three keys left out are
  // not given integers; two of them receive text below.
  for (int key = UserDefaultKey_ElementInvisible; key < UserDefaultKey_Count; ++key) {
    if (key != UserDefaultKey_TiledMapObjectList && key != UserDefaultKey_RetryNetworkData &&
        key != UserDefaultKey_CoinShopBeforeGoods) {
      store(key, 1);
    }
  }
  store(UserDefaultKey_AccountID, 1234);
  GameData::setAccountPassword("secret-password");
  defaults->setStringForKey(GameData::getDataKey(UserDefaultKey_RetryNetworkData), "{}");
  defaults->setStringForKey(GameData::getDataKey(UserDefaultKey_CoinShopBeforeGoods), "1,2");
  // The step exists both in memory and in storage. If only the stored one were reset, the running
  // game would go on with the old account's step until the next start.
  GameData::sharedDirector()->tutorialStep = 5;

  GameUtil::gameUserDataClear();
  defaults->reload();  // what was flushed is what a new process reads

  EXPECT_EQ(stored(UserDefaultKey_AccountID), 0);
  EXPECT_EQ(GameData::getAccountPassword(), "");
  EXPECT_EQ(GameData::sharedDirector()->tutorialStep, 0);
  for (int key :
       {UserDefaultKey_ElementInvisible, UserDefaultKey_TutorialStep, UserDefaultKey_TutorialBag,
        UserDefaultKey_TutorialEvolution, UserDefaultKey_TutorialRune,
        UserDefaultKey_TutorialArenaFirst, UserDefaultKey_TutorialArenaOpen,
        UserDefaultKey_TutorialRaidOpen, UserDefaultKey_TutorialTowerOpen,
        UserDefaultKey_RetryNetworkMessage, UserDefaultKey_DailyBookMonsterID,
        UserDefaultKey_DailyBookMonsterWatch, UserDefaultKey_BattleSpeedUp,
        UserDefaultKey_BattleAutoOn, UserDefaultKey_DungeonAutoOn, UserDefaultKey_NoticeNew}) {
    EXPECT_EQ(stored(key), 0) << GameData::getDataKey(key);
  }
  EXPECT_EQ(defaults->getStringForKey(GameData::getDataKey(UserDefaultKey_RetryNetworkData), "x"),
            "");
  EXPECT_EQ(
      defaults->getStringForKey(GameData::getDataKey(UserDefaultKey_CoinShopBeforeGoods), "x"), "");
  // These keep the 1 written by the loop. VerInfoMon is among them: versions of downloaded files
  // do not depend on the account and are left to gameDownLoadDataClear().
  for (int key : {UserDefaultKey_TiledMapEnterState, UserDefaultKey_TiledMapPositionX,
                  UserDefaultKey_VerInfoMon, UserDefaultKey_SoundBGM, UserDefaultKey_SoundEFFECT,
                  UserDefaultKey_PushAlarm, UserDefaultKey_BatteryLow, UserDefaultKey_Language,
                  UserDefaultKey_GpgsLoginUserReject, UserDefaultKey_FpsShow}) {
    EXPECT_EQ(stored(key), 1) << GameData::getDataKey(key);
  }
}

TEST_F(GameUtilDataClearTest, DownloadClearForgetsEveryFileVersion) {
  // The version keys form one unbroken range with both ends included, so a key numbered between
  // them is expected to be forgotten as well.
  for (int key = UserDefaultKey_VerInfoMon; key <= UserDefaultKey_VerInfoResourceHash; ++key) {
    store(key, 7);
  }
  store(UserDefaultKey_SoundBGM, 1);
  GameUtil::gameDownLoadDataClear();
  engine::UserDefault::getInstance()->reload();
  for (int key = UserDefaultKey_VerInfoMon; key <= UserDefaultKey_VerInfoResourceHash; ++key) {
    // A forgotten version is -1, not 0.
    EXPECT_EQ(stored(key), -1) << GameData::getDataKey(key);
  }
  EXPECT_EQ(stored(UserDefaultKey_SoundBGM), 1);
}

TEST_F(GameUtilDataClearTest, LoadingClearForgetsTablesTextsAndSharedWindows) {
  ASSERT_TRUE(test::FixtureTables::load());
  // Without this precondition the check for an empty table at the end would pass even if nothing
  // had been loaded.
  ASSERT_FALSE(DataSheet::getInstance()->m_monDataMap.empty());
  engine::Scene* scene = engine::Scene::create();
  engine::Director::getInstance()->runWithScene(scene);
  // Two windows hang in the running scene, while the others are only created. The clear therefore
  // has to take windows off the screen as well as destroy those that were never shown.
  scene->addChild(MonsterInvenLayer::getInstance());
  scene->addChild(ChatLayer::getInstance());
  RuneInvenLayer::getInstance();
  BasecampHomeCollection::getInstance();
  MonsterBook::getInstance();
  MonsterInfoLayer::getInstance();
  MonsterInfoMiniLayer::getInstance();
  // Stands for a looping effect still remembered by its id. The clear unloads effects, so an id
  // kept beyond that would refer to a sound that is gone.
  GameData::sharedDirector()->loopEffectId = 9;
  const std::string owned = R"([{"seq": 1, "mon_id": 101}, {"seq": 2, "mon_id": 104}])";
  Json::Value rows;
  ASSERT_TRUE(JsonParser::parse(owned.data(), owned.size(), rows));
  MonsterManager::sharedDirector()->init(rows);
  ASSERT_EQ(MonsterManager::sharedDirector()->getMonsterCount(), 2);

  GameUtil::gameLoadingDataClear();

  EXPECT_EQ(MonsterManager::sharedDirector()->getMonsterCount(), 0);

  EXPECT_TRUE(DataSheet::getInstance()->m_monDataMap.empty());
  EXPECT_TRUE(DataSheet::getInstance()->m_questDataMap.empty());
  // Texts stay usable after the clear: the UI text still answers, and a text from the forgotten
  // table comes back as the word "null" instead of a null pointer.
  EXPECT_STREQ(TextManager::sharedDirector()->getText(TextKind_UI, 0), "Logging in...");
  EXPECT_STREQ(TextManager::sharedDirector()->getText(TextKind_Text, 1101), "null");
  EXPECT_EQ(GameData::sharedDirector()->loopEffectId, 0);
  EXPECT_FALSE(
      engine::AudioEngine::getInstance()->eventsOf(engine::AudioAction::UnloadEffect).empty());
  // The pointers are read directly because getInstance() would build a new window and so could
  // never show that the old one is gone.
  EXPECT_EQ(RuneInvenLayer::pSingleton, nullptr);
  EXPECT_EQ(MonsterInvenLayer::pSingleton, nullptr);
  EXPECT_EQ(BasecampHomeCollection::pSingleton, nullptr);
  EXPECT_EQ(MonsterBook::pSingleton, nullptr);
  EXPECT_EQ(ChatLayer::pSingleton, nullptr);
  EXPECT_EQ(MonsterInfoLayer::pSingleton, nullptr);
  EXPECT_EQ(MonsterInfoMiniLayer::pSingleton, nullptr);
  EXPECT_TRUE(scene->getChildren().empty());

  // The next use builds each window afresh; a second clear finds nothing to destroy.
  EXPECT_NE(MonsterBook::getInstance(), nullptr);
  // Only MonsterBook has been requested again, so this clear also has to cope with windows whose
  // pointer is already null.
  GameUtil::gameLoadingDataClear();
  EXPECT_EQ(MonsterBook::pSingleton, nullptr);
}

}  // namespace
