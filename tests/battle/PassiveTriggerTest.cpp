/*
 * Brings fighters into the situations that set off passive skills and checks which plays land in
 * the manager's queue, in what order and at which target. Each test stores a passive skill row,
 * gives its id to a fighter, then either lets that fighter be hit or asks its trigger check
 * directly. Hits fill the shared queue, which the tests read in place or empty by popping. The
 * last step, playing a passive, is tested apart from the queue by calling the fighter's own turn
 * method.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BattleTest.h"
#include "battle/BattleIds.h"

namespace battletest {
namespace {

// A passive of each trigger used here: skill id = trigger - 1000 + 80.
int passiveFor(int trigger) { return trigger - 1000 + 80; }

class PassiveTriggerTest : public BattleTest {
 protected:
  // The row's id follows from the trigger, so withPassive finds it by the trigger alone:
  // addPassive(1002, 50) stores skill 82 with value 50. Two rows for one trigger would share an
  // id.
  void addPassive(int trigger, int value, int target = SkillTarget::Caster) {
    Json::Value row = skillRow(passiveFor(trigger), SkillType::Buff, SkillGrade::Passive, target, 0,
                               0, {27, 10, 0, 1});
    row["PassiveTrigger"] = trigger;
    row["PassiveTriggerValue"] = value;
    addSkill(row);
  }
  // The fighter has 1000 hit points, which makes the damage numbers easy to read: 400 is 40 %. The
  // passive's row is added before this in each test.
  Actor* withPassive(int camp, int trigger, int slot) {
    MonCreateData stats = withSkills(block(kFire, 1000), 0, 0, passiveFor(trigger));
    return camp == eActorCamp_Friend ? addFriend(stats, slot) : addEnemy(stats, slot);
  }
  // Copies the actors in queue order and removes nothing, so a later pop still finds the plays.
  std::vector<Actor*> queued() const {
    std::vector<Actor*> actors;
    for (const PassivePlayInfo& play : manager()->getPassivePlays()) actors.push_back(play.actor);
    return actors;
  }
};

TEST_F(PassiveTriggerTest, HpBelowFiresOnlyWhenAHitCrossesTheLine) {
  addPassive(1002, 50);
  Actor* actor = withPassive(eActorCamp_Friend, 1002, 4);
  Actor* enemy = addEnemy(block(kWater));
  actor->setLastAttacker(enemy);
  actor->attacked(enemy, ChangeHpInfo(400, 0, 0));  // 100 % to 60 %
  EXPECT_TRUE(queued().empty());
  actor->attacked(enemy, ChangeHpInfo(200, 0, 0));  // 60 % to 40 %
  EXPECT_EQ(queued(), std::vector<Actor*>{actor});
  PassivePlayInfo play;
  // The pop must come before the third hit. A fighter already queued gets no second entry, so with
  // the old play still there the last check could not tell whether the hit fired again.
  manager()->popPassivePlay(play);
  EXPECT_EQ(play.target, enemy) << "aimed at the last attacker";
  actor->attacked(enemy, ChangeHpInfo(100, 0, 0));  // 40 % to 30 %
  EXPECT_TRUE(queued().empty());
}

TEST_F(PassiveTriggerTest, ABigHitCountsFromATenthOfMaxHp) {
  addPassive(1008, 100);
  struct Case {
    int damage;
    bool fires;
  };
  for (const Case& c : {Case{99, false}, Case{100, true}}) {
    // Each case needs a fresh battle, for an empty queue and a free slot 4. The skill row added
    // above the loop serves both.
    startBattle(BattleSetup());
    Actor* actor = withPassive(eActorCamp_Friend, 1008, 4);
    actor->attacked(addEnemy(block(kWater)), ChangeHpInfo(c.damage, 0, 0));
    EXPECT_EQ(queued().size(), c.fires ? 1u : 0u) << "damage " << c.damage;
  }
}

TEST_F(PassiveTriggerTest, AQueuedFighterKeepsItsFirstEntryAndTarget) {
  Actor* actor = addFriend(block(kFire));
  Actor* first = addEnemy(block(kWater));
  Actor* second = addEnemy(block(kWater), 3);
  actor->setLastTarget(first);
  // The target is fixed at the push. The second push, made with another last target, neither adds
  // an entry nor changes the stored one.
  manager()->pushPassivePlay(actor, true);
  actor->setLastTarget(second);
  manager()->pushPassivePlay(actor, true);
  ASSERT_EQ(manager()->getPassivePlays().size(), 1u);
  EXPECT_EQ(manager()->getPassivePlays().front().target, first);
}

TEST_F(PassiveTriggerTest, ABattleStartPassiveAlwaysFiresAndPlaysWithoutATarget) {
  addPassive(1017, 0, SkillTarget::OneEnemy);
  Actor* actor = withPassive(eActorCamp_Friend, 1017, 4);
  // An enemy stands on the field, so the null target below does not come from a lack of enemies.
  Actor* enemy = addEnemy(block(kWater));
  PassivePlayInfo play;
  ASSERT_TRUE(manager()->popPassivePlay(play));
  EXPECT_EQ(play.actor, actor);
  EXPECT_EQ(play.target, nullptr);
  // One enemy of a buff skill: its automatic target is nobody, so the play fails.
  EXPECT_FALSE(actor->turnPassive(play.target));
  (void)enemy;
}

TEST_F(PassiveTriggerTest, AKillingBlowTestsTheVictimItsAlliesTheOtherCampThenTheKiller) {
  for (int trigger : {1009, 1010, 1013, 1018}) addPassive(trigger, 100);
  Actor* victim = withPassive(eActorCamp_Friend, 1010, 4);
  Actor* victimAlly = withPassive(eActorCamp_Friend, 1018, 3);
  Actor* killer = withPassive(eActorCamp_Enemy, 1009, 4);
  Actor* killerAlly = withPassive(eActorCamp_Enemy, 1013, 3);
  killer->attacked(victim, ChangeHpInfo(1, 0, 0));  // the killer's lastAttacker
  victim->attacked(killer, ChangeHpInfo(5000, 0, 0));
  // The killer was added before its ally and still comes last, so the order is that of the tests
  // and not that of creation.
  EXPECT_EQ(queued(), (std::vector<Actor*>{victim, victimAlly, killerAlly, killer}));

  // A fighter met twice in the chain is queued once: the killer here dies-test 1013.
  startBattle(BattleSetup());
  Actor* fallen = addFriend(block(kFire));
  Actor* watcher = withPassive(eActorCamp_Enemy, 1013, 4);
  fallen->attacked(watcher, ChangeHpInfo(5000, 0, 0));
  EXPECT_EQ(queued(), std::vector<Actor*>{watcher});
}

TEST_F(PassiveTriggerTest, TheTestNeedsTheMatchingPassiveAndMatchesValuesExactly) {
  addPassive(1005, kWater);
  Actor* actor = withPassive(eActorCamp_Friend, 1005, 4);
  EXPECT_FALSE(actor->checkPassiveTrigger(1000, 0));
  EXPECT_FALSE(actor->checkPassiveTrigger(1003, 0)) << "another trigger";
  EXPECT_FALSE(actor->checkPassiveTrigger(1005, kFire));
  EXPECT_TRUE(actor->checkPassiveTrigger(1005, kWater));
  EXPECT_FALSE(addFriend(block(kFire), 3)->checkPassiveTrigger(1005, kWater)) << "no passive";
}

TEST_F(PassiveTriggerTest, ChanceTriggersRollAgainstTheirValue) {
  addPassive(1003, 30);
  Actor* actor = withPassive(eActorCamp_Friend, 1003, 4);
  // The roll must be below the value: with 30, a 29 fires and a 30 no longer does.
  nextRollIs(29);
  EXPECT_TRUE(actor->checkPassiveTrigger(1003, 0));
  nextRollIs(30);
  EXPECT_FALSE(actor->checkPassiveTrigger(1003, 0));
}

TEST_F(PassiveTriggerTest, ADeathPassivePlaysWhileDeadAndOthersOnlyAlive) {
  addPassive(1010, 100, SkillTarget::AllAllies);
  addPassive(1011, 100);
  Actor* martyr = withPassive(eActorCamp_Friend, 1010, 4);
  Actor* ally = addFriend(block(kFire), 3);
  Actor* enemy = addEnemy(block(kWater));
  EXPECT_FALSE(martyr->turnPassive(nullptr)) << "alive";
  martyr->attacked(enemy, ChangeHpInfo(5000, 0, 0));
  EXPECT_TRUE(martyr->turnPassive(nullptr));
  // The buff is looked for only after the play has had time to take effect.
  settle();
  EXPECT_TRUE(ally->getBuffManager().hasBuff(BuffId::AttackUp));

  Actor* healer = withPassive(eActorCamp_Friend, 1011, 2);
  // Trigger 1011 differs from 1010 here: the same deadly damage leaves its owner unable to play
  // it.
  healer->attacked(enemy, ChangeHpInfo(5000, 0, 0));
  EXPECT_FALSE(healer->turnPassive(nullptr)) << "fallen";
}

}  // namespace
}  // namespace battletest
