/*
 * Checks when scheduled callbacks fire, in what order, and what time they are given. The
 * SchedulerTimerTest cases use a scheduler of their own and feed it frame times through update, so
 * no director is involved. Addresses of local ints serve as targets there: a target merely
 * identifies the owner, and together with a key it names one timer. The last test goes through the
 * director's scheduler, to see that its time scale reaches the timers and actions of nodes.
 */
#include "EngineTestFixture.h"
#include "engine/actions/MoveBy.h"
#include "engine/director/FrameLoop.h"
#include "engine/scheduler/Scheduler.h"

namespace enginetest {
namespace {

using engine::Scheduler;
constexpr unsigned kForever = Scheduler::kRepeatForever;

// A repeat of n means n + 1 firings. For interval 0.25 in steps of 0.1 the firings are due at
// 0.25, 0.5 and 0.75, so they come in frames 3, 5 and 8; counting anew from each firing would give
// 3, 6 and 9. With frames of 0.35 and interval 0.1, three firings fit into the first frame and
// four into the second, at 0.4 to 0.7.
TEST(SchedulerTimerTest, FiresByIntervalRepeatAndDelay) {
  struct Case {
    const char* what;
    float interval;
    unsigned repeat;
    float delay;
    float dt;
    int frames;
    std::vector<int> firingFrames;  // 1-based, one entry per firing
  };
  const Case cases[] = {
      {"every frame", 0, kForever, 0, 0.1f, 3, {1, 2, 3}},
      {"every 0.3 s", 0.3f, kForever, 0, 0.1f, 7, {3, 6}},
      {"repeat 2 is three firings, phase kept", 0.25f, 2, 0, 0.1f, 12, {3, 5, 8}},
      {"delay then interval", 0.2f, 1, 0.5f, 0.1f, 10, {5, 7}},
      {"once after a delay", 0, 0, 0.3f, 0.1f, 6, {3}},
      {"once at the next frame", 0, 0, 0, 0.1f, 3, {1}},
      {"every frame after a delay", 0, kForever, 0.2f, 0.1f, 4, {2, 3, 4}},
      {"a long frame catches up", 0.1f, kForever, 0, 0.35f, 2, {1, 1, 1, 2, 2, 2, 2}},
      {"catching up stops at the last repeat", 0.1f, 1, 0, 1.0f, 2, {1, 1}},
      {"24 frames of 1/60 s reach 0.4 s", 0.4f, 0, 0, 1.0f / 60.0f, 30, {24}},
  };
  for (const Case& c : cases) {
    Scheduler scheduler;
    int target = 0;
    int frame = 0;
    std::vector<int> fired;
    scheduler.schedule([&](float) { fired.push_back(frame); }, &target, c.interval, c.repeat,
                       c.delay, false, "t");
    // The loop counts in the variable the callback captured by reference, so each firing notes the
    // frame it happened in.
    for (frame = 1; frame <= c.frames; ++frame) scheduler.update(c.dt);
    EXPECT_EQ(fired, c.firingFrames) << c.what;
    const bool finite = c.repeat != kForever;
    // A timer with a limited repeat must be gone by the end of its case, while an endless one
    // stays.
    EXPECT_EQ(scheduler.isScheduled("t", &target), !finite) << c.what;
  }
}

TEST(SchedulerTimerTest, CallbackGetsTheTimeItsFiringStandsFor) {
  Scheduler scheduler;
  int target = 0;
  std::vector<float> perFrame, interval, delayed;
  scheduler.schedule([&](float t) { perFrame.push_back(t); }, &target, 0, kForever, 0, false, "a");
  scheduler.schedule([&](float t) { interval.push_back(t); }, &target, 0.2f, kForever, 0, false,
                     "b");
  // The first firing reports the delay of 0.3 and the second the interval of 0.2. At half speed
  // ten frames of 0.2 s give 1 s of timer time, enough for five firings of the 0.2 s timer.
  scheduler.schedule([&](float t) { delayed.push_back(t); }, &target, 0.2f, 1, 0.3f, false, "c");
  scheduler.setTimeScale(0.5f);
  for (int i = 0; i < 10; ++i) scheduler.update(0.2f);  // 0.1 s of timer time each
  ASSERT_EQ(perFrame.size(), 10u);
  EXPECT_FLOAT_EQ(perFrame[0], 0.1f) << "the scaled frame time";
  EXPECT_EQ(interval, (std::vector<float>{0.2f, 0.2f, 0.2f, 0.2f, 0.2f}));
  EXPECT_EQ(delayed, (std::vector<float>{0.3f, 0.2f}));
}

TEST(SchedulerTimerTest, ChangesFromInsideCallbacksAreSafe) {
  Scheduler scheduler;
  int target = 0;
  int selfRemoving = 0, victim = 0, replaced = 0, replacement = 0;
  scheduler.schedule(
      [&](float) {
        // Removes its own timer during its second call, so two of the four frames count.
        if (++selfRemoving == 2) scheduler.unschedule("self", &target);
      },
      &target, 0, kForever, 0, false, "self");
  scheduler.schedule(
      [&](float) {
        ++replaced;
        scheduler.unschedule("victim", &target);
        // Scheduling the running key anew replaces it; the new one starts next frame.
        scheduler.schedule([&](float) { ++replacement; }, &target, 0, kForever, 0, false,
                           "replace");
      },
      &target, 0, kForever, 0, false, "replace");
  // Scheduled last, so its turn in the first frame would come after the timer that removes it. The
  // count of 0 shows that a removal takes effect within the running frame.
  scheduler.schedule([&](float) { ++victim; }, &target, 0, kForever, 0, false, "victim");

  for (int i = 0; i < 4; ++i) scheduler.update(0.1f);
  EXPECT_EQ(selfRemoving, 2);
  EXPECT_EQ(replaced, 1);
  // The old callback runs in frame 1, its replacement in frames 2, 3 and 4.
  EXPECT_EQ(replacement, 3);
  EXPECT_EQ(victim, 0) << "removed earlier in the same frame";
}

TEST(SchedulerTimerTest, UpdatesRunByPriorityBeforeTimers) {
  Scheduler scheduler;
  int a = 0, b = 0, c = 0, d = 0;
  std::vector<std::string> order;
  // The timer is registered before the updates and still runs after them. Of the updates, the
  // lowest number goes first, and the two with -1 keep the order in which they were registered.
  scheduler.schedule([&](float) { order.push_back("timer"); }, &a, 0, kForever, 0, false, "t");
  scheduler.scheduleUpdate([&](float) { order.push_back("5"); }, &a, 5, false);
  scheduler.scheduleUpdate([&](float) { order.push_back("-1 first"); }, &b, -1, false);
  scheduler.scheduleUpdate([&](float) { order.push_back("0"); }, &c, 0, false);
  scheduler.scheduleUpdate([&](float) { order.push_back("-1 second"); }, &d, -1, false);
  scheduler.update(0.1f);
  EXPECT_EQ(order, (std::vector<std::string>{"-1 first", "-1 second", "0", "5", "timer"}));
}

TEST(SchedulerTimerTest, PausedTargetGathersNoTime) {
  Scheduler scheduler;
  int target = 0;
  int fired = 0;
  scheduler.schedule([&](float) { ++fired; }, &target, 0.3f, kForever, 0, false, "t");
  scheduler.update(0.1f);
  scheduler.update(0.1f);
  scheduler.pauseTarget(&target);
  EXPECT_TRUE(scheduler.isTargetPaused(&target));
  // These 0.5 s would be enough for a firing on their own. As they do not count, the 0.2 s from
  // before the pause and one more frame of 0.1 s make up the interval.
  for (int i = 0; i < 5; ++i) scheduler.update(0.1f);
  EXPECT_EQ(fired, 0);
  scheduler.resumeTarget(&target);
  scheduler.update(0.1f);
  EXPECT_EQ(fired, 1) << "0.3 s of running time";
}

using SchedulerTest = EngineTest;

TEST_F(SchedulerTest, TimeScaleSpeedsUpTimersAndActions) {
  engine::Scene* scene = runScene();
  engine::Node* node = engine::Node::create();
  scene->addChild(node);
  int fired = 0;
  node->schedule([&](float) { ++fired; }, 1.0f, "tick");
  node->runAction(engine::MoveBy::create(1.0f, {100, 0}));

  director()->getScheduler()->setTimeScale(2.0f);
  // Five frames of 0.1 s at double speed are 1 s for the node: one firing of its timer and the
  // whole way of its move. The director's own clock still shows 0.5 s.
  engine::runFor(0.5, 0.1f);
  EXPECT_EQ(fired, 1);
  EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0);
  EXPECT_NEAR(director()->getTotalTime(), 0.5, 1e-6) << "frame time itself is unscaled";
}

}  // namespace
}  // namespace enginetest
