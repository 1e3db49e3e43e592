// The online modes' battles through the real scene on simulated time: a tower battle
// with its defence tower, a raid with its boss gauge and an arena battle, each to its
// own result window, its result request checked by the local game server; and the
// tower battle shown and headless taking the same course.
#include <cstdio>

#include "SceneTest.h"
#include "battle/ActorManager.h"
#include "battle/ArenaResultLayer.h"
#include "battle/BattleResultHash.h"
#include "battle/HeadlessBattle.h"
#include "battle/MonsterOrderLayer.h"
#include "battle/RaidBossGaugeLayer.h"
#include "battle/RaidResultLayer.h"
#include "battle/SceneBattlePresentation.h"
#include "battle/TowerResultLayer.h"
#include "core/BattleType.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "engine/director/FrameLoop.h"
#include "engine/scene/LabelAtlas.h"
#include "framework/SceneId.h"
#include "network/NetworkManager.h"

namespace scenetest {
namespace {

// Limit in simulated seconds for a whole battle, so one that never finishes fails its test instead
// of running on.
constexpr double kBattleLimit = 900.0;

// Builds one server-style opponent. Slot 0 takes the given skill and slot 1 the basic attack,
// skill 1. Both ids have to be among the rows that SceneTest's skill table loads, as 1001, 1003
// and 1004 are.
CustomMonsterData opponent(int monId, int hp, int atk, int spd, int skill) {
  CustomMonsterData monster;
  monster.monID = monId;
  monster.level = 10;
  monster.hp = hp;
  monster.atk = atk;
  monster.spd = spd;
  monster.skills[0] = {skill, 1};
  monster.skills[1] = {1, 1};
  return monster;
}

// Each mode follows the same course: an enter step fills GameData, startBattle builds the scene
// from it, finish plays it to the result window, and leaveForTheHub closes that window. The enter
// step has to come before startBattle, because SetUp leaves GameData set for a dungeon battle.
class SceneModeTest : public SceneTest {
 protected:
  // Two tower opponents and a tower that strikes with skill 1001.
  static void enterTower() {
    // The tower number goes into both the user's tower record and the selection, and the test
    // later expects the same 3 in the /towerClear body.
    GameData* data = GameData::sharedDirector();
    data->battleType = eBattleType_Tower;  // the party entered in SetUp stays
    data->usrTowerInfo.tower_no = 3;
    data->towerSelectNo = 3;
    data->towerMonInfo.monsters[0] = opponent(101, 900, 60, 90, 1001);
    data->towerMonInfo.monsters[1] = opponent(102, 700, 50, 100, 1003);
    data->towerStatInfo.tower_dmg = 70;
    data->towerStatInfo.tower_spd = 85;
    data->towerStatInfo.tower_skill = 1001;
  }
  // Raid 5 of player 31: a boss at 3000 of the raid's 5000 HP.
  static void enterRaid() {
    GameData* data = GameData::sharedDirector();
    data->battleType = eBattleType_Raid;  // the party entered in SetUp stays
    // The raid's maximum is kept apart from the boss's own HP. With 3000 HP left of 5000 the gauge
    // has to open at 60 %, not at 100 %.
    data->raidBossMaxHp = 5000;
    data->raidBattleInfo.owner = 31;
    data->raidBattleInfo.seq = 5;
    data->raidBattleInfo.monsters[0] = opponent(103, 3000, 40, 90, 1003);
  }
  // Copies the tower's damage, speed and skill out of GameData into indexes 1, 2 and 4, so that
  // the headless battle fields the same tower as the scene. The other indexes keep their defaults.
  static DefenceTowerInfo towerOf(const GameData& data) {
    DefenceTowerInfo tower;
    tower.values[1] = data.towerStatInfo.tower_dmg;
    tower.values[2] = data.towerStatInfo.tower_spd;
    tower.values[4] = data.towerStatInfo.tower_skill;
    return tower;
  }
  // Runs the battle to its end and waits for the reply's window.
  template <typename Window>
  Window* finish(Scene_Game* scene) {
    // The battle is waited for in simulated time, but the result window depends on a reply from
    // the server, so the second wait is limited by real time.
    EXPECT_TRUE(runUntil([scene] { return scene->isEnded(); }, kBattleLimit));
    // The cast gives null both while there is no result layer and when a window of another mode is
    // up, so the wait succeeds only on the expected type.
    EXPECT_TRUE(
        pumpUntil([scene] { return dynamic_cast<Window*>(scene->getResultLayer()) != nullptr; }));
    EXPECT_EQ(NetworkManager::sharedDirector()->lastNetworkResult, 0)
        << "the server accepted the result";
    // This function returns a value, so it can only use EXPECT, not ASSERT. After a failed wait it
    // may return null, which is why callers assert on the pointer before using it.
    return dynamic_cast<Window*>(scene->getResultLayer());
  }
  // Until the window's sequence ends its button is off and the back key does nothing.
  static void expectLockedWhileItPlays(ModeResultLayer* window) {
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_FALSE(window->isSequenceDone());
    EXPECT_FALSE(window->getButton()->isEnabled());
    EXPECT_FALSE(window->keyBackClicked());
  }
  // Once it has ended, the back key leads to the hub.
  static void leaveForTheHub(ModeResultLayer* window) {
    // The steps depend on each other: the back key is refused until the sequence is done, and only
    // an accepted back key starts the change of scene. The null scene is awaited first, and then
    // the scene id tells where the change leads.
    ASSERT_TRUE(runUntil([window] { return window->isSequenceDone(); }, 10.0));
    EXPECT_TRUE(window->getButton()->isEnabled());
    EXPECT_TRUE(window->keyBackClicked());
    ASSERT_TRUE(runUntil([] { return CommonLayer::getRunningScene() == nullptr; }, 5.0))
        << "the loading scene";
    EXPECT_EQ(GameData::sharedDirector()->currentSceneId, SceneId_Hub);
  }
};

TEST_F(SceneModeTest, ATowerBattleFieldsItsTowerAndEndsOnTheTowerResult) {
  enterTower();
  Scene_Game* scene = startBattle(true);
  ActorManager* manager = ActorManager::getInstance();
  // The pointer is kept through the battle and read again after its end, to check that the tower's
  // HP has not moved.
  const Actor* tower = manager->getDefenceTower();
  ASSERT_NE(tower, nullptr);
  EXPECT_EQ(tower->getIcon(), "icon_mon_tower_bot");
  EXPECT_EQ(tower->getHomePosition(), engine::Vec2(240.0f, 152.0f));
  EXPECT_EQ(tower->getBattlePosition(), 6);
  EXPECT_EQ(tower->getStatBlock().getAtk(), 70);
  ASSERT_NE(scene->getPresentation()->getTowerView(), nullptr);
  EXPECT_EQ(scene->getPresentation()->getFighterView(*tower), nullptr)
      << "no HP frame, gauges or marks";
  EXPECT_EQ(manager->getActors().size(), 4u)
      << "the party of two and two opponents; the tower apart";

  // The strip shows every fighter and the tower once the order is first computed.
  MonsterOrderLayer* strip = scene->getOrderStrip();
  ASSERT_TRUE(runUntil([strip] { return strip->isVisible(); }, 10.0));
  // Two party members, two opponents and the tower make five, although the manager's actor list
  // holds only four.
  EXPECT_EQ(strip->getPortraitCount(), 5u);
  EXPECT_NE(strip->getPortrait(tower), nullptr);

  TowerResultLayer* window = finish<TowerResultLayer>(scene);
  ASSERT_NE(window, nullptr);
  expectLockedWhileItPlays(window);
  EXPECT_EQ(tower->getHp(), 1) << "never hit";
  // The window's type is 0 for a win and 1 for any other outcome. The request's clear_yn below
  // runs the other way, 1 for a win.
  EXPECT_EQ(window->getType(), scene->getOutcome() == Scene_Game::kOutcomeWin ? 0 : 1);
  const std::vector<Json::Value> bodies = received("/towerClear");
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0]["tower_no"].asInt(), 3);
  EXPECT_EQ(bodies[0]["clear_yn"].asInt(), scene->getOutcome() == Scene_Game::kOutcomeWin ? 1 : 0);
  // Two opponents fought, yet one hash is expected here, while the arena test expects two for its
  // two opponents.
  EXPECT_EQ(bodies[0]["enemy_hash"].size(), 1u);
  leaveForTheHub(window);
}

