/*
 * Checks what the director does in each frame: swapping scenes with or without a fade, emptying
 * the autorelease pool, running posted work and moving the clock. Most tests ask for something,
 * step a known number of frames and compare. Scene hooks are logged with the number of frames
 * completed, so a hook inside the first frame reads @0. Further tests cover frame times that
 * measure nothing, graphics recovery, and the application object that passes activity changes on.
 */
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

#include "EngineTestFixture.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/TextureCache.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scheduler/Scheduler.h"

namespace enginetest {
namespace {

using engine::TransitionFade;
using Log = std::vector<std::string>;

using DirectorTest = EngineTest;

TEST_F(DirectorTest, FadeCallsTheHooksInOrderAtTheRightFrames) {
  RecordingScene* out = RecordingScene::create("out", &log_);
  director()->runWithScene(out);
  log_.clear();

  RecordingScene* in = RecordingScene::create("in", &log_);
  TransitionFade* fade = TransitionFade::create(0.4f, in);
  // On scaled time each frame would count 0.3 s, and the fade would be over long before the checks
  // at 0.2 s and 0.3 s.
  director()->getScheduler()->setTimeScale(3.0f);  // the fade runs on unscaled time
  director()->replaceScene(fade);
  EXPECT_EQ(director()->getRunningScene(), out) << "a replacement waits for the frame";
  EXPECT_EQ(director()->getNextScene(), fade);

  // This frame puts the fade on stage but adds nothing to its time. The two frames after it make
  // 0.2 s, the half, and the fifth frame in all makes 0.4 s, which is why the closing hooks read
  // @4.
  engine::runFrames(1, 0.1f);
  EXPECT_EQ(log_, (Log{"in.onEnter@0", "out.onExitTransitionDidStart@0"}));
  EXPECT_EQ(director()->getRunningScene(), fade);
  EXPECT_EQ(fade->getInScene(), in);
  EXPECT_EQ(fade->getOutScene(), out);
  EXPECT_TRUE(in->isRunning() && out->isRunning()) << "both on stage during the fade";

  engine::runFrames(2, 0.1f);
  EXPECT_EQ(fade->getCurtain()->getOpacity(), 255) << "fully covered at the half";
  engine::runFrames(1, 0.1f);
  EXPECT_EQ(director()->getRunningScene(), fade) << "0.3 s of 0.4 s";
  EXPECT_EQ(log_.size(), 2u);

  // Taken before the frame that lets the old scene go, so that out can still be read after it. The
  // count of 1 checked below is this very reference.
  engine::RefPtr<engine::Scene> keepOut = out;
  engine::runFrames(1, 0.1f);
  EXPECT_EQ(log_, (Log{"in.onEnter@0", "out.onExitTransitionDidStart@0", "out.onExit@4",
                       "out.cleanup@4", "in.onEnterTransitionDidFinish@4"}));
  EXPECT_EQ(director()->getRunningScene(), in);
  EXPECT_FALSE(out->isRunning());
  EXPECT_EQ(keepOut->getReferenceCount(), 1u) << "nothing else holds the old scene";
}

TEST_F(DirectorTest, PlainReplaceAndReplaceDuringAFade) {
  director()->runWithScene(RecordingScene::create("a", &log_));
  director()->replaceScene(RecordingScene::create("b", &log_));
  engine::runFrames(1, 0.1f);
  // Without a fade the old scene gets all its leaving hooks, cleanup included, before the new one
  // enters, and everything happens within one frame.
  EXPECT_EQ(log_,
            (Log{"a.onEnter@0", "a.onEnterTransitionDidFinish@0", "a.onExitTransitionDidStart@0",
                 "a.onExit@0", "a.cleanup@0", "b.onEnter@0", "b.onEnterTransitionDidFinish@0"}));

  // A change asked in the middle of a fade first finishes the fade.
  log_.clear();
  director()->replaceScene(TransitionFade::create(1.0f, RecordingScene::create("c", &log_)));
  engine::runFrames(2, 0.1f);
  RecordingScene* d = RecordingScene::create("d", &log_);
  director()->replaceScene(d);
  engine::runFrames(1, 0.1f);
  EXPECT_EQ(director()->getRunningScene(), d);
  // The fade to c has run only a fraction of its 1 s when d is asked for. In the frame marked @3 b
  // leaves for good and c finishes entering, then c leaves and d enters, so no scene is left with
  // half of its hooks.
  EXPECT_EQ(log_,
            (Log{"c.onEnter@1", "b.onExitTransitionDidStart@1", "b.onExit@3", "b.cleanup@3",
                 "c.onEnterTransitionDidFinish@3", "c.onExitTransitionDidStart@3", "c.onExit@3",
                 "c.cleanup@3", "d.onEnter@3", "d.onEnterTransitionDidFinish@3"}));
}

TEST_F(DirectorTest, AutoreleasedObjectsDieAtTheEndOfTheFrameUnlessRetained) {
  engine::Scene* scene = runScene();
  engine::Node* loose = engine::Node::create();
  engine::Node* kept = engine::Node::create();
  engine::Node* child = engine::Node::create();
  scene->addChild(child);
  // This reference is what tells kept from loose: the pool gives up its own at the end of the
  // frame, which takes kept from 2 to 1 and loose to 0.
  kept->retain();
  bool looseDestroyed = false;
  struct Watch : engine::Ref {
    bool* flag;
    explicit Watch(bool* f) : flag(f) {}
    ~Watch() override { *flag = true; }
  };
  auto* watch = engine::autoreleased(new Watch(&looseDestroyed));
  // Once the pool lets go, only the loose node holds the watcher, so the flag turns true only if
  // the node itself was destroyed.
  loose->setUserObject(watch);
  EXPECT_TRUE(engine::AutoreleasePool::getInstance()->contains(loose));

  engine::runFrames(1);
  EXPECT_TRUE(looseDestroyed) << "the loose node and its user object are gone";
  EXPECT_EQ(kept->getReferenceCount(), 1u);
  EXPECT_EQ(child->getReferenceCount(), 1u) << "owned by its parent now";
  EXPECT_EQ(engine::AutoreleasePool::getInstance()->size(), 0u);
  // Gives back the reference taken above, the last one, so kept must not be used after this.
  kept->release();
}

TEST_F(DirectorTest, StoppedAnimationRunsNothingAndKeepsTheSceneChangePending) {
  director()->runWithScene(RecordingScene::create("a", &log_));
  engine::Scene* next = engine::Scene::create();
  director()->replaceScene(next);
  int ticks = 0;
  int posted = 0;
  // The timer belongs to the outgoing scene, yet it still ticks once in the same frame that brings
  // the next scene on stage.
  director()->getRunningScene()->schedule([&](float) { ++ticks; }, "tick");
  engine::MainThreadQueue::getInstance()->post([&] { ++posted; });

  director()->stopAnimation();
  EXPECT_FALSE(director()->isAnimationRunning());
  // Frames run while stopped do not count either, so the total stays at 0 and the pending change
  // waits for the first real frame.
  engine::runFrames(5);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(posted, 0);
  EXPECT_EQ(director()->getNextScene(), next);
  EXPECT_EQ(director()->getTotalFrames(), 0u);

  director()->startAnimation();
  engine::runFrames(1);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(posted, 1);
  EXPECT_EQ(director()->getRunningScene(), next);
  EXPECT_EQ(director()->getTotalFrames(), 1u);
}

TEST_F(DirectorTest, WorkPostedFromOtherThreadsRunsOnTheMainThreadInOrder) {
  constexpr int kThreads = 4;
  constexpr int kPostsEach = 250;
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<int> seen[kThreads];
  // Atomic because a callback run on a wrong thread would write it from there. The lists need no
  // lock as long as the posted work runs on the main thread, which is what this counter checks.
  std::atomic<int> offMain{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      for (int i = 0; i < kPostsEach; ++i) {
        // t and i are copied because the callback runs after the loops have ended. The rest is
        // taken by reference and lives until the frame below has run it.
        engine::MainThreadQueue::getInstance()->post([&, t, i] {
          if (std::this_thread::get_id() != mainThread) ++offMain;
          seen[t].push_back(i);
        });
      }
    });
  }
  for (auto& worker : workers) worker.join();
  // Nothing ran before the frame. (The queue's count is no measure here: a thread an
  // earlier test started may still post its own last report.)
  for (const auto& list : seen) EXPECT_TRUE(list.empty());
  // At least 4 * 250 = 1000 callbacks are waiting.
  EXPECT_GE(engine::MainThreadQueue::getInstance()->pendingCount(), size_t(kThreads * kPostsEach));
  engine::runFrames(1);
  EXPECT_EQ(offMain.load(), 0);
  // Order is promised within each thread's own posts, so each list must read 0 to 249. How the
  // threads mix with one another is left open.
  for (const auto& list : seen) {
    ASSERT_EQ(list.size(), size_t(kPostsEach));
    for (int i = 0; i < kPostsEach; ++i) EXPECT_EQ(list[i], i);
  }

