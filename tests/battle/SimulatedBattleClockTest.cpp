#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/SimulatedBattleClock.h"

namespace {

TEST(SimulatedBattleClockTest, RunsTimersInOrderOfDueTimeThenOfSetting) {
  SimulatedBattleClock clock;
  std::vector<std::string> order;
  int owner = 0;
  clock.runAfter(&owner, 0.3f, [&] { order.push_back("c"); });
  clock.runAfter(&owner, 0.1f, [&] { order.push_back("a"); });
  clock.runAfter(&owner, 0.1f, [&] { order.push_back("b"); });
  while (clock.runNext()) {
  }
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_NEAR(clock.now(), 0.3, 1e-6);
}

TEST(SimulatedBattleClockTest, RepeatingTimerRunsUntilItCancelsItself) {
  SimulatedBattleClock clock;
  int owner = 0;
  int fired = 0;
  BattleClock::TimerId id = BattleClock::kNoTimer;
  id = clock.runEvery(&owner, 0.1f, [&](float dt) {
    EXPECT_FLOAT_EQ(dt, 0.1f);
    if (++fired == 3) clock.cancel(id);
  });
  clock.advance(10.0);
  EXPECT_EQ(fired, 3);
  EXPECT_FALSE(clock.hasPendingTimers());
  EXPECT_DOUBLE_EQ(clock.now(), 10.0);
}

TEST(SimulatedBattleClockTest, CancelAllDropsOnlyThatOwnersTimers) {
  SimulatedBattleClock clock;
  int first = 0;
  int second = 0;
  int ran = 0;
  clock.runAfter(&first, 0.1f, [&] { ran += 1; });
  clock.runEvery(&first, 0.1f, [&](float) { ran += 10; });
  clock.runAfter(&second, 0.2f, [&] { ran += 100; });
  clock.cancelAll(&first);
  clock.advance(1.0);
  EXPECT_EQ(ran, 100);
}

TEST(SimulatedBattleClockTest, RunUntilStopsWhenDoneOrAtTheLimit) {
  SimulatedBattleClock clock;
  int owner = 0;
  int ticks = 0;
  clock.runEvery(&owner, 0.5f, [&](float) { ++ticks; });
  EXPECT_TRUE(clock.runUntil([&] { return ticks == 4; }, 100.0));
  EXPECT_DOUBLE_EQ(clock.now(), 2.0);
  EXPECT_FALSE(clock.runUntil([] { return false; }, 3.0));
  EXPECT_EQ(ticks, 6);
}

}  // namespace
