/*
 * Checks the clock that battles run on in tests, where time moves only when a test steps it and
 * timers fire by due time, then in the order they were set. The first tests cover one-shot and
 * repeating timers, cancelling and the ways to step. The later ones cover skipUntil, which passes
 * over a repeating timer's firings before a given clock time without shifting the later ones.
 */
#include <gtest/gtest.h>

#include <limits>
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
  // The task captures id by reference because runEvery returns it only after the task is made; by
  // the first firing at 0.1 it is set.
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
  // Each task adds a different power of ten, so the sum tells which ones ran: 100 means only the
  // second owner's.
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
  // The limit is a clock time, not a span: from 2.0 the timer fires at 2.5 and at 3.0, exactly on
  // the limit, which makes 6 ticks. Three more seconds would have made 10.
  EXPECT_FALSE(clock.runUntil([] { return false; }, 3.0));
  EXPECT_EQ(ticks, 6);
}

// A repeating timer told to skip fires at the very times, and in the same place
// among timers due then, as one that ran every firing.
TEST(SimulatedBattleClockTest, ASkippedTimerFiresWhereItWouldHave) {
  SimulatedBattleClock clock;
  int owner = 0;
  std::vector<std::string> order;
  std::vector<double> everyTime;
  std::vector<double> skippedTime;
  const BattleClock::TimerId skipped = clock.runEvery(&owner, 0.1f, [&](float) {
    order.push_back("skipped");
    skippedTime.push_back(clock.now());
  });
  clock.runEvery(&owner, 0.1f, [&](float) {
    order.push_back("every");
    everyTime.push_back(clock.now());
  });
  // The bound lies between the firings at 0.7 and 0.8, so seven are passed over and only the
  // eighth runs before 0.85.
  clock.skipUntil(skipped, 0.75);
  clock.advance(0.85);
  ASSERT_EQ(everyTime.size(), 8u);
  ASSERT_EQ(skippedTime.size(), 1u);
  EXPECT_EQ(skippedTime[0], everyTime[7]) << "the eighth time, to the last bit";
  EXPECT_EQ(order[order.size() - 2], "skipped") << "set first, so first at equal times";
}

TEST(SimulatedBattleClockTest, ALaterBoundReplacesTheEarlierAndPassedFiringsStayPassed) {
  SimulatedBattleClock clock;
  int owner = 0;
  std::vector<double> fired;
  const BattleClock::TimerId held =
      clock.runEvery(&owner, 0.1f, [&](float) { fired.push_back(clock.now()); });
  clock.skipUntil(held, std::numeric_limits<double>::infinity());
  clock.advance(1.0);
  EXPECT_TRUE(fired.empty());
  EXPECT_TRUE(clock.hasPendingTimers()) << "held, not ended";

  // Called from a timer at 1.25: the firings before it have passed.
  clock.runAfter(&owner, 0.25f, [&] { clock.skipUntil(held, 0.0); });
  // This runs before the timer set above fires, so the bound goes from infinity to 5.0 and then,
  // at 1.25, to 0.0. A bound in the past frees the timer but doesn't bring back the firings from
  // 0.1 to 1.2.
  clock.skipUntil(held, 5.0);
  clock.advance(0.5);
  // The clock stops at 1.5, but 0.1f is slightly more than 0.1, so the fifteenth firing falls just
  // after that and isn't counted.
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_NEAR(fired[0], 1.3, 1e-6);
  EXPECT_NEAR(fired[1], 1.4, 1e-6);
}

TEST(SimulatedBattleClockTest, ReleasedAtAnInstantItFiresThenOnlyIfSetAfterTheReleaser) {
  for (bool heldSetFirst : {true, false}) {
    SimulatedBattleClock clock;
    int owner = 0;
    std::vector<std::string> order;
    BattleClock::TimerId held = BattleClock::kNoTimer;
    auto makeHeld = [&] {
      held = clock.runEvery(&owner, 0.5f, [&](float) { order.push_back("held"); });
      clock.skipUntil(held, std::numeric_limits<double>::infinity());
    };
    if (heldSetFirst) makeHeld();
    const BattleClock::TimerId releaser = clock.runEvery(&owner, 0.5f, [&](float) {
      order.push_back("releaser");
      // A bound equal to the current time still lets a firing due now run, provided its turn among
      // the timers of this instant is yet to come. If held was set before the releaser, its turn
      // at 0.5 is over and it waits for 1.0.
      clock.skipUntil(held, clock.now());
    });
    if (!heldSetFirst) makeHeld();
    clock.advance(0.5);
    clock.cancel(releaser);
    clock.advance(0.5);
    const std::vector<std::string> expected =
        heldSetFirst ? std::vector<std::string>{"releaser", "held"}           // 1.0: its 0.5 passed
                     : std::vector<std::string>{"releaser", "held", "held"};  // 0.5 and 1.0
    EXPECT_EQ(order, expected) << heldSetFirst;
  }
}

// Set with its bound, a repeating timer fires at the times and in the place among
// equal times of one skipped right after it was set.
TEST(SimulatedBattleClockTest, ATimerSetWithItsBoundFiresAsOneSkippedAtOnce) {
  const auto firings = [](bool boundAtSetting) {
    SimulatedBattleClock clock;
    int owner = 0;
    std::vector<std::string> order;
    clock.runAfter(&owner, 0.05f, [&] {
      const auto task = [&](float) { order.push_back("bounded " + std::to_string(clock.now())); };
      if (boundAtSetting) {
        clock.runEvery(&owner, 0.1f, 0.5, task);
      } else {
        clock.skipUntil(clock.runEvery(&owner, 0.1f, task), 0.5);
      }
      clock.runEvery(&owner, 0.1f, [&](float) { order.push_back("every"); });
    });
    clock.advance(0.9);
    return order;
  };
  const std::vector<std::string> bounded = firings(true);
  EXPECT_EQ(bounded, firings(false));
  // Both timers are set at 0.05, so the plain one fires eight times from 0.15 to 0.85 and the
  // bounded one four times from 0.55. The plain firings up to 0.45 take indexes 0 to 3, which puts
  // the first bounded one at 4.
  ASSERT_EQ(bounded.size(), 12u);
  EXPECT_EQ(bounded[4], "bounded " + std::to_string(0.55))
      << "first at its next time after the bound, before the timer set after it";
}

// The skill's end check: its task holds its own timer, a wake lets it fire at its
// next time, and a second wake before that firing keeps it.
TEST(SimulatedBattleClockTest, ATimerHeldByItsOwnTaskFiresAgainOnlyWhenWoken) {
  SimulatedBattleClock clock;
  int owner = 0;
  std::vector<double> fired;
  BattleClock::TimerId check = BattleClock::kNoTimer;
  check = clock.runEvery(&owner, 0.1f, [&](float) {
    fired.push_back(clock.now());
    clock.skipUntil(check, std::numeric_limits<double>::infinity());
  });
  // The bound of 0.72 leaves 0.8 as the next firing. The wake at 0.75 moves the bound but stays
  // short of 0.8, so one firing follows, not two.
  clock.runAfter(&owner, 0.72f, [&] { clock.skipUntil(check, clock.now()); });
  clock.runAfter(&owner, 0.75f, [&] { clock.skipUntil(check, clock.now()); });
  clock.advance(2.0);
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_NEAR(fired[0], 0.1, 1e-6);
  EXPECT_NEAR(fired[1], 0.8, 1e-6);
  EXPECT_TRUE(clock.hasPendingTimers()) << "held again, not ended";
}

}  // namespace