  // Work posted by posted work waits for the next frame.
  int second = 0;
  engine::MainThreadQueue::getInstance()->post(
      [&] { engine::MainThreadQueue::getInstance()->post([&] { ++second; }); });
  // This frame runs the outer callback, which only queues the inner one; the frame after it runs
  // that.
  engine::runFrames(1);
  EXPECT_EQ(second, 0);
  engine::runFrames(1);
  EXPECT_EQ(second, 1);
}

TEST_F(DirectorTest, GraphicsRecoveryKeepsTheSceneAndTellsTheObservers) {
  engine::Scene* scene = runScene();
  int heard = 0;
  engine::NotificationCenter::getInstance()->addObserver(engine::kEventComeToForeground, scene,
                                                         [&] { ++heard; });
  director()->recoverGraphicsContext();
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(director()->getGraphicsRecoveryCount(), 1);
  EXPECT_EQ(director()->getRunningScene(), scene);

  // The observer is found by its owner, the scene it was added with. After this a second recovery
  // is no longer heard.
  engine::NotificationCenter::getInstance()->removeObserver(scene);
  director()->recoverGraphicsContext();
  EXPECT_EQ(heard, 1);

  director()->purgeCachedData();
  EXPECT_EQ(director()->getTextureCache()->getPurgeCount(), 1);
}

