/*
 * Checks a fighter's turn from its start to the skill it uses, and the loop that starts turns and
 * ends the battle. Starting a turn cools skills down and ticks buffs; then the fighter passes,
 * offers the player a choice or acts. A passive that plays at the start postpones the rest, and
 * the loop takes the turn up again later. Counterattacks wait as a state on the struck fighter
 * until they are carried out or dropped.
 */
#include <gtest/gtest.h>

#include "BattleTest.h"
#include "battle/BattleIds.h"
#include "battle/TurnLoop.h"

namespace battletest {
namespace {

constexpr int kCharging = 70;  // an attack with a cooldown of 3
constexpr int kTurnStartPassive = 71;

class TurnFlowTest : public BattleTest {
 protected:
  // Adds the two skill rows shared by the cases. Rows outlast startBattle, so a case may begin
  // another battle and still use them.
  void SetUp() override {
    BattleTest::SetUp();
    addSkill(skillRow(kCharging, SkillType::Attack, SkillGrade::Active, SkillTarget::OneEnemy, 0, 3,
                      {1, 100, 0, 0}));
    // The force makes an attack buff on the caster, which a later case uses as proof that the
    // passive has played.
    Json::Value passive = skillRow(kTurnStartPassive, SkillType::Buff, SkillGrade::Passive,
                                   SkillTarget::Caster, 0, 0, {27, 10, 0, 1});
    passive["PassiveTrigger"] = PassiveTrigger::TurnStart;
    passive["PassiveTriggerValue"] = 100;
    addSkill(passive);
  }
};

TEST_F(TurnFlowTest, AParalysedFighterCountsItsTurnAndCoolsDown) {
  Actor* actor = addFriend(withSkills(block(kFire), kCharging, kCharging));
  addEnemy(block(kWater));
  actor->setActive1SkillRemainTurn(2);
  actor->setActive2SkillRemainTurn(0);
  giveBuff(actor, BuffId::Paralyze, 1);
  // False means that the fighter does not act, yet the turn is fully spent: the cooldown falls
  // from 2 to 1, the gauge is emptied, a new speed is rolled and both counters go up.
  EXPECT_FALSE(actor->turnStart(true));
  EXPECT_EQ(actor->getActive1SkillRemainTurn(), 1);
  // A skill that is ready stays at 0 and does not slip to -1, the mark of a skill without a count.
  EXPECT_EQ(actor->getActive2SkillRemainTurn(), 0);
  EXPECT_EQ(context->getSkillTotalCount(), 1);
  EXPECT_EQ(context->getSkillCount(), 1);
  EXPECT_EQ(manager()->getActiveActor(), actor);
  EXPECT_EQ(actor->getAp(), 0);
  EXPECT_GE(actor->getCurrentSpd(), 1);
}

TEST_F(TurnFlowTest, CooldownsDecideBetweenPassingAndActing) {
  struct Case {
    const char* name;
    int turns1;
    int turns2;
    bool acts;
  };
  // Cooldowns fall before the decision. With 2 and 3 left they become 1 and 2 and the fighter
  // passes; with 1 left the first skill reaches 0 and it acts in the same turn.
  const Case cases[] = {
      {"both charging", 2, 3, false},
      {"the first becomes ready", 1, 3, true},
      {"cooldown 0 never passes", 0, 5, true},
  };
  for (const Case& c : cases) {
    startBattle(BattleSetup());
    Actor* actor = addEnemy(withSkills(block(kFire), kStrike, kCharging));
    addFriend(block(kWater));
    actor->setActive1SkillRemainTurn(c.turns1);
    actor->setActive2SkillRemainTurn(c.turns2);
    EXPECT_EQ(actor->turnStart(true), c.acts) << c.name;
    EXPECT_EQ(context->getSkillTotalCount(), 1) << c.name;
    // The total counts turns of both sides, the other counter those of the player's fighters.
    EXPECT_EQ(context->getSkillCount(), 0) << c.name << ": an enemy's turn";
  }
}

TEST_F(TurnFlowTest, ThePlayersFighterWaitsForAChoiceUnlessAutoIsOn) {
  Actor* own = addFriend(withSkills(block(kFire), kStrike, kCharging));
  Actor* enemy = addEnemy(block(kWater));
  own->setActive2SkillRemainTurn(2);
  // The start succeeds but stops at the offer, so true does not mean that a skill has been used.
  EXPECT_TRUE(own->turnStart(true));
  EXPECT_EQ(presentation.offers, 1);
  EXPECT_EQ(enemy->getHp(), 1000) << "nothing used yet";
  // A skill without a turn count offers no readiness instead of dividing by 0.
  EXPECT_EQ(presentation.lastOffer[0].skillId, kStrike);
  EXPECT_FLOAT_EQ(presentation.lastOffer[0].readiness, 0.0f);
  EXPECT_EQ(presentation.lastOffer[0].turnsLeft, -1);
  EXPECT_EQ(presentation.lastOffer[1].skillId, kCharging);
  // The count has already fallen from 2 to 1 at the start of the turn, so two of the three turns
  // are done.
  EXPECT_NEAR(presentation.lastOffer[1].readiness, 200.0f / 3.0f, 1e-3) << "(3 - 1) x 100 / 3";
  EXPECT_EQ(presentation.lastOffer[1].turnsLeft, 1);

  context->setAutoMode(true);
  EXPECT_TRUE(own->turnStart(true));
  // Auto mode makes no second offer and uses a skill at once. The hit is 100 x 0.5 = 50.
  EXPECT_EQ(presentation.offers, 1);
  settle();
  EXPECT_EQ(enemy->getHp(), 950) << "fire strikes water weakly";
}

TEST_F(TurnFlowTest, ATurnStartPassivePlaysFirstAndTheTurnIsCountedOnce) {
  BattleSetup setup;
  setup.autoMode = true;
  startBattle(setup);
  Actor* actor = addFriend(withSkills(block(kFire), kStrike, 0, kTurnStartPassive));
  Actor* enemy = addEnemy(block(kWater));
  giveBuff(actor, BuffId::Poisoned, 10, 0, 5);
  TurnLoop loop(*context, nullptr);
  loop.ready();
  // The first tick comes 0.3 s after ready, so this step just passes it.
  clock.advance(0.35);
  ASSERT_TRUE(context->isTickOn());

  // The passive takes the tick, so the fighter is put aside as pending and its turn is not counted
  // yet. The poison has already cost 10 HP by then.
  EXPECT_FALSE(actor->turnStart(true));
  EXPECT_EQ(manager()->getPendingActor(), actor);
  EXPECT_EQ(context->getSkillTotalCount(), 0);
  EXPECT_EQ(actor->getHp(), 990);
  // The loop picks the pending fighter up again once the passive is over. The checks below show
  // that this second start counts the turn but does not repeat the poison.
  clock.runUntil([&] { return enemy->getHp() < 1000; }, 30.0);
  EXPECT_TRUE(actor->getBuffManager().hasBuff(BuffId::AttackUp)) << "the passive played first";
  EXPECT_EQ(actor->getHp(), 990) << "the deferred start ticks no buff again";
  EXPECT_EQ(context->getSkillTotalCount(), 1);
  EXPECT_EQ(manager()->getPendingActor(), nullptr);
}

TEST_F(TurnFlowTest, SelectSkillRefusesAMissingSlotAndAFallenUser) {
  Actor* actor = addFriend(withSkills(block(kFire), kStrike));
  Actor* enemy = addEnemy(block(kWater));
  EXPECT_EQ(actor->selectSkill(-1, nullptr), nullptr);
  EXPECT_EQ(actor->selectSkill(4, nullptr), nullptr);
  // Slot 1 is a valid index without a skill in it, unlike -1 and 4, which lie outside the slots.
  EXPECT_EQ(actor->selectSkill(1, nullptr), nullptr) << "no second skill";
  actor->attacked(enemy, ChangeHpInfo(5000, 0, 0));
  EXPECT_EQ(actor->selectSkill(0, enemy), nullptr);
  // The refusal must come before the target is stored, or a revived fighter could later strike
  // someone chosen long ago.
  EXPECT_TRUE(actor->getSkills()[0]->getTargets().empty()) << "no stale target for later";
}

TEST_F(TurnFlowTest, ACounterattackUsesSkillOneAtTheCounterRate) {
  Actor* striker = addEnemy(withSkills(block(kWater, 1000, 100), kStrike));
  // The defender has no skills of its own, so the counterattack cannot depend on one of its slots.
  Actor* defender = addFriend(block(kWater, 1000, 300));
  giveBuff(defender, BuffId::Counter, 40);
  striker->selectSkill(0, defender);
  settle();
  // Being hit only arms the counterattack. It is carried out by a separate call once the strike
  // has settled.
  ASSERT_EQ(defender->getCounterState(), Actor::CounterReady);
  EXPECT_EQ(defender->getHp(), 900);

  // The striker can now counter as well, so the hit of 120 would arm it if counterattacks could be
  // answered.
  giveBuff(striker, BuffId::Counter, 50);
  SkillObject* counter = defender->turnCounter();
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->getSkillId(), Actor::kCounterSkillId);
  EXPECT_FLOAT_EQ(counter->getDamagePercent(), 40.0f);
  settle();
  EXPECT_EQ(striker->getHp(), 1000 - 120) << "300 x 100 % x 40 %";
  EXPECT_EQ(defender->getCounterState(), Actor::CounterNone);
  EXPECT_EQ(striker->getCounterState(), Actor::CounterNone) << "no counter to a counter";
}

class TurnLoopTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    BattleSetup setup;
    // With auto on, a turn of the player's fighter does not stop to wait for a choice.
    setup.autoMode = true;
    startBattle(setup);
  }
};