TEST_F(SceneModeTest, ATowerBattleShownAndHeadlessEndTheSame) {
  enterTower();
  // Three seeds give three different courses to compare. The braced list needs a single type, so
  // kSeed has to be a long like its neighbours.
  for (long seed : {kSeed, 5L, 4242L}) {
    BattleFixture fixture;
    fixture.battleType = eBattleType_Tower;
    // The blocks and the tower are read from GameData before the scene starts, so both runs begin
    // from the same values. The mode's data must be entered by then.
    fixture.party = partyBlocks();
    fixture.enemy = enemyBlocks();
    fixture.hasTower = true;
    fixture.tower = towerOf(*GameData::sharedDirector());
    Scene_Game* scene = startBattle(true, seed);
    ASSERT_TRUE(runUntil([scene] { return scene->isEnded(); }, kBattleLimit)) << "seed " << seed;
    BattleContext* context = scene->getBattleContext();
    // Index 0 holds the party and index 1 the opponents, in the order of the actor list. Vectors
    // compare element by element, so the headless record has to list its fighters in the same
    // order.
    std::vector<int> shownHp[2];
    for (const auto& actor : ActorManager::getInstance()->getActors()) {
      shownHp[actor->getCamp() == eActorCamp_Friend ? 0 : 1].push_back(actor->getHp());
    }
    Json::Value shownHashes;
    // Everything wanted from the shown battle is copied out by the lines from here to the outcome,
    // before the headless run starts, so the comparison cannot depend on what that run does to
    // shared state.
    BattleResultHash::insertHash2packet(shownHashes, eBattleType_Tower);
    const int turns = context->getSkillTotalCount();
    const int partyTurns = context->getSkillCount();
    const int outcome = scene->getOutcome();
    // Waiting for the window lets this seed's result request be answered before the next round
    // starts another battle.
    ASSERT_TRUE(pumpUntil([scene] { return scene->getResultLayer() != nullptr; }))
        << "seed " << seed;

    const BattleRecord headless = HeadlessBattle::run(fixture, seed);
    EXPECT_EQ(headless.outcome, outcome) << "seed " << seed;
    EXPECT_EQ(headless.turns, turns) << "seed " << seed;
    EXPECT_EQ(headless.partyTurns, partyTurns) << "seed " << seed;
    EXPECT_EQ(headless.finalHp[0], shownHp[0]) << "seed " << seed;
    EXPECT_EQ(headless.finalHp[1], shownHp[1]) << "seed " << seed;
    EXPECT_EQ(BattleResultHash::body(headless.hashes), shownHashes) << "seed " << seed;
  }
}

