/*
 * Checks the way from a speed stat to the fighter who moves next. The stat gives a base, each roll
 * picks a current speed around it, and the order divides what is missing from the 100000 gauge by
 * that speed to get ticks. The first fighter's ticks are then credited to everyone. Draws are
 * scripted where an exact speed matters, and they are used up in the order in which the fighters
 * were made.
 */
#include <gtest/gtest.h>

#include "BattleTest.h"
#include "battle/BattleIds.h"

namespace battletest {
namespace {

// A speed stat whose roll is always the cap of 5000, and the roll of stat 100 (831
// plus a draw modulo 819) that gives 1100.
constexpr int kCappedStat = 80000;
// At this speed an empty gauge fills in 100000 / 5000 = 20 ticks, the mark the other fighters are
// measured against.
constexpr int kCap = 5000;
constexpr int kStat100 = 100;
constexpr long kStat100Spread = 819;
constexpr long kDrawFor1100 = 269;

class SpeedAndOrderTest : public BattleTest {};

TEST_F(SpeedAndOrderTest, SpeedBaseFollowsTheLogFormula) {
  struct Case {
    int stat;
    int base;
  };
  // The base grows more slowly than the stat: going from 100 to 200 raises it from 1241 to 1780,
  // not to double.
  const Case cases[] = {{70, 1000}, {1, 13}, {100, 1241}, {200, 1780}};
  for (const Case& c : cases) EXPECT_EQ(Actor::speedBase(c.stat), c.base) << "stat " << c.stat;
}

TEST_F(SpeedAndOrderTest, CurrentSpeedStaysInItsRollRange) {
  struct Case {
    int stat;
    int lowest;
    int highest;
  };
  // The ranges fit 67 % of the base plus a draw below 66 % of it, both cut to whole numbers. For
  // stat 100 the base is 1241, so the roll is 831 plus 0 to 818, which ends at 1649.
  const Case cases[] = {
      {70, 670, 1329}, {1, 8, 15}, {100, 831, 1649}, {200, 1192, 2365}, {kCappedStat, kCap, kCap}};
  for (const Case& c : cases) {
    Actor* actor = addFriend(block(kFire, 1000, 100, c.stat));
    int lowest = 1 << 30;
    int highest = 0;
    // Both ends have to turn up by chance. The widest range here has 1174 values, so 20000 rolls
    // make a missed end very unlikely.
    for (int i = 0; i < 20000; ++i) {
      actor->setCurrentSpd();
      lowest = std::min(lowest, actor->getCurrentSpd());
      highest = std::max(highest, actor->getCurrentSpd());
    }
    EXPECT_EQ(lowest, c.lowest) << "stat " << c.stat;
    EXPECT_EQ(highest, c.highest) << "stat " << c.stat;
  }
}

TEST_F(SpeedAndOrderTest, SpeedBuffsApplyInCreationOrderToTheRunningValue) {
  Actor* upThenDown = addFriend(block(kFire, 1000, 100, 100));
  giveBuff(upThenDown, BuffId::SpeedUp, 50);
  giveBuff(upThenDown, BuffId::SpeedDown, 50);
  // The second buff works on the result of the first: 100 becomes 150 and then 75. Percentages of
  // the original stat would cancel out and give 100.
  EXPECT_EQ(upThenDown->getSpd(), 75);

  Actor* underHp = addFriend(block(kFire, 1000, 100, 100), 3);
  giveBuff(underHp, BuffId::SpeedUpUnderHp, 20, 50);
  EXPECT_EQ(underHp->getSpd(), 100);
  // The loss of 600 leaves 40 % of the HP, below the limit of 50 given with the buff, so the 20 %
  // starts to count.
  underHp->setHp(ChangeHpInfo(600, ChangeHpInfo::Even, ChangeHpInfo::Normal));
  EXPECT_EQ(underHp->getSpd(), 120);

  // A fixed 5 percent per effectCorrect points of attack: 250 / 100 = 2 steps.
  Actor* byAttack = addFriend(block(kFire, 1000, 250, 100), 2);
  // The value of 99 is there to show that it is ignored: 2 steps of 5 % give 110.
  giveBuff(byAttack, BuffId::SpeedUpByAttack, 99, 100);
  EXPECT_EQ(byAttack->getSpd(), 110);

  Actor* floor = addFriend(block(kFire, 1000, 100, 10), 1);
  giveBuff(floor, BuffId::SpeedDown, 100);
  // A cut of 100 % would give 0, but the speed stops at 1.
  EXPECT_EQ(floor->getSpd(), 1);
}

TEST_F(SpeedAndOrderTest, FirstComputationRollsAndAdvancesByTheFirstFightersTicks) {
  Actor* first = addFriend(block(kFire, 1000, 100, kCappedStat));
  Actor* second = addEnemy(block(kFire, 1000, 100, kStat100));
  first->setAp(0);
  second->setAp(50000);
  // The draw of 269 on top of 831 sets the second fighter to 1100. The capped fighter has no
  // spread to draw from.
  drawsAre({{0, 0}, {kStat100Spread, kDrawFor1100}});
  manager()->calcMonsterOrder();
  ASSERT_EQ(second->getCurrentSpd(), 1100);
  // 20 ticks for the first; the second needs 45, so 25 are left: a gain of 22500,
  // 1100 x 20 and the 500 the integer division dropped.
  EXPECT_EQ(first->getAp(), kMaxActionPoints);
  // The same number comes from the ticks left: 100000 - 25 x 1100 = 72500. Ticks and action points
  // therefore agree after the step.
  EXPECT_EQ(second->getAp(), 72500);
  ASSERT_EQ(manager()->getOrderList().size(), 2u);
  EXPECT_EQ(manager()->getOrderList()[1].ticks, 25);
  EXPECT_EQ(manager()->getNextActiveActor(), first);
}

TEST_F(SpeedAndOrderTest, TiesGoToTheFasterThenToTheFighterMadeFirst) {
  struct Case {
    const char* name;
    int friendAp;
    int friendStat;
    int enemyAp;
    int enemyStat;
    bool friendFirst;
  };
  // 20 ticks each: 100000 / 5000, and (100000 - 78000) / 1100.
  const Case cases[] = {
      {"equal ticks and speed: made first", 0, kCappedStat, 0, kCappedStat, true},
      {"equal ticks: faster", 78000, kStat100, 0, kCappedStat, false},
      {"fewer ticks", 0, kCappedStat, 79000, kStat100, false},
      {"full gauge: 0 ticks", kMaxActionPoints, kStat100, 0, kCappedStat, true},
  };
  for (const Case& c : cases) {
    // Speeds are rolled at the first computation of a battle, so each case needs a new one for its
    // scripted draws to be used.
    startBattle(BattleSetup());
    Actor* own = addFriend(block(kFire, 1000, 100, c.friendStat));
    Actor* enemy = addEnemy(block(kFire, 1000, 100, c.enemyStat));
    own->setAp(c.friendAp);
    enemy->setAp(c.enemyAp);
    const long friendDraw = c.friendStat == kStat100 ? kDrawFor1100 : 0;
    const long enemyDraw = c.enemyStat == kStat100 ? kDrawFor1100 : 0;
    drawsAre({{c.friendStat == kStat100 ? kStat100Spread : 0, friendDraw},
              {c.enemyStat == kStat100 ? kStat100Spread : 0, enemyDraw}});
    manager()->calcMonsterOrder();
    EXPECT_EQ(manager()->getNextActiveActor(), c.friendFirst ? own : enemy) << c.name;
  }
}

TEST_F(SpeedAndOrderTest, ALoneFighterKeepsItsActionPointsAndClearingRollsAgain) {
  Actor* alone = addFriend(block(kFire));
  alone->setAp(1234);
  manager()->calcMonsterOrder();
  // With nobody to compare against there is no order and no next fighter, so the gauge is left
  // alone, although the speed is still rolled.
  EXPECT_EQ(alone->getAp(), 1234);
  EXPECT_GE(alone->getCurrentSpd(), 1);
  EXPECT_EQ(manager()->getNextActiveActor(), nullptr);

  // A new battle: nobody is left and the first computation rolls everyone again.
  startBattle(BattleSetup());
  EXPECT_TRUE(manager()->getActors().empty());
  Actor* next = addFriend(block(kFire));
  Actor* other = addEnemy(block(kFire));
  // A current speed of 0 marks a fighter that has not been rolled yet.
  EXPECT_EQ(next->getCurrentSpd(), 0);
  manager()->calcMonsterOrder();
  EXPECT_GE(next->getCurrentSpd(), 1);
  EXPECT_GE(other->getCurrentSpd(), 1);
}

TEST_F(SpeedAndOrderTest, SetApClampsToTheGauge) {
  Actor* actor = addFriend(block(kFire));
  // The return value is the amount after clamping, not the amount asked for.
  EXPECT_EQ(actor->setAp(150000), kMaxActionPoints);
  EXPECT_TRUE(actor->isMaxAp());
  EXPECT_EQ(actor->setAp(-3), 0);
}

}  // namespace
}  // namespace battletest