TEST_F(TurnLoopTest, BothSidesOutInOneTickIsAWin) {
  Actor* own = addFriend(block(kFire));
  Actor* enemy = addEnemy(block(kWater));
  // Declared before the loop because the callback writes to it by reference, so it has to outlive
  // the loop. -1 stands for no result yet.
  int outcome = -1;
  TurnLoop loop(*context, [&](int result) { outcome = result; });
  loop.ready();
  // Both fall before the first tick, so the loop finds both sides empty in the same check, and the
  // win is tested first.
  own->attacked(enemy, ChangeHpInfo(5000, 0, 0));
  enemy->attacked(own, ChangeHpInfo(5000, 0, 0));
  clock.runUntil([&] { return outcome >= 0; }, 5.0);
  EXPECT_EQ(outcome, 0);
  EXPECT_FALSE(loop.isRunning());
}

TEST_F(TurnLoopTest, TheFirstTickWaitsLongerWhenASkillIsAboutToBeReady) {
  struct Case {
    int turnsLeft2;
    double delay;
  };
  // One turn left and none left both add a second to the usual 0.3 s. Two turns left and no second
  // skill (-1) do not.
  for (const Case& c : {Case{1, 1.3}, Case{0, 1.3}, Case{2, 0.3}, Case{-1, 0.3}}) {
    startBattle(BattleSetup());
    Actor* actor = addFriend(block(kFire));
    addEnemy(block(kWater));
    actor->setActive2SkillRemainTurn(c.turnsLeft2);
    TurnLoop loop(*context, nullptr);
    // The delay is measured from here, and the time limit is set from the same point, so the
    // reading of the clock at the start of a case does not matter.
    const double start = clock.now();
    loop.ready();
    clock.runUntil([&] { return context->isTickOn(); }, start + 5.0);
    EXPECT_NEAR(clock.now() - start, c.delay, 1e-4) << "turns left " << c.turnsLeft2;
  }
}

TEST_F(TurnLoopTest, ACounterattackThatCannotStartIsDropped) {
  Actor* own = addFriend(block(kFire));
  Actor* enemy = addEnemy(withSkills(block(kWater), kStrike));
  giveBuff(own, BuffId::Counter, 50);
  // Nine turns keep the fighter disabled until the loop reaches the counterattack. The hit still
  // arms it, so the refusal comes when it is carried out.
  giveBuff(own, BuffId::Mez, 1, 0, 9);
  own->attacked(enemy, ChangeHpInfo(10, 0, 0));
  ASSERT_EQ(own->getCounterState(), Actor::CounterReady);
  TurnLoop loop(*context, nullptr);
  loop.ready();
  clock.runUntil([&] { return own->getCounterState() == Actor::CounterNone; }, 5.0);
  // runUntil also returns when its time is up, so the state is checked again. Dropping the
  // counterattack clears its target too, and the enemy keeps its full HP.
  EXPECT_EQ(own->getCounterState(), Actor::CounterNone);
  EXPECT_EQ(own->getCounterTarget(), nullptr);
  EXPECT_EQ(enemy->getHp(), 1000);
}

}  // namespace
}  // namespace battletest