TEST_F(DirectorTest, EndTakesTheSceneOffTheStage) {
  director()->runWithScene(RecordingScene::create("a", &log_));
  director()->end();
  EXPECT_TRUE(director()->isEnded());
  // After the end, frames do nothing: the total stays 0.
  engine::runFrames(2);
  EXPECT_EQ(director()->getRunningScene(), nullptr);
  EXPECT_EQ(log_.back(), "a.cleanup@0");
  EXPECT_EQ(director()->getTotalFrames(), 0u);
}

TEST_F(DirectorTest, FrameLoopAdvancesTheClockWithTheFrames) {
  runScene();
  engine::runFor(0.4, 0.1f);
  EXPECT_EQ(director()->getTotalFrames(), 4u) << "0.4 / 0.1 is four frames despite rounding";
  EXPECT_NEAR(engine::Clock::getInstance()->now(), kStartEpoch + 0.4, 1e-6);

  director()->setAnimationInterval(1.0 / 30.0);
  // With no step given, the animation interval is used: 1 s at 1/30 s adds 30 frames to the first
  // 4.
  engine::runFor(1.0);
  EXPECT_EQ(director()->getTotalFrames(), 34u);

  int count = 0;
  // The condition is asked before each frame, so it turns true on the fifth asking after only 4
  // frames. The second call gives up after 0.5 / 0.1 = 5 frames.
  EXPECT_TRUE(engine::runUntil([&] { return ++count >= 5; }, 10.0));
  EXPECT_FALSE(engine::runUntil([] { return false; }, 0.5, 0.1f));
  EXPECT_EQ(director()->getTotalFrames(), 34u + 4u + 5u);
}

// A frame time or a limit that is no number, endless or negative (a host's "--seconds
// inf", a real-time step gone wrong) lets no time pass, and an endless limit means none.
TEST_F(DirectorTest, FrameTimesThatMeasureNothingLetNoTimePass) {
  runScene();
  int ticks = 0;
  director()->getRunningScene()->schedule([&](float) { ++ticks; }, 0.5f, "tick");
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kEndless = std::numeric_limits<float>::infinity();
  // For each of the four steps, runFrames and mainLoop run one frame each, which makes the 8
  // counted below. runFor and runUntil run none: with a step that adds no time they would never
  // reach their limit.
  for (float dt : {kNaN, kEndless, -kEndless, -1.0f}) {
    engine::runFrames(1, dt);
    director()->mainLoop(dt);
    engine::runFor(1.0, dt);
    EXPECT_FALSE(engine::runUntil([] { return false; }, 1.0, dt)) << dt;
  }
  EXPECT_EQ(director()->getTotalFrames(), 8u) << "each frame ran, taking no time";
  EXPECT_EQ(director()->getTotalTime(), 0.0);
  EXPECT_EQ(engine::Clock::getInstance()->now(), kStartEpoch);
  EXPECT_EQ(ticks, 0);

  // A limit that is no number or negative gives up without running a frame; the total below has
  // room only for the 30 frames of the last call.
  EXPECT_FALSE(engine::runUntil([] { return false; }, std::nan(""), 0.1f));
  EXPECT_FALSE(engine::runUntil([] { return false; }, -kEndless, 0.1f));
  int count = 0;
  // The 31st asking is the first above 30, so 30 frames of 0.1 s have run by then: 3 s, or six
  // ticks of the 0.5 s timer.
  EXPECT_TRUE(engine::runUntil([&] { return ++count > 30; }, kEndless, 0.1f));
  EXPECT_EQ(director()->getTotalFrames(), 8u + 30u);
  EXPECT_EQ(ticks, 6) << "3 s of frames";
}

class CountingApplication : public engine::Application {
 public:
  int launches = 0, backgrounds = 0, foregrounds = 0;
  // Counts the launch and reports success, which run() then returns to the test.
  bool applicationDidFinishLaunching() override { return ++launches > 0; }
  void applicationDidEnterBackground() override { ++backgrounds; }
  void applicationWillEnterForeground() override { ++foregrounds; }
};

TEST_F(DirectorTest, ApplicationLaunchesOnceAndForwardsTheActivityState) {
  int heardBackground = 0;
  engine::RefPtr<engine::Node> owner = engine::Node::create();
  engine::NotificationCenter::getInstance()->addObserver(engine::kEventComeToBackground,
                                                         owner.get(), [&] { ++heardBackground; });
  {
    CountingApplication app;
    EXPECT_EQ(engine::Application::getInstance(), &app);
    EXPECT_TRUE(app.run());
    // The second run still answers true but does not launch again.
    EXPECT_TRUE(app.run());
    EXPECT_EQ(app.launches, 1);
    // Reaches both the application's own hook and the observers of the background event.
    app.enterBackground();
    app.enterForeground();
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 1);
    EXPECT_EQ(heardBackground, 1);
  }
  // The instance is registered for the life of the object, so leaving the block clears it.
  EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

}  // namespace
}  // namespace enginetest
