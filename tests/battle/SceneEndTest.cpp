// The end of a battle: the result request of every battle type, the dungeon's
// result screens without a request, the hit points carried on, and the continue.
#include <algorithm>

#include "SceneTest.h"
#include "battle/ActorManager.h"
#include "battle/ResultLayer.h"
#include "core/GameData.h"
#include "engine/director/FrameLoop.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"
#include "network/NetworkManager.h"

namespace scenetest {
namespace {

// The result is null both when the scene has no result layer and when the layer is of another
// type, because dynamic_cast passes null through. Tests that go on to use the layer need to check
// it first.
ResultLayer* resultOf(const Scene_Game* scene) {
  return dynamic_cast<ResultLayer*>(scene->getResultLayer());
}

// Runs battles on the shared GameData: each test sets the fields that decide the ending, calls
// gameOver itself and then looks at the requests the test server received or at the result layer.
class SceneEndTest : public SceneTest {
 protected:
  Scene_Game* readyBattle() {
    Scene_Game* scene = startBattle(true);
    EXPECT_TRUE(runUntil([scene] { return scene->getBattleContext()->isTickOn(); }, 10.0));
    return scene;
  }
  static std::vector<Actor*> party() {
    std::vector<Actor*> fighters;
    ActorManager::getInstance()->findActor(eActorCamp_Friend, false, fighters);
    return fighters;
  }
};

TEST_F(SceneEndTest, EveryBattleTypeSendsItsResultWithTheHashes) {
  // One row says how a battle of a given type is ended, which path must receive the result, which
  // members the body must at least have, and whether it carries enemy hashes.
  struct Case {
    int battleType;
    int outcome;
    const char* path;
    Json::Value::Members members;
    bool enemyHashes;
  };
  const Case cases[] = {
      {1, Scene_Game::kOutcomeLeft, "/arenaBattleResult", {"clear_yn"}, true},
      {6, Scene_Game::kOutcomeWin, "/guildMatchResult", {"clear_yn", "mon_cnt"}, true},
      {4, Scene_Game::kOutcomeLose, "/deckBattleClear", {"clear_yn"}, false},
      {5, Scene_Game::kOutcomeWin, "/towerClear", {"clear_yn", "tower_no"}, true},
  };
  GameData* data = GameData::sharedDirector();
  for (const Case& c : cases) {
    Scene_Game* scene = readyBattle();
    // The type is set only after the battle is running, so it steers the ending and not the
    // set-up. The reset at the end of the loop lets the next battle start as type 0 again.
    data->battleType = c.battleType;
    data->usrTowerInfo.tower_no = 7;
    data->towerSelectNo = 7;
    // Requests pile up per path, so the new one is recognised by the count having grown, and
    // back() below then reads that one and not an earlier request.
    const size_t before = received(c.path).size();
    scene->gameOver(c.outcome);
    ASSERT_TRUE(pumpUntil([&] { return received(c.path).size() > before; })) << c.path;
    const Json::Value body = received(c.path).back();
    for (const std::string& member : c.members)
      EXPECT_TRUE(body.isMember(member)) << c.path << " " << member;
    if (body.isMember("clear_yn")) {
      // Only outcome 0 counts as cleared. Leaving and losing both report 0, so the server cannot
      // tell them apart by this member.
      EXPECT_EQ(body["clear_yn"].asInt(), c.outcome == 0 ? 1 : 0) << c.path;
    }
    // The expected count is read from the battle itself, since the number of skills used by the
    // time the turn loop runs is not fixed by the test.
    EXPECT_EQ(body["skill_tot_cnt"].asInt(), scene->getBattleContext()->getSkillTotalCount())
        << c.path;
    EXPECT_EQ(body["party_hash"].size(), 2u) << c.path;
    EXPECT_EQ(body.isMember("enemy_hash"), c.enemyHashes) << c.path;
    if (c.battleType == 6) {
      EXPECT_EQ(body["mon_cnt"].asInt(), 2) << "both fighters stand";
    }
    if (c.battleType == 5) {
      EXPECT_EQ(body["tower_no"].asInt(), 7);
      EXPECT_EQ(body["enemy_hash"].size(), 1u) << "the tower's one hash over its floor";
    }
    data->battleType = 0;
  }
  // The revenge flag changes only the path: type 1 went to /arenaBattleResult in the loop above.
  // One request is enough proof here, because nothing in this test has used the new path before.
  data->arenaRevenge = true;
  data->battleType = 1;
  Scene_Game* scene = readyBattle();
  scene->gameOver(Scene_Game::kOutcomeWin);
  ASSERT_TRUE(pumpUntil([this] { return !received("/arenaRevengeResult").empty(); }));
  EXPECT_EQ(received("/arenaRevengeResult").back()["clear_yn"].asInt(), 1);
}

TEST_F(SceneEndTest, ARaidReportsTheDamageSinceTheBattleCameOnStage) {
  // All the raid values must be in place before the battle starts, because the boss is built from
  // them. It enters wounded, with 3000 of 5000 hit points.
  GameData* data = GameData::sharedDirector();
  data->battleType = 2;
  data->raidBossMaxHp = 5000;
  data->raidBattleInfo.owner = 31;
  data->raidBattleInfo.seq = 5;
  CustomMonsterData& boss = data->raidBattleInfo.monsters[0];
  boss.monID = 103;
  boss.level = 10;
  boss.hp = 3000;
  boss.atk = 40;
  boss.spd = 90;
  Scene_Game* scene = readyBattle();
  const Actor* fighting = ActorManager::getInstance()->findLeader(eActorCamp_Enemy);
  ASSERT_NE(fighting, nullptr);
  EXPECT_EQ(fighting->getMaxHp(), 5000) << "the raid's maximum";
  // Some damage has to be dealt first, otherwise the reported damage would be 0 and would prove
  // little.
  ASSERT_TRUE(runUntil([fighting] { return fighting->getHp() < 3000; }, 120.0));
  scene->gameOver(Scene_Game::kOutcomeLose);
  ASSERT_TRUE(pumpUntil([this] { return !received("/raidResult").empty(); }));
  const Json::Value body = received("/raidResult").back();
  EXPECT_FALSE(body.isMember("clear_yn"));
  EXPECT_EQ(body["owner"].asInt(), 31);
  EXPECT_EQ(body["seq"].asInt(), 5);
  // Damage counts from the 3000 the boss came in with, not from its maximum: with 2900 left the
  // report says 100, not 2100.
  EXPECT_EQ(body["damage"].asInt(), 3000 - fighting->getHp());
  EXPECT_EQ(data->raidBossMaxHp, 5000) << "the raid's maximum is the raid screen's to keep";
  EXPECT_EQ(body["enemy_hash"].size(), 1u);
}

TEST_F(SceneEndTest, ANormalEncounterWonReturnsToTheWalkAfterTwoSecondsWithoutARequest) {
  GameData* data = GameData::sharedDirector();
  data->appearMonKind = 1;
  // Set by hand so that the check shortly before the change has a known scene id to compare with.
  data->currentSceneId = SceneId_Battle;
  Scene_Game* scene = readyBattle();
  scene->gameOver(Scene_Game::kOutcomeWin);
  ResultLayer* result = resultOf(scene);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->getType(), ResultLayer::kWin);
  EXPECT_EQ(result->getButtonMenu()->getChildrenCount(), 0u) << "no buttons";
  // The encounter won is noted as a pair of 0 and its index, the newest entry in the list.
  EXPECT_EQ(data->foundList.back(), std::make_pair(0, data->appearMonIndex));
  // The two waits enclose the two seconds: at 1.9 s the battle must still be the current scene, at
  // 2.1 s the walk must be.
  engine::runFor(1.9, kFrame);
  EXPECT_EQ(data->currentSceneId, SceneId_Battle);
  engine::runFor(0.2, kFrame);
  EXPECT_EQ(data->currentSceneId, SceneId_Dungeon);
  EXPECT_EQ(data->getDungeonEnterState(), TileMapEnterState_AfterWin);
  EXPECT_TRUE(received("/dungeonClear").empty());
}

TEST_F(SceneEndTest, TheWinRecoversFifteenPercentNeverAboveTheMaximumAndNothingForTheFallen) {
  GameData::sharedDirector()->appearMonKind = 1;
  Scene_Game* scene = readyBattle();
  std::vector<Actor*> fighters = party();
  ASSERT_EQ(fighters.size(), 2u);
  Actor* nearlyWhole = fighters[0];
  Actor* fallen = fighters[1];
  // 95 percent plus 15 would pass the maximum, which is what tests the limit: with a maximum of
  // 200 the fighter has 190 and must be carried on with 200, not more.
  nearlyWhole->setHpAp(nearlyWhole->getMaxHp() * 95 / 100, 0);
  fallen->setHpAp(0, 0);
  scene->gameOver(Scene_Game::kOutcomeWin);
  const EnterDungeonPartyInfo& carried = GameData::sharedDirector()->enterParty;
  // The hit points are looked up by the fighter's place in the party, which need not be its index
  // in the list from ActorManager.
  EXPECT_EQ(carried.getMonInfo(nearlyWhole->getStatBlock().getPartyPosition()).hp,
            nearlyWhole->getMaxHp());
  // A fallen fighter gets no share of the recovery, so winning does not bring it back to life.
  EXPECT_EQ(carried.getMonInfo(fallen->getStatBlock().getPartyPosition()).hp, 0);
}

TEST_F(SceneEndTest, ALostFightOffersTheContinueWhichRevivesTheParty) {
  GameData* data = GameData::sharedDirector();
  // The price equals the gems owned, the smallest amount with which the continue can still be
  // paid.
  data->quellmarkDataInfo.battle_continue_price = 10;
  data->userInfo.gem = 10;
  Scene_Game* scene = readyBattle();
  for (Actor* fighter : party()) fighter->setHpAp(0, 0);
  scene->gameOver(Scene_Game::kOutcomeLose);
  ResultLayer* result = resultOf(scene);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->getType(), ResultLayer::kLose);
  ASSERT_NE(result->getButton(ResultLayer::kContinue), nullptr);
  ASSERT_NE(result->getButton(ResultLayer::kGiveUp), nullptr);
  // The buttons exist at once but take no touch yet, so a tap still meant for the fight cannot
  // choose one of them.
  EXPECT_FALSE(result->getButtonMenu()->isTouchEnabled());
  engine::runFor(2.1, kFrame);
  EXPECT_TRUE(result->getButtonMenu()->isTouchEnabled()) << "the buttons work 2 s after the frame";