TEST_F(SceneModeTest, ARaidShowsTheBossGaugeAndEndsOnTheRaidResultWithIt) {
  GameData* data = GameData::sharedDirector();
  enterRaid();
  Scene_Game* scene = startBattle(true);
  RaidBossGaugeLayer* gauge = scene->getRaidGauge();
  ASSERT_NE(gauge, nullptr);
  EXPECT_EQ(data->raidBossStartHp, 3000) << "the start HP lives in the battle state";
  EXPECT_FLOAT_EQ(gauge->getHpBar()->getPercentage(), 60.0f) << "3000 of the raid's 5000";
  const Actor* boss = ActorManager::getInstance()->findLeader(eActorCamp_Enemy);
  // The wait ends as soon as the boss has lost HP. One further frame then lets the gauge follow
  // before its bar and shaking are checked.
  ASSERT_TRUE(runUntil([boss] { return boss->getHp() < 3000; }, 120.0));
  engine::runFrames(1, kFrame);
  EXPECT_TRUE(gauge->isShaking());
  // The percentage is cut to a whole number by integer division before it becomes a float: 2930 HP
  // gives 293000 / 5000 = 58, not 58.6.
  EXPECT_FLOAT_EQ(gauge->getHpBar()->getPercentage(),
                  static_cast<float>(boss->getHp() * 100 / 5000));

  RaidResultLayer* window = finish<RaidResultLayer>(scene);
  ASSERT_NE(window, nullptr);
  expectLockedWhileItPlays(window);
  // The gauge is handed over, not copied: the window becomes its parent and the scene gives up its
  // pointer, while the pointer taken at the start still names the same node.
  EXPECT_EQ(window->getGauge(), gauge) << "the gauge of the battle screen, not a new one";
  EXPECT_EQ(gauge->getParent(), window);
  EXPECT_EQ(scene->getRaidGauge(), nullptr);
  const int hpNow = boss->getHp();
  const Json::Value body = received("/raidResult").back();
  // The request reports damage as start HP minus HP left, so a boss brought from 3000 to 0 counts
  // as 3000, whatever the raid's maximum is.
  EXPECT_EQ(body["damage"].asInt(), 3000 - hpNow);
  EXPECT_EQ(body["owner"].asInt(), 31);

  ASSERT_TRUE(runUntil([window] { return window->isSequenceDone(); }, 10.0));
  ASSERT_NE(gauge->getShareRow(), nullptr);
  // The share is in hundredths of a per cent of the raid's maximum. With 1234 HP left, 1766 of
  // 5000 is 35.32 %, so the share is 3532 and the labels read 35 and 32.
  const int share = RaidBossGaugeLayer::damageShare(3000, hpNow, 5000);
  const auto& parts = gauge->getShareRow()->getChildren();
  // Of the five parts in the row, index 1 is the whole per cent and index 3 the two digits after
  // the point.
  ASSERT_EQ(parts.size(), 5u);
  EXPECT_EQ(static_cast<engine::LabelAtlas*>(parts[1])->getString(), std::to_string(share / 100));
  char hundredths[4];
  // The value is between 0 and 99, so two digits and the terminator fit in the buffer. The padding
  // matters for small values: 5 has to read 05.
  std::snprintf(hundredths, sizeof hundredths, "%02d", share % 100);
  EXPECT_EQ(static_cast<engine::LabelAtlas*>(parts[3])->getString(), hundredths);
  leaveForTheHub(window);
}

