// The shown battle end to end: a dungeon boss fight from fixture data through the
// real scene, on auto and by the player's touches, against the local game server;
// and the same battle headless.
#include <algorithm>

#include "SceneTest.h"
#include "battle/ActorManager.h"
#include "battle/BattleResultHash.h"
#include "battle/HeadlessBattle.h"
#include "battle/ResultLayer.h"
#include "core/GameData.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"
#include "framework/MultiColorLabel2.h"
#include "framework/SceneId.h"
#include "network/NetworkManager.h"

namespace scenetest {
namespace {

// Bounds the waits for a battle, so that one that never ends fails its test instead of hanging the
// run.
constexpr double kBattleLimit = 900.0;
constexpr float kLayoutToWindow = 2.0f;  // 960 x 640 over 480 x 320

// The request body carries its ids in lists even when there is just one: listOf(1) equals [1].
Json::Value listOf(int value) {
  Json::Value list(Json::arrayValue);
  list.append(value);
  return list;
}

// Null as long as the scene has no result window, which lets a wait poll it.
ResultLayer* resultOf(const Scene_Game* scene) {
  return dynamic_cast<ResultLayer*>(scene->getResultLayer());
}

// A fighter's touch point in the window: its place in the layout, raised into its box.
engine::Vec2 windowPointOf(const Actor& actor) {
  // A fighter at (100, 50) gives (200, 160): 30 is added to the height first, then both are
  // doubled.
  const engine::Vec2 at = actor.getPosition();
  return {at.x * kLayoutToWindow, (at.y + 30.0f) * kLayoutToWindow};
}

class SceneBattleTest : public SceneTest {};

// Follows one won battle through all that comes after it: the request the server checks, the hit
// points carried on, and the result window up to the scene change.
TEST_F(SceneBattleTest, AnAutoBossFightEndsWithTheCheckedClearRequestAndTheClearScreen) {
  Scene_Game* scene = startBattle(true);
  ASSERT_TRUE(runUntil([scene] { return scene->isEnded(); }, kBattleLimit));
  ASSERT_EQ(scene->getOutcome(), Scene_Game::kOutcomeWin);
  // The battle's end and the result window are separate moments, so the window needs a wait of its
  // own.
  ASSERT_TRUE(pumpUntil([scene] { return resultOf(scene) != nullptr; }));
  EXPECT_EQ(resultOf(scene)->getType(), ResultLayer::kClear);
  EXPECT_EQ(NetworkManager::sharedDirector()->lastNetworkResult, 0)
      << "the server accepted the body";

  const std::vector<Json::Value> bodies = received("/dungeonClear");
  // Exactly one request: a second would report the same clear twice.
  ASSERT_EQ(bodies.size(), 1u);
  const Json::Value& body = bodies.front();
  const GameData& data = *GameData::sharedDirector();
  // The list holds one group, the one that appeared in this battle.
  EXPECT_EQ(body["enemy_set"],
            listOf(data.getDungeonMonsterWithIndex(data.appearMonIndex)->enemy_set));
  EXPECT_EQ(body["treasure"], listOf(1));
  EXPECT_EQ(body["event"], listOf(1));
  // The key must be present with a null value. A body without it would pass a plain null check,
  // since reading a missing key also gives null.
  EXPECT_TRUE(body.isMember("part") && body["part"].isNull());
  EXPECT_GT(body["skill_cnt"].asInt(), 0);
  // The total counts the turns of both sides and the other number just the party's, so it has to
  // be larger once an enemy has acted.
  EXPECT_GT(body["skill_tot_cnt"].asInt(), body["skill_cnt"].asInt());
  EXPECT_EQ(body["party_hash"].size(), 2u) << "the party member and the helping friend";
  EXPECT_FALSE(body.isMember("enemy_hash"));
  EXPECT_FALSE(body["skill_hash"].empty());

  // The party carries its hit points on, 15 % recovered, never above the maximum.
  for (const auto& actor : ActorManager::getInstance()->getActors()) {
    if (actor->getCamp() != eActorCamp_Friend) continue;
    const int position = actor->getStatBlock().getPartyPosition();
    // The sum is cut to a whole number and then capped. With a maximum of 777, 333 points become
    // 333 + 116.55, so 449. With a maximum of 1000, 900 points would be 1050 and stop at 1000. The
    // fallen stay at 0.
    const int expected = actor->isAlive()
                             ? std::min(static_cast<int>(actor->getHp() + actor->getMaxHp() * 0.15),
                                        actor->getMaxHp())
                             : 0;
    EXPECT_EQ(data.enterParty.getMonInfo(position).hp, expected) << "position " << position;
  }

  // The clear sequence runs to its buttons; "check" leaves for the world map.
  ResultLayer* result = resultOf(scene);
  ASSERT_TRUE(
      runUntil([result] { return result->getButton(ResultLayer::kHome)->isEnabled(); }, 60.0));
  result->menuButtonClicked(result->getButton(ResultLayer::kHome));
  ASSERT_TRUE(runUntil([] { return CommonLayer::getRunningScene() == nullptr; }, 5.0))
      << "the loading scene";
  EXPECT_EQ(GameData::sharedDirector()->currentSceneId, SceneId_Hub);
}

// Plays each seed twice, once through the scene and once headless, and compares outcome, turn
// counts, hashes and hit points. A difference means that the scene has an influence on the
// battle's course.
TEST_F(SceneBattleTest, TheShownBattleTakesTheCourseOfTheHeadlessOne) {
  for (long seed : {kSeed, 7L, 12345L}) {
    // Both sides as the scene builds them, before the battle's end changes the party.
    GameData::sharedDirector()->foundList.clear();
    BattleFixture fixture;
    fixture.battleType = 0;
    fixture.encounterKind = DungeonMonsterData::kBossGrade;
    fixture.party = partyBlocks();
    fixture.enemy = enemyBlocks();
    // The server's log keeps the requests of earlier seeds, so the wait below looks for growth and
    // not for a first entry.
    const size_t sent = received("/dungeonClear").size();
    Scene_Game* scene = startBattle(true, seed);
    ASSERT_TRUE(runUntil([scene] { return scene->isEnded(); }, kBattleLimit)) << "seed " << seed;
    // The clear request is waited for only after a win. It has to be in before the checks at the
    // end of the loop read the newest one.
    if (scene->getOutcome() == Scene_Game::kOutcomeWin) {
      ASSERT_TRUE(pumpUntil([this, sent] { return received("/dungeonClear").size() > sent; }));
    }
    BattleContext* context = scene->getBattleContext();
    const int turns = context->getSkillTotalCount();
    const int partyTurns = context->getSkillCount();
    // Index 0 is the party and 1 the enemy, as in the headless record. The vectors are compared
    // element by element, so the order of fighters within a side counts too.
    std::vector<int> shownHp[2];
    for (const auto& actor : ActorManager::getInstance()->getActors()) {
      shownHp[actor->getCamp() == eActorCamp_Friend ? 0 : 1].push_back(actor->getHp());
    }
    Json::Value shownHashes;
    BattleResultHash::insertHash2packet(shownHashes, 0);

    // Turns, hit points and hashes of the shown battle are copied out above, so nothing in this
    // run can change them.
    const BattleRecord headless = HeadlessBattle::run(fixture, seed);
    EXPECT_EQ(headless.outcome, scene->getOutcome()) << "seed " << seed;
    EXPECT_EQ(headless.turns, turns) << "seed " << seed;
    EXPECT_EQ(headless.partyTurns, partyTurns) << "seed " << seed;
    EXPECT_EQ(BattleResultHash::body(headless.hashes), shownHashes) << "seed " << seed;
    EXPECT_EQ(headless.finalHp[0], shownHp[0]) << "seed " << seed;
    EXPECT_EQ(headless.finalHp[1], shownHp[1]) << "seed " << seed;
    if (scene->getOutcome() == Scene_Game::kOutcomeWin) {
      const Json::Value shown = received("/dungeonClear").back();
      EXPECT_EQ(shown["skill_tot_cnt"].asInt(), turns);
      EXPECT_EQ(shown["party_hash"], BattleResultHash::body(headless.hashes)["party_hash"]);
    }
  }
}

// Walks through one turn by hand. The battle must stand still while the skill box is open, start
// the skill on the touch of an enemy, and go on by itself afterwards.
TEST_F(SceneBattleTest, WithAutoOffThePlayersTurnWaitsForASkillAndATarget) {
  Scene_Game* scene = startBattle(false);
  ASSERT_TRUE(runUntil([scene] { return scene->isSkillBoxShown(); }, kBattleLimit));
  ActorManager* manager = ActorManager::getInstance();
  Actor* active = manager->getActiveActor();
  ASSERT_NE(active, nullptr);
  ASSERT_EQ(active->getCamp(), eActorCamp_Friend);
  BattleContext* context = scene->getBattleContext();
  // Kept to show first that no turn passes during the wait, and at the end that the battle has
  // moved on.
  const int turns = context->getSkillTotalCount();

  // Nothing happens until the player chooses.
  engine::runFor(5.0, kFrame);
  EXPECT_TRUE(scene->isSkillBoxShown());
  EXPECT_FALSE(context->isTickOn());
  EXPECT_EQ(context->getSkillTotalCount(), turns);
  EXPECT_TRUE(active->isIdle());

  // A touch on the left button readies its skill; a touch on an enemy aims and plays it.
  engine::Sprite* box = scene->getSkillBox();
  // 20 units in from the box's corner lies on the left button.
  engine::TouchDispatcher::getInstance()->tap(box->getBoundingBox().origin +
                                              engine::Vec2(20.0f, 20.0f));
  engine::runFor(0.3, kFrame);
  EXPECT_EQ(scene->getSkillLight(0)->getOpacity(), 255);
  Actor* target = manager->findLeader(eActorCamp_Enemy);
  ASSERT_TRUE(target && target->isAlive());
  const int hpBefore = target->getHp();
  engine::TouchDispatcher::getInstance()->tap(windowPointOf(*target));
  // No frame runs between the tap and these checks, so the touch itself must close the box, start
  // the motion and set the target.
  EXPECT_FALSE(scene->isSkillBoxShown());
  EXPECT_FALSE(active->isIdle()) << "the attack motion runs";
  EXPECT_EQ(active->getLastTarget(), target);

  // The damage comes later than the tap, as the motion has to play first. The turn count rises
  // later still and gets its own wait.
  ASSERT_TRUE(runUntil([target, hpBefore] { return target->getHp() < hpBefore; }, 10.0));
  ASSERT_TRUE(runUntil([context, turns] { return context->getSkillTotalCount() > turns; }, 30.0))
      << "the battle goes on after the skill";
}

TEST_F(SceneBattleTest, ATouchAwayFromAnyFighterChoosesNothing) {
  Scene_Game* scene = startBattle(false);
  ASSERT_TRUE(runUntil([scene] { return scene->isSkillBoxShown(); }, kBattleLimit));
  engine::runFor(0.3, kFrame);
  // A point near the top of the 960 x 640 window, away from the fighters. The box must stay open
  // and the active fighter idle.
  engine::TouchDispatcher::getInstance()->tap({480.0f, 600.0f});
  EXPECT_TRUE(scene->isSkillBoxShown());
  EXPECT_TRUE(ActorManager::getInstance()->getActiveActor()->isIdle());
}

// The ticker and the fighters both want touches. The test lays a visible line over an enemy and
// taps the same point twice, with the line shown and after it has faded.
TEST_F(SceneBattleTest, TheChatTickerRunsAlongTheTopOfTheHudAndATapOnItIsNoSkillChoice) {
  Scene_Game* scene = startBattle(false);
  ASSERT_TRUE(runUntil([scene] { return scene->isSkillBoxShown(); }, kBattleLimit));
  engine::runFor(0.3, kFrame);
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  MultiColorLabel2* label = scene->getChattingLabel();
  engine::Sprite* strip = scene->getChattingBackground();
  ASSERT_TRUE(label && strip);
  EXPECT_EQ(strip->getParent(), scene->getHudLayer());
  // In a window of 960 x 640 this expects the strip at a height of 625 and 650 wide.
  EXPECT_EQ(strip->getPosition(), engine::Vec2(270.0f, window.height - 15.0f));
  EXPECT_FLOAT_EQ(strip->getScaleX() * strip->getContentSize().width, window.width - 310.0f);

  // The left skill is ready, and the ticker shows a line over the enemy leader.
  engine::Sprite* box = scene->getSkillBox();
  engine::TouchDispatcher::getInstance()->tap(box->getBoundingBox().origin +
                                              engine::Vec2(20.0f, 20.0f));
  engine::runFor(0.3, kFrame);
  ASSERT_EQ(scene->getSkillLight(0)->getOpacity(), 255);
  Actor* target = ActorManager::getInstance()->findLeader(eActorCamp_Enemy);
  ASSERT_TRUE(target && target->isAlive());
  const engine::Vec2 onTarget = windowPointOf(*target);
  Actor* active = ActorManager::getInstance()->getActiveActor();
  ASSERT_NE(active, nullptr);
  // The notice is handed directly to the scene's websocket callback, so no connection is needed to
  // make the line appear.
  ReceivedData notice;
  notice.stype = "notice";
  notice.msg = "Double drops tonight";
  scene->callback_network_websocket(notice);
  ASSERT_TRUE(label->isVisible());
  EXPECT_EQ(label->getString(), "Double drops tonight");
  // Moves the line under the coming tap, 2 units left of and below the point. The window point is
  // first converted, because a position counts in the parent's space.
  label->setPosition(label->getParent()->convertToNodeSpace(onTarget) - engine::Vec2(2.0f, 2.0f));

  engine::TouchDispatcher::getInstance()->tap(onTarget);
  EXPECT_TRUE(scene->isSkillBoxShown()) << "the tap was the ticker's";
  EXPECT_TRUE(active->isIdle());

  // Once the line has faded the same tap aims the skill.
  engine::runFor(15.0, kFrame);
  // The skill readied before is still chosen, since the ticker took the first tap without changing
  // the turn. One tap is therefore enough to play it.
  engine::TouchDispatcher::getInstance()->tap(onTarget);
  EXPECT_FALSE(scene->isSkillBoxShown());
  EXPECT_EQ(active->getLastTarget(), target);
}

}  // namespace
}  // namespace scenetest
