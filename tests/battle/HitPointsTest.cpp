/*
 * Checks how a hit, a heal or an attack value is worked out from a fighter's stats, buffs and
 * leader forces. The tests put fighters into a battle started by the base class, give them buffs,
 * send a ChangeHpInfo through attacked or setHp, and then read hit points, buffs, state texts and
 * what the recording presentation was told. attacked is the full path with resistance, evasion,
 * criticals and drains, while setHp is also used alone to bring a fighter to a starting value.
 * Starting another battle replaces the fighters, so tests that do so add new ones before going on.
 */
#include <gtest/gtest.h>

#include <string>

#include "BattleTest.h"
#include "battle/BattleIds.h"

namespace battletest {
namespace {

// A loss is passed as a positive value: hit(300) takes 300 off. The last argument selects an
// instant kill or a percentage in place of plain damage.
ChangeHpInfo hit(int value, int etc = ChangeHpInfo::Normal) {
  return ChangeHpInfo(value, ChangeHpInfo::Even, etc);
}

class HitPointsTest : public BattleTest {
 protected:
  // The base class comes first, because a fighter can be added only once a battle exists.
  void SetUp() override {
    BattleTest::SetUp();
    attacker = addEnemy(block(kFire));
  }
  // Adds a friend in the next free slot, counting down from 4, so several defenders can stand in
  // one battle. resist[1] is the resistance against the fire attacker that SetUp adds.
  Actor* defender(int hp = 1000, int fireResist = 0) {
    MonCreateData stats = block(kMechanic, hp);
    stats.resist[1] = fireResist;
    return addFriend(stats, nextSlot--);
  }