TEST_F(SceneModeTest, ARaidThatEndedWhileFightingStillShowsItsResult) {
  GameData* data = GameData::sharedDirector();
  enterRaid();
  Json::Value ended = server_.sampleReply("/raidResult");
  // The changed reply is set before the battle starts, so it is in place when the result request
  // arrives.
  ended["RESULT"]["state"] = 3;
  server_.setReply("/raidResult", ended);
  Scene_Game* scene = startBattle(true);
  // The battle has to be running before it is left, as this case is about a raid that ends in the
  // middle of a fight.
  ASSERT_TRUE(runUntil([scene] { return scene->getBattleContext()->isTickOn(); }, 10.0));
  data->raidBossMaxHp =
      0;  // a raid record without a maximum: the share reads 0, never divides by it
  // Leaving ends the battle at once, without a winner, and the result window still has to come up,
  // with type 1.
  scene->gameOver(Scene_Game::kOutcomeLeft);
  ASSERT_TRUE(pumpUntil(
      [scene] { return dynamic_cast<RaidResultLayer*>(scene->getResultLayer()) != nullptr; }));
  auto* window = dynamic_cast<RaidResultLayer*>(scene->getResultLayer());
  EXPECT_EQ(window->getType(), 1);
  ASSERT_TRUE(runUntil([window] { return window->isSequenceDone(); }, 10.0));
  const auto& parts = window->getGauge()->getShareRow()->getChildren();
  EXPECT_EQ(static_cast<engine::LabelAtlas*>(parts[1])->getString(), "0");
  EXPECT_EQ(static_cast<engine::LabelAtlas*>(parts[3])->getString(), "00");
}