  result->menuButtonClicked(result->getButton(ResultLayer::kContinue));
  ASSERT_NE(PopupManager::sharedDirector()->currentPopup(), nullptr);
  // The popup is answered by calling its callback with button 0, so the test does not depend on
  // where the popup draws its buttons.
  result->callback_PopupButton(PopupType_BattleContinue, 0);
  // The result layer goes away only once the server's reply has been handled, which makes it the
  // sign that the battle has been taken up again.
  ASSERT_TRUE(pumpUntil([scene] { return scene->getResultLayer() == nullptr; }));
  EXPECT_FALSE(received("/battleContinue").empty());
  EXPECT_FALSE(scene->isEnded());
  for (Actor* fighter : party()) EXPECT_EQ(fighter->getHp(), fighter->getMaxHp());
  EXPECT_TRUE(scene->getHudLayer()->isVisible());
  // The count is taken after the revival. Only if it grows has the turn loop really started again,
  // which full hit points and a visible HUD alone would not show.
  const int turns = scene->getBattleContext()->getSkillTotalCount();
  ASSERT_TRUE(
      runUntil([&] { return scene->getBattleContext()->getSkillTotalCount() > turns; }, 30.0))
      << "the battle goes on";
}

TEST_F(SceneEndTest, AContinueTheServerRefusesWithMinusFourShowsItsMessage) {
  Json::Value refused;
  refused["RESULT"]["state"] = -4;
  refused["RESULT"]["err_msg"] = "ended";
  // The reply must be in place before the request is sent, because the server answers with
  // whatever is set for the path at that time.
  server_.setReply("/battleContinue", refused);
  Scene_Game* scene = readyBattle();
  scene->gameOver(Scene_Game::kOutcomeLose);
  // The request is sent directly, past the button and its popup, so the only popup that can appear
  // afterwards is the one for the refusal.
  scene->send_network(14, 0, Json::Value(Json::objectValue));
  ASSERT_TRUE(pumpUntil([] { return NetworkManager::sharedDirector()->lastNetworkResult == -4; }));
  // The result code is known before the message is on screen, so a few frames are run before
  // looking for the popup.
  engine::runFrames(2, kFrame);
  ASSERT_NE(PopupManager::sharedDirector()->currentPopup(), nullptr);
  EXPECT_EQ(PopupManager::sharedDirector()->currentPopup()->getKind(), PopupType_Message);
  EXPECT_NE(resultOf(scene), nullptr) << "no continue";
  EXPECT_TRUE(scene->isEnded());
  // The popup manager is shared by all tests, so the message is taken down here and does not stay
  // for the next one.
  PopupManager::sharedDirector()->popPopup(false);
}

TEST_F(SceneEndTest, GivingUpAfterALossLeavesForTheWorldMap) {
  Scene_Game* scene = readyBattle();
  scene->gameOver(Scene_Game::kOutcomeLose);
  ResultLayer* result = resultOf(scene);
  ASSERT_NE(result, nullptr);
  // Calling the handler directly goes round the two seconds in which the menu takes no touch, so
  // no waiting is needed here.
  result->menuButtonClicked(result->getButton(ResultLayer::kGiveUp));
  EXPECT_EQ(GameData::sharedDirector()->getDungeonEnterState(), TileMapEnterState_AfterLeave);
  EXPECT_EQ(GameData::sharedDirector()->currentSceneId, SceneId_WorldMap);
}

}  // namespace
}  // namespace scenetest
