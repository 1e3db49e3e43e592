/*
 * Checks how a battle drives its clock's time scale and counts turns. Speed-up and slow motion are
 * separate factors multiplied into one scale, and a death adds a short slow-down on top of them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BattleTest.h"

namespace battletest {
namespace {

class BattleContextTest : public BattleTest {};

TEST_F(BattleContextTest, SpeedUpAndSlowMotionMultiply) {
  BattleSetup setup;
  setup.fastSpeed = 4.0f;
  startBattle(setup);
  EXPECT_FLOAT_EQ(clock.getTimeScale(), 1.0f);
  context->setSpeedUp(true);
  EXPECT_FLOAT_EQ(clock.getTimeScale(), 4.0f);
  context->gameSpeedChange(0.5f);
  EXPECT_FLOAT_EQ(clock.getTimeScale(), 2.0f);
  context->setSpeedUp(false);
  EXPECT_FLOAT_EQ(clock.getTimeScale(), 0.5f);
}

TEST_F(BattleContextTest, ADeathSlowsTheBattleThenRestoresItsSpeed) {
  BattleSetup setup;
  setup.speedUp = true;
  startBattle(setup);
  Actor* victim = addFriend(block(kFire));
  victim->attacked(addEnemy(block(kWater)), ChangeHpInfo(5000, 0, 0));
  std::vector<float> scales;
  // Each sample is taken before the advance, so scales[0] is the moment of the kill and scales[4]
  // is 0.02 s in, past the first step at 0.01 s.
  while (clock.now() < 0.2) {
    scales.push_back(clock.getTimeScale());
    clock.advance(0.005);
  }
  EXPECT_FLOAT_EQ(scales.front(), 0.2f) << "0.1 x the fast speed of 2";
  EXPECT_FLOAT_EQ(scales[4], 0.4f) << "0.2 from 0.01 s on";
  EXPECT_FLOAT_EQ(clock.getTimeScale(), 2.0f) << "back after 0.15 s";
}

TEST_F(BattleContextTest, TurnsAreCountedBySide) {
  context->countTurn(eActorCamp_Friend);
  context->countTurn(eActorCamp_Enemy);
  context->countTurn(eActorCamp_Enemy);
  // The first count takes the friend's turn alone, the total both sides: 1 + 2 = 3.
  EXPECT_EQ(context->getSkillCount(), 1);
  EXPECT_EQ(context->getSkillTotalCount(), 3);
}

}  // namespace
}  // namespace battletest