  Actor* attacker = nullptr;
  int nextSlot = 4;
};

TEST_F(HitPointsTest, FullResistanceStopsNormalDamageButNotKillsOrPercentHits) {
  struct Case {
    const char* name;
    int resist;
    int value;
    int etc;
    int hpLeft;
  };
  // Resistance takes its percentage off: 500 at resist 20 is 400, which leaves 600 of 1000. The
  // last two rows have full resistance and still lose hit points: the kill takes all 1000 although
  // its value is 1, and 30 percent of 1000 leaves 700.
  const Case cases[] = {
      {"normal, resist 100", 100, 500, ChangeHpInfo::Normal, 1000},
      {"normal, resist 20", 20, 500, ChangeHpInfo::Normal, 600},
      {"resist above 100 counts as 100", 150, 500, ChangeHpInfo::Normal, 1000},
      {"instant kill", 100, 1, ChangeHpInfo::InstantKill, 0},
      {"30 percent of current hp", 100, 30, ChangeHpInfo::PercentOfHp, 700},
  };
  for (const Case& c : cases) {
    Actor* target = defender(1000, c.resist);
    target->attacked(attacker, hit(c.value, c.etc));
    EXPECT_EQ(target->getHp(), c.hpLeft) << c.name;
    // The next case gets a new battle, so the attacker has to be added again and the slots start
    // over at 4.
    startBattle(BattleSetup());
    attacker = addEnemy(block(kFire));
    nextSlot = 4;
  }
}

TEST_F(HitPointsTest, ABossTakesKillsAndPercentHitsAsNormalDamage) {
  BattleSetup raid;
  // Battle type 2 is a raid, where the leader of the enemy side is a boss.
  raid.battleType = 2;
  startBattle(raid);
  Actor* striker = addFriend(block(kFire));
  Actor* boss = addEnemy(block(kMechanic, 1000));
  ASSERT_TRUE(boss->isBoss());
  // On a boss the value itself is the damage: 1000 - 300 = 700. The percent hit below then takes
  // 30 points and not 30 percent, which would be 210 and leave 490.
  boss->attacked(striker, hit(300, ChangeHpInfo::InstantKill));
  EXPECT_EQ(boss->getHp(), 700);
  boss->attacked(striker, hit(30, ChangeHpInfo::PercentOfHp));
  EXPECT_EQ(boss->getHp(), 670);
}

TEST_F(HitPointsTest, BossesAreEnemyLeadersOfRaidsTowersAndBossEncounters) {
  struct Case {
    const char* name;
    int battleType;
    int encounterKind;
    int partyPosition;
    bool boss;
  };
  // The encounter kind matters in types 0 and 3, where the rows with a kind above 0 have a boss.
  // Raids and towers have one even at kind 0, and an arena has none even at kind 2. Party position
  // 0 is the leader.
  const Case cases[] = {
      {"dungeon, group kind 0", 0, 0, 0, false},
      {"dungeon, boss group", 0, 2, 0, true},
      {"special dungeon, kind 1", 3, 1, 0, true},
      {"raid", 2, 0, 0, true},
      {"tower", 5, 0, 0, true},
      {"arena", 1, 2, 0, false},
      {"raid, not the leader", 2, 0, 1, false},
  };
  for (const Case& c : cases) {
    BattleSetup setup;
    setup.battleType = c.battleType;
    setup.encounterKind = c.encounterKind;
    startBattle(setup);
    MonCreateData stats = block(kFire);
    stats.partyPosition = c.partyPosition;
    EXPECT_EQ(addEnemy(stats)->isBoss(), c.boss) << c.name;
    // The same stat block on the friends' side is never a boss, whatever the battle.
    EXPECT_FALSE(addFriend(stats)->isBoss()) << c.name;
  }
}

TEST_F(HitPointsTest, BarrierAbsorbsUntilItBreaks) {
  struct Case {
    int hitValue;
    int hpLost;
    int shieldLeft;  // -1: the barrier broke and is gone
    int turnsLeft;
  };
  // The barrier holds 300. A hit of 200 leaves 100; a hit of 500 breaks it, and the remaining 200
  // reach the hit points; a hit of exactly 300 costs nothing but leaves a buff with value 0 and no
  // turns.
  const Case cases[] = {{200, 0, 100, 3}, {500, 200, -1, 0}, {300, 0, 0, 0}};
  for (const Case& c : cases) {
    Actor* target = defender();
    giveBuff(target, BuffId::Barrier, 300, 0, 3);
    target->attacked(attacker, hit(c.hitValue));
    EXPECT_EQ(target->getHp(), 1000 - c.hpLost) << "hit " << c.hitValue;
    Buff* barrier = target->getBuffManager().firstBuff(BuffId::Barrier);
    if (c.shieldLeft < 0) {
      EXPECT_EQ(barrier, nullptr) << "hit " << c.hitValue;
      // A broken barrier is no longer in the list, so there is no value or turn count to compare
      // for that row.
      continue;
    }
    ASSERT_NE(barrier, nullptr) << "hit " << c.hitValue;
    EXPECT_EQ(barrier->effectValue, c.shieldLeft) << "hit " << c.hitValue;
    EXPECT_EQ(barrier->effectTurn, c.turnsLeft) << "hit " << c.hitValue;
  }
  // A spent shield ends at the next turn end.
  Actor* spent = manager()->getActors().back().get();
  // The fighter added last is the one from the third case, whose barrier is at 0 but still listed.
  spent->getBuffManager().turnEnd();
  EXPECT_FALSE(spent->getBuffManager().hasBuff(BuffId::Barrier));
}

TEST_F(HitPointsTest, DefensiveBuffsApplyInCreationOrder) {
  struct Case {
    const char* name;
    int firstId;
    int firstValue;
    int secondId;
    int secondValue;
    int hpLost;
  };
  // Each buff works on what the one before it left. Percentages give the same result either way
  // round: 1000 to 500 to 750, or 1000 to 1500 to 750. A flat cut does not: doubled first, 2000 -
  // 500 is 1500, where the other order would give 1000. In the last row the cut stops at 0, and
  // doubling 0 is still 0.
  const Case cases[] = {
      {"down then up", BuffId::DamageDown, 50, BuffId::DamageUp, 50, 750},
      {"up then down", BuffId::DamageUp, 50, BuffId::DamageDown, 50, 750},
      {"flat down after up", BuffId::DamageUp, 100, BuffId::FlatDamageDown, 500, 1500},
      {"flat down not below 0", BuffId::FlatDamageDown, 5000, BuffId::DamageUp, 100, 0},
  };
  for (const Case& c : cases) {
    // With 5000 hit points no case can kill, so the loss read below is the full damage.
    Actor* target = defender(5000);
    giveBuff(target, c.firstId, c.firstValue);
    giveBuff(target, c.secondId, c.secondValue);
    target->attacked(attacker, hit(1000));
    EXPECT_EQ(5000 - target->getHp(), c.hpLost) << c.name;
  }
}

TEST_F(HitPointsTest, ConditionalBuffsAndLeaderForcesLowerDamage) {
  MonCreateData led = block(kMechanic, 1000);
  // Leader force 2004 with value 10 lowers damage by 10 percent, so a hit of 100 takes 90. Slot 0
  // keeps clear of defender(), which counts down from 4.
  led.leaderForce[0] = {2004, 10, 0, 0};
  Actor* withLeader = addFriend(led, 0);
  withLeader->attacked(attacker, hit(100));
  EXPECT_EQ(withLeader->getHp(), 910);

  Actor* vsFire = defender();
  giveBuff(vsFire, BuffId::DamageDownVsAttribute, 50, kFire);
  giveBuff(vsFire, BuffId::DamageUpVsSpecies, 100, 9);  // another species: no effect
  vsFire->attacked(attacker, hit(100));
  EXPECT_EQ(vsFire->getHp(), 950);
}

TEST_F(HitPointsTest, EvasionBuffsRollInOrderAgainstTheirOwnValue) {
  struct Case {
    const char* name;
    long firstRoll;
    long secondRoll;
    bool missed;
  };
  // A roll below the buff's value is a miss. In the first row 29 is enough against 30, although
  // the second roll of 99 would not dodge. In the second row 30 fails against 30, and 59 succeeds
  // against 60. Each buff is compared with its own value; the two are not added up.
  const Case cases[] = {
      {"29 misses against 30", 29, 99, true},
      {"30 hits the first, 59 misses against 60", 30, 59, true},
      {"30 and 60 both hit", 30, 60, false},
  };
  for (const Case& c : cases) {
    Actor* target = defender();
    giveBuff(target, BuffId::Evasion, 30, 0, 3, true);
    giveBuff(target, BuffId::Evasion, 60, 0, 3, true);
    // Fixes the random draws in order: a range of 100 and the number to return, one pair for each
    // of the two buffs.
    drawsAre({{100, c.firstRoll}, {100, c.secondRoll}});
    target->attacked(attacker, hit(100));
    EXPECT_EQ(target->getHp(), c.missed ? 1000 : 900) << c.name;
    const bool missText =
        !target->getStateTexts().empty() && target->getStateTexts().front() == "miss";
    EXPECT_EQ(missText, c.missed) << c.name;
  }
}

TEST_F(HitPointsTest, AccuracyIgnoresEvasionAndAMissStillDrainsShakesAndReacts) {
  Actor* target = defender();
  giveBuff(target, BuffId::Evasion, 100);
  // Having the buff is what counts: accuracy of 1 beats evasion of 100.
  giveBuff(attacker, BuffId::Accuracy, 1);
  target->attacked(attacker, hit(100));
  EXPECT_EQ(target->getHp(), 900);

  Actor* dodger = defender();
  giveBuff(dodger, BuffId::Evasion, 100);
  Actor* drainer = addEnemy(block(kFire, 1000), 3);
  // Starts the drainer at 500 of 1000, so a drain that healed by more than 0 would show.
  drainer->setHp(hit(500));
  giveBuff(drainer, BuffId::LifeDrain, 1);
  // Empties the recorder so that only what the missed hit causes is compared below.
  presentation.shakes.clear();
  presentation.animations.clear();
  dodger->attacked(drainer, hit(100));
  EXPECT_EQ(dodger->getHp(), 1000);
  EXPECT_EQ(drainer->getHp(), 500) << "a drain of 0";
  EXPECT_EQ(presentation.shakes, std::vector<float>{2.0f});
  EXPECT_EQ(dodger->getAnimationName(), "hitback");
  EXPECT_EQ(dodger->getStateTexts().front(), "miss");
}

TEST_F(HitPointsTest, CriticalHitsMultiplyAndGoFirstInTheStateTexts) {
  MonCreateData sharp = block(kFire);
  // A critical chance of 100 makes the critical certain, so this test needs no fixed draws.
  sharp.ct = 100;
  Actor* critter = addEnemy(sharp, 3);
  giveBuff(critter, BuffId::DoubleCritical, 50);
  Actor* target = defender(10000);
  // Registered before the hit, so the front place of "critical" below comes from being put ahead
  // and not from arriving first.
  target->regBuffText(BuffId::AttackUp);
  target->attacked(critter, hit(1000));
  EXPECT_EQ(target->getHp(), 10000 - 2250);  // 1000 x 1.5 x 1.5
  EXPECT_EQ(target->getStateTexts().front(), "critical");
  EXPECT_EQ(target->getStateTexts().back(), "atkup");

  // Damage of 1 or less is never critical.
  Actor* grazed = defender(100);
  // Were this hit critical too, 1 x 1.5 x 1.5 would be 2.25 and cost more than the single point
  // expected here.
  grazed->attacked(critter, hit(1));
  EXPECT_EQ(grazed->getHp(), 99);
}

TEST_F(HitPointsTest, LifeDrainHealsTheAttackerBeforeTheHitLands) {
  Actor* drainer = addEnemy(block(kFire, 1000), 3);
  // Brings the drainer to 400, so the heal of 250 ends at 650 and is not cut by the maximum of
  // 1000. The heal equals the damage, although the buff's value is 1.
  drainer->setHp(hit(600));
  Actor* bleeding = defender();
  giveBuff(bleeding, BuffId::LifeStolen, 1);
  bleeding->attacked(drainer, hit(250));
  EXPECT_EQ(drainer->getHp(), 650);
  EXPECT_EQ(bleeding->getHp(), 750);
}

TEST_F(HitPointsTest, TheNumberShowsTheHitWhileTheLossIsCappedByHp) {
  Actor* target = defender(1000);
  target->setHp(hit(990));
  // Drops whatever the preparing setHp showed, so that the first entry below belongs to the hit of
  // 25.
  presentation.damageShown.clear();
  target->attacked(attacker, hit(25));
  ASSERT_EQ(presentation.damageShown.size(), 1u);
  // The fighter has 10 left: the player sees 25, but the recorded loss is 10.
  EXPECT_EQ(presentation.damageShown[0].value, 25);
  EXPECT_EQ(target->getLastDamage(), 10);
  EXPECT_FALSE(target->isAlive());
  EXPECT_EQ(manager()->getDeadActors().back(), target);

  // A dead fighter takes no more hits and no heals.
  target->attacked(attacker, hit(5));
  target->setHp(ChangeHpInfo(500, ChangeHpInfo::Heal, ChangeHpInfo::Normal));
  EXPECT_EQ(target->getHp(), 0);
  // Hitting the dead fighter again must not enter it in the list of the dead a second time.
  EXPECT_EQ(manager()->getDeadActors().size(), 1u);
}

TEST_F(HitPointsTest, HealsMeetTheirBlocksAndBonuses) {
  struct Case {
    const char* name;
    int buffId;  // 0 none
    int buffValue;
    int leaderHealUp;
    int healed;
  };
  const Case cases[] = {
      {"plain", 0, 0, 0, 100},
      {"heal up 50", BuffId::HealUp, 50, 0, 150},
      {"heal down 30", BuffId::HealDown, 30, 0, 70},
      {"leader heal up 20", 0, 0, 20, 120},
      {"lethargy 100 blocks", BuffId::Lethargy, 100, 0, 0},
  };
  for (const Case& c : cases) {
    MonCreateData stats = block(kMechanic, 1000);
    stats.leaderForce[1] = {2006, c.leaderHealUp, 0, 0};
    Actor* target = addFriend(stats, nextSlot--);
    // From 500 of 1000 even the largest heal here, 150, stays below the maximum, so no case is cut
    // short by it.
    target->setHp(hit(500));
    if (c.buffId) giveBuff(target, c.buffId, c.buffValue);
    presentation.healsShown.clear();
    target->setHp(ChangeHpInfo(100, ChangeHpInfo::Heal, ChangeHpInfo::Normal));
    EXPECT_EQ(target->getHp(), 500 + c.healed) << c.name;
    EXPECT_EQ(presentation.healsShown.size(), c.healed ? 1u : 0u) << c.name;
    // Five cases use up slots 4 to 0, so a new battle is started to make room for the fighter at
    // full health below.
    if (nextSlot < 0) {
      startBattle(BattleSetup());
      nextSlot = 4;
    }
  }
  Actor* full = defender();
  presentation.healsShown.clear();
  full->setHp(ChangeHpInfo(100, ChangeHpInfo::Heal, ChangeHpInfo::Normal));
  EXPECT_EQ(full->getHp(), 1000);
  EXPECT_TRUE(presentation.healsShown.empty()) << "no number at full HP";
}

TEST_F(HitPointsTest, AttackBuffsRaiseAndLowerInOrder) {
  struct Case {
    const char* name;
    int buffId;
    int value;
    int correct;
    int attack;
  };
  // The base attack is 200, and values are percentages of it: up 20 gives 240, down 25 gives 150.
  // The fourth number is the buff's condition, such as an element, a species or a hit point limit;
  // when the target or the striker does not meet it, the attack stays at 200. By maximum hit
  // points, 1000 / 400 is cut to 2 steps, so 2 x 10 percent gives 240.
  const Case cases[] = {
      {"attack up 20", BuffId::AttackUp, 20, 0, 240},
      {"bless 10", BuffId::Bless, 10, 0, 220},
      {"attack down 25", BuffId::AttackDown, 25, 0, 150},
      {"against the target's element", BuffId::AttackUpVsAttribute, 50, kMechanic, 300},
      {"against another element", BuffId::AttackUpVsAttribute, 50, kDark, 200},
      {"against the target's species", BuffId::AttackUpVsSpecies, 50, 1, 300},
      {"by max HP: 1000 / 400 = 2 steps of 10", BuffId::AttackUpByMaxHp, 10, 400, 240},
      {"under 50 % HP while full", BuffId::AttackUpUnderHp, 50, 50, 200},
  };
  Actor* target = defender();
  for (const Case& c : cases) {
    Actor* striker = addEnemy(block(kFire, 1000, 200), 3);
    giveBuff(striker, c.buffId, c.value, c.correct);
    EXPECT_EQ(striker->getAtk(target), c.attack) << c.name;
    // The new battle frees slot 3 for the next striker; the target is added again because the old
    // one belonged to the battle before.
    startBattle(BattleSetup());
    target = defender();
  }
}

TEST_F(HitPointsTest, HitsLowerActionPointsAndArmACounterattack) {
  Actor* target = defender();
  target->setAp(60000);
  giveBuff(target, BuffId::ApLossVsAttribute, 25, kFire);
  // The attacker is not of species 9, so only the 25 against fire counts: 60000 - 25000 = 35000.
  giveBuff(target, BuffId::ApLossVsSpecies, 50, 9);
  giveBuff(target, BuffId::Counter, 70);
  target->attacked(attacker, hit(10));
  EXPECT_EQ(target->getAp(), 35000);
  EXPECT_EQ(target->getCounterState(), Actor::CounterReady);
  EXPECT_EQ(target->getCounterTarget(), attacker);
  EXPECT_EQ(target->getCounterRate(), 70);
  EXPECT_EQ(manager()->getReadyCounterAttackActor(), target);

  // The counterattack's own hit clears the striker instead of arming another.
  Actor* counterer = target;
  giveBuff(attacker, BuffId::Counter, 70);
  // The roles are swapped: the armed fighter now strikes the first attacker. That one has a
  // counter buff as well, yet stays at CounterNone, which keeps two such fighters from answering
  // each other without end.
  attacker->attacked(counterer, hit(10));
  EXPECT_EQ(counterer->getCounterState(), Actor::CounterNone);
  EXPECT_EQ(attacker->getCounterState(), Actor::CounterNone);
}

}  // namespace
}  // namespace battletest
