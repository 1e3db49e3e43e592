/*
 * Checks how fighters are set up, placed, felled and revived, and which of them the manager counts
 * for a side, a turn order or the end of a battle. Tests add fighters with addFriend(), addEnemy()
 * or createSide(), act on them and read the result back from manager(). Skills have to be
 * registered before a fighter that uses them is made, which SetUp() does. startBattle() drops all
 * actors, so pointers taken before it must not be used afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BattleTest.h"
#include "battle/BattleIds.h"

namespace battletest {
namespace {

constexpr int kFive = 5;
constexpr int kSeven = 7;
constexpr int kAllyDiedPassive = 96;

class ActorTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    addSkill(skillRow(kFive, SkillType::Attack, SkillGrade::Active, SkillTarget::OneEnemy, 0, 2,
                      {1, 100, 0, 0}));
    addSkill(skillRow(kSeven, SkillType::Attack, SkillGrade::Active, SkillTarget::OneEnemy, 0, 3,
                      {1, 100, 0, 0}));
    Json::Value passive = skillRow(kAllyDiedPassive, SkillType::Buff, SkillGrade::Passive,
                                   SkillTarget::Caster, 0, 0, {27, 10, 0, 1});
    // Goes off when another fighter of the same side falls; the test of the silent start uses it
    // to notice a death.
    passive["PassiveTrigger"] = PassiveTrigger::AllyDied;
    passive["PassiveTriggerValue"] = 100;
    addSkill(passive);
  }
  std::vector<int> skillIds(const Actor* actor) const {
    std::vector<int> ids;
    for (const auto& skill : actor->getSkills()) ids.push_back(skill->getSkillId());
    return ids;
  }
};

// Skill 1, kStrike, is appended only when neither active slot holds it: 5 and 1 stay two skills, 5
// and 7 become three.
TEST_F(ActorTest, SkillListGetsTheCounterattackUnlessAnActiveIsSkillOne) {
  struct Case {
    const char* name;
    int active1;
    int active2;
    std::vector<int> skills;
    // Turns left for the first and second active slot; -1 stands for a slot without a skill.
    int turns1;
    int turns2;
  };
  // A slot keeps its place when the other is dropped: with 777 unknown, skill 7 heads the list but
  // still counts its 1 turn as the second active.
  const std::vector<Case> cases = {
      {"5 and 1", kFive, kStrike, {kFive, kStrike}, 2, 1},
      {"5 and 7", kFive, kSeven, {kFive, kSeven, kStrike}, 2, 1},
      {"an empty second slot", kFive, 0, {kFive, kStrike}, 2, -1},
      {"an unknown skill", 777, kSeven, {kSeven, kStrike}, -1, 1},
  };
  for (const Case& c : cases) {
    MonCreateData stats = withSkills(block(kFire), c.active1, c.active2);
    stats.skillTurn[0] = 2;
    stats.skillTurn[1] = 1;
    Actor* actor = addFriend(stats);
    ASSERT_NE(actor, nullptr) << c.name;
    EXPECT_EQ(skillIds(actor), c.skills) << c.name;
    EXPECT_EQ(actor->getActive1SkillRemainTurn(), c.turns1) << c.name;
    EXPECT_EQ(actor->getActive2SkillRemainTurn(), c.turns2) << c.name;
    // Clears the side, so that the next case adds its fighter to an empty battle.
    startBattle(BattleSetup());
  }
}

TEST_F(ActorTest, SetUpFailsForAnUnknownMonsterOrNoHitPoints) {
  EXPECT_EQ(addFriend(block(4242)), nullptr);
  EXPECT_EQ(addFriend(block(kFire, 0)), nullptr);
  // The bonus counts towards the maximum: 0 + 10 gives 10, enough for the set-up to succeed.
  MonCreateData boosted = block(kFire, 0);
  boosted.hpBonus = 10;
  boosted.hp = 10;
  Actor* actor = addFriend(boosted);
  ASSERT_NE(actor, nullptr);
  EXPECT_EQ(actor->getMaxHp(), 10);
  // The two failed attempts must leave no actor behind.
  EXPECT_EQ(manager()->getActors().size(), 1u);
}

TEST_F(ActorTest, AFighterWithoutHitPointsStartsFallenAndSilent) {
  Actor* watcher = addFriend(withSkills(block(kFire), 0, 0, kAllyDiedPassive), 3);
  MonCreateData empty = block(kFire);
  // Only the current hit points are 0 here; the maximum stays, so the fighter is made, but fallen.
  empty.hp = 0;
  Actor* actor = addFriend(empty, 4);
  ASSERT_NE(actor, nullptr);
  EXPECT_FALSE(actor->isAlive());
  EXPECT_EQ(manager()->getDeadActors(), std::vector<Actor*>{actor});
  EXPECT_EQ(std::count(presentation.animations.begin(), presentation.animations.end(), "die"), 0);
  EXPECT_TRUE(manager()->getPassivePlays().empty()) << "no death triggers";

  // A fighter that falls in battle plays its death and sets off its allies' triggers.
  Actor* other = addFriend(block(kFire), 2);
  // 5000 is more than the fighter has, so one hit fells it.
  other->attacked(addEnemy(block(kWater)), ChangeHpInfo(5000, 0, 0));
  EXPECT_EQ(other->getAnimationName(), "die");
  ASSERT_EQ(manager()->getPassivePlays().size(), 1u);
  EXPECT_EQ(manager()->getPassivePlays().front().actor, watcher);
}

TEST_F(ActorTest, StartPositionsBySideSize) {
  struct Case {
    int camp;
    int count;
    int slot;
    float x;
    float y;
  };
  // A side of n stands in the last n of five slots: three use 2 to 4, a single fighter uses 4. The
  // last two cases are out of range, a side of 6 and a slot 5, and give (0, 0).
  const Case cases[] = {
      {eActorCamp_Friend, 3, 2, 50, 90},   {eActorCamp_Friend, 3, 3, 120, 40},
      {eActorCamp_Friend, 3, 4, 160, 120}, {eActorCamp_Friend, 1, 4, 120, 90},
      {eActorCamp_Enemy, 5, 0, 410, 90},   {eActorCamp_Enemy, 2, 3, 390, 50},
      {eActorCamp_Friend, 6, 0, 0, 0},     {eActorCamp_Friend, 5, 5, 0, 0},
  };
  for (const Case& c : cases) {
    const engine::Vec2 at = ActorManager::startPosition(c.camp, c.slot, c.count);
    EXPECT_EQ(at, engine::Vec2(c.x, c.y)) << c.camp << " " << c.count << " " << c.slot;
  }
}

TEST_F(ActorTest, ASideIsMadeLeaderLastFromTheBackSlots) {
  // Entries 1 and 3 stay blank and make no fighter, so three of the five remain.
  std::vector<MonCreateData> side(5);
  side[0] = block(kFire);
  side[2] = block(kWater);
  side[4] = block(kDark);
  for (int i = 0; i < 5; ++i) side[i].partyPosition = i;
  manager()->createSide(eActorCamp_Friend, side);
  const auto& actors = manager()->getActors();
  ASSERT_EQ(actors.size(), 3u);
  // Slots are filled from 4 downwards: water gets 4, dark 3 and the leader 2, although the leader
  // is first in the party.
  EXPECT_EQ(actors[0]->getID(), kWater);
  EXPECT_EQ(actors[1]->getID(), kDark);
  EXPECT_EQ(actors[2]->getID(), kFire) << "the leader last";
  EXPECT_EQ(actors[2]->getBattlePosition(), 2);
  EXPECT_EQ(actors[2]->getPosition(), engine::Vec2(50, 90));
  EXPECT_EQ(manager()->findLeader(eActorCamp_Friend), actors[2].get());
  EXPECT_EQ(manager()->findActor(eActorCamp_Friend, 3), actors[1].get());
}

TEST_F(ActorTest, SidesOutTheFallenLeaderAndRevival) {
  MonCreateData leader = block(kFire, 1000);
  // Party position 0 is what makes a fighter the leader.
  leader.partyPosition = 0;
  Actor* own = addFriend(leader);
  Actor* enemy = addEnemy(block(kWater));
  EXPECT_FALSE(manager()->isAllOut(eActorCamp_Friend));
  own->attacked(enemy, ChangeHpInfo(5000, 0, 0));
  EXPECT_TRUE(manager()->isAllOut(eActorCamp_Friend));
  EXPECT_EQ(manager()->findLeader(eActorCamp_Friend), own) << "a fallen leader is still found";
  EXPECT_TRUE(manager()->isAllIdle()) << "the fallen are not waited for";

  own->revival(50, 30000, false);
  // 50 percent of the maximum of 1000.
  EXPECT_EQ(own->getHp(), 500);
  EXPECT_EQ(own->getAp(), 30000);
  // The speed is rolled, so only its lower bound can be checked.
  EXPECT_GE(own->getCurrentSpd(), 1);
  EXPECT_TRUE(manager()->getDeadActors().empty());
  EXPECT_FALSE(manager()->isAllOut(eActorCamp_Friend));
  EXPECT_TRUE(manager()->isAllIdle());
}

TEST_F(ActorTest, AHitFighterReactsThenIdlesAgain) {
  Actor* actor = addFriend(block(kFire));
  actor->attacked(addEnemy(block(kWater)), ChangeHpInfo(10, 0, 0));
  EXPECT_EQ(actor->getAnimationName(), "hitback");
  EXPECT_FALSE(manager()->isAllIdle());
  // Half a second outlasts the "hitback", whose end leads back to "idle1".
  clock.advance(0.5);
  EXPECT_EQ(actor->getAnimationName(), "idle1");
  EXPECT_TRUE(manager()->isAllIdle());
  // The idle cycle: every third finished "idle1" is followed by "idle2".
  clock.advance(3.2);
  EXPECT_EQ(actor->getIdleCount(), 3);
  EXPECT_EQ(actor->getAnimationName(), "idle2");
}

TEST_F(ActorTest, ANewBattleLeavesNothingOfTheLastBehind) {
  Actor* own = addFriend(block(kFire));
  Actor* enemy = addEnemy(block(kWater));
  // Fills what the manager keeps between turns, so that the checks after the restart can't pass
  // just because nothing was ever set.
  manager()->setActiveActor(own);
  manager()->setPendingActor(enemy);
  manager()->pushPassivePlay(own, true);
  // A point 30 above the enemy's position must still pick that enemy.
  manager()->setTargetActor(enemy->getPosition() + engine::Vec2(0, 30), SkillTarget::OneEnemy);
  ASSERT_EQ(manager()->getTargetActor(), enemy);
  manager()->calcMonsterOrder();
  manager()->setDefenceTower(
      Actor::create(*context, block(kMechanic), eActorCamp_Enemy, {240, 152}, 6));

  startBattle(BattleSetup());
  EXPECT_TRUE(manager()->getActors().empty());
  EXPECT_TRUE(manager()->getDeadActors().empty());
  EXPECT_TRUE(manager()->getOrderList().empty());
  EXPECT_TRUE(manager()->getPassivePlays().empty());
  EXPECT_EQ(manager()->getActiveActor(), nullptr);
  EXPECT_EQ(manager()->getPendingActor(), nullptr);
  EXPECT_EQ(manager()->getTargetActor(), nullptr);
  EXPECT_EQ(manager()->getDefenceTower(), nullptr);
}

TEST_F(ActorTest, TheTowerTakesTurnsButIsNoFighterOfTheSide) {
  addFriend(block(kFire));
  Actor* enemy = addEnemy(block(kWater));
  manager()->setDefenceTower(
      Actor::create(*context, block(kMechanic), eActorCamp_Enemy, {240, 152}, 6));
  // Fetched back from the manager, which was handed the tower on creation.
  Actor* tower = manager()->getDefenceTower();
  manager()->calcMonsterOrder();
  EXPECT_GE(tower->getCurrentSpd(), 1) << "rolled with the first order";
  // The friend, the enemy and the tower.
  EXPECT_EQ(manager()->getOrderList().size(), 3u);
  enemy->attacked(tower, ChangeHpInfo(5000, 0, 0));
  EXPECT_TRUE(manager()->isAllOut(eActorCamp_Enemy)) << "the tower does not count";
  manager()->calcMonsterOrder();
  // The fallen enemy drops out, which leaves the friend and the tower.
  EXPECT_EQ(manager()->getOrderList().size(), 2u) << "the tower keeps its entry";
}

}  // namespace
}  // namespace battletest