TEST_F(SceneModeTest, TheDamageShareIsInTruncatedHundredthsOfAPerCent) {
  // 1234 of 100000 is 1.234 %, or 123.4 hundredths, and the fraction is dropped.
  EXPECT_EQ(RaidBossGaugeLayer::damageShare(100000, 100000 - 1234, 100000), 123)
      << "1.23 %, not 1.24";
  EXPECT_EQ(RaidBossGaugeLayer::damageShare(500, 500, 100000), 0);
  EXPECT_EQ(RaidBossGaugeLayer::damageShare(500, 0, 0), 0) << "no maximum";
  // The upper end: the full 5000 of 5000 is 100.00 %, which is 10000 hundredths.
  EXPECT_EQ(RaidBossGaugeLayer::damageShare(5000, 0, 5000), 10000);
}

TEST_F(SceneModeTest, AnArenaBattleEndsOnTheArenaResultCountingTheRating) {
  GameData* data = GameData::sharedDirector();
  data->battleType = eBattleType_Arena;  // the party entered in SetUp stays
  data->arenaRevenge = false;
  data->arenaBattleEnemy.monsters[0] = opponent(101, 800, 55, 95, 1001);
  // Both opponents are monster 101 on purpose: portraits looked up by monster id would fall
  // together, so the strip has to tell them apart by actor.
  data->arenaBattleEnemy.monsters[1] = opponent(101, 600, 45, 100, 1004);
  Scene_Game* scene = startBattle(true);
  // Two fighters of one monster: two portraits on the strip.
  MonsterOrderLayer* strip = scene->getOrderStrip();
  ASSERT_TRUE(runUntil([strip] { return strip->isVisible(); }, 10.0));
  std::vector<Actor*> opponents;
  ActorManager::getInstance()->findActor(eActorCamp_Enemy, false, opponents);
  ASSERT_EQ(opponents.size(), 2u);
  ASSERT_NE(strip->getPortrait(opponents[0]), nullptr);
  ASSERT_NE(strip->getPortrait(opponents[1]), nullptr);
  EXPECT_NE(strip->getPortrait(opponents[0]), strip->getPortrait(opponents[1]));
  // The fighter at the front of the order list has the large portrait.
  EXPECT_FLOAT_EQ(
      strip->getPortrait(ActorManager::getInstance()->getOrderList().front().actor)->getScale(),
      MonsterOrderLayer::kLargeScale);
  ArenaResultLayer* window = finish<ArenaResultLayer>(scene);
  ASSERT_NE(window, nullptr);
  expectLockedWhileItPlays(window);
  const bool won = scene->getOutcome() == Scene_Game::kOutcomeWin;
  EXPECT_EQ(window->getType(), won ? ArenaResultLayer::kArenaWin : ArenaResultLayer::kArenaLose);
  const Json::Value body = received("/arenaBattleResult").back();
  EXPECT_EQ(body["clear_yn"].asInt(), won ? 1 : 0);
  EXPECT_EQ(body["enemy_hash"].size(), 2u);

  // The sample reply's rating: 1212, 12 earned; the count starts at 1200.
  ASSERT_TRUE(runUntil([window] { return window->getPointBox() != nullptr; }, 5.0));
  EXPECT_EQ(window->getTargetPoints(), 1212);
  // The count starts at the new rating less the points earned, 1212 - 12 = 1200. It is read as
  // soon as the point box appears, before the count has moved.
  EXPECT_EQ(window->getShownPoints(), 1200);
  ASSERT_TRUE(runUntil([window] { return window->getEarnedMarker() != nullptr; }, 2.0));
  // The limit of 1.2 s leaves a little room above the one second that the count may take.
  ASSERT_TRUE(runUntil([window] { return window->getShownPoints() == 1212; }, 1.2))
      << "within one second";
  EXPECT_EQ(window->getOutcome()->getSkin(),
            GameUtil::getFileName2MultiLanguage(won ? "win" : "lose"));
  leaveForTheHub(window);
}

}  // namespace
}  // namespace scenetest
