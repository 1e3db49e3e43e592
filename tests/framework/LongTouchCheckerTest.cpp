// Long presses as a player makes them: a screen starts the shared checker from its
// touches (real touches through the dispatcher, with pressure), on simulated frames.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "RunningSceneTest.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "framework/LongTouchChecker.h"
#include "framework/LongTouchCheckerDelegate.h"

namespace frameworktest {
namespace {

using engine::Vec2;

// A list of cards: a press starts the check with a card's seq and monster id; a
// press harder than 3 fires it at the next tick.
class CardScreen : public engine::Layer, public LongTouchCheckerDelegate {
 public:
  static CardScreen* create() { return engine::createAndInit<CardScreen>(); }

  bool onTouchBegan(engine::Touch* touch) override {
    // The check has to be started before the force is looked at, because forceEndTimer acts on the
    // press under way. 41 and 1007 are sample values that come back in touchCheckDetect.
    checker()->touchCheckBegin(this, 41, 1007);
    forceWhenHard(touch);
    return true;
  }
  void onTouchMoved(engine::Touch* touch) override {
    checker()->touchCheckMoved({touch});
    forceWhenHard(touch);
  }
  void onTouchEnded(engine::Touch*) override { checker()->touchCheckEnded(); }
  void touchCheckDetect() override {
    // Both values are read during the callback, since the checker resets them once it has fired.
    detected.emplace_back(checker()->getCheckValue(), checker()->getCheckValue2());
  }

  std::vector<std::pair<int, int>> detected;

 private:
  static LongTouchChecker* checker() { return LongTouchChecker::sharedDirector(); }
  static void forceWhenHard(engine::Touch* touch) {
    // Strictly greater: 3.0 does not count, 3.01 does. The call does not report at once; detection
    // follows at the checker's next tick.
    if (touch->getForce() > LongTouchChecker::kForcePressure) checker()->forceEndTimer();
  }
};

class LongTouchCheckerTest : public RunningSceneTest {
 protected:
  void SetUp() override {
    RunningSceneTest::SetUp();
    screen_ = CardScreen::create();
    screen_->setTouchEnabled(true);
    scene_->addChild(screen_);
  }
  void TearDown() override {
    // The checker is shared and outlives the test, so a press left open is dropped before the
    // screen that owns it goes.
    LongTouchChecker::sharedDirector()->touchCheckClear();
    RunningSceneTest::TearDown();
  }
  static engine::TouchDispatcher* touches() { return engine::TouchDispatcher::getInstance(); }

  CardScreen* screen_ = nullptr;
};

TEST_F(LongTouchCheckerTest, EveryBaseSceneTakesTheCheckerOnStage) {
  EXPECT_EQ(LongTouchChecker::sharedDirector()->getParent(), scene_);
  TestScene* next = TestScene::create();
  engine::Director::getInstance()->replaceScene(next);
  engine::runFrames(2);
  // A node has one parent, so the new scene gets the checker by taking it from the old one.
  EXPECT_EQ(LongTouchChecker::sharedDirector()->getParent(), next);
}

TEST_F(LongTouchCheckerTest, AHeldPressFiresOnceAfterMoreThanFourTenths) {
  touches()->touchBegan(1, {100, 100});
  engine::runFor(0.4);
  EXPECT_TRUE(screen_->detected.empty()) << "0.4 s is not yet more than 0.4 s";
  engine::runFor(0.1);
  EXPECT_EQ(screen_->detected, (std::vector<std::pair<int, int>>{{41, 1007}}));
  // The finger stays down for 1.5 s in all, several times the limit, to show that one press does
  // not fire again.
  engine::runFor(1.0);
  touches()->touchEnded(1, {100, 100});
  EXPECT_EQ(screen_->detected.size(), 1u);
  EXPECT_FALSE(LongTouchChecker::sharedDirector()->isChecking());
  EXPECT_EQ(LongTouchChecker::sharedDirector()->getCheckValue(), 0) << "cleared after firing";
}

TEST_F(LongTouchCheckerTest, PressureAboveThreeFiresAtTheNextTick) {
  struct Case {
    const char* name;
    float downForce;
    float moveForce;
    bool fires;
  };
  const Case cases[] = {
      {"hard press", 3.5f, 0.0f, true},
      {"pressed harder while held", 1.0f, 3.01f, true},
      {"exactly 3 is not enough", 3.0f, 3.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen_->detected.clear();
    touches()->touchBegan(1, {100, 100}, c.downForce);
    // The move of half a point stays well under the two that cancel a press, so pressure alone
    // decides the outcome.
    touches()->touchMoved(1, {100.5f, 100}, c.moveForce);
    // 0.1 s is enough for the next tick but far below 0.4 s, so a detection here cannot come from
    // the ordinary timer.
    engine::runFor(0.1);
    EXPECT_EQ(screen_->detected.size(), c.fires ? 1u : 0u);
    touches()->touchEnded(1, {100.5f, 100});
  }
}

TEST_F(LongTouchCheckerTest, AMoveOfTwoPointsCancelsThePress) {
  struct Case {
    Vec2 step;
    bool fires;
  };
  // The sum of the two axes counts: opposite moves cancel each other out.
  const Case cases[] = {
      {{1.5f, 1.5f}, false}, {{1.5f, -1.5f}, true}, {{-2, 0}, false}, {{1.9f, 0}, true}};
  for (const Case& c : cases) {
    screen_->detected.clear();
    touches()->touchBegan(1, {100, 100});
    engine::runFor(0.2);
    touches()->touchMoved(1, Vec2(100, 100) + c.step);
    // With the 0.2 s before the move the press lasts 0.6 s, so one that was not cancelled is sure
    // to have fired.
    engine::runFor(0.4);
    EXPECT_EQ(screen_->detected.size(), c.fires ? 1u : 0u) << c.step.x << ", " << c.step.y;
    touches()->touchEnded(1, Vec2(100, 100) + c.step);
  }
}

TEST_F(LongTouchCheckerTest, APressIsDroppedWhenItsOwnerLeavesTheStage) {
  touches()->touchBegan(1, {100, 100});
  engine::runFor(0.2);
  // Keeps the screen alive after it leaves the scene, so its record can still be read; the release
  // below pairs with it.
  screen_->retain();
  screen_->removeFromParent();
  engine::runFor(0.5);
  EXPECT_TRUE(screen_->detected.empty());
  EXPECT_FALSE(LongTouchChecker::sharedDirector()->isChecking());
  screen_->release();

  // An owner that goes away altogether takes its press with it.
  CardScreen* other = CardScreen::create();
  scene_->addChild(other);
  // Started directly, without a touch, so that the checker alone knows of this owner.
  LongTouchChecker::sharedDirector()->touchCheckBegin(other, 1, 2);
  other->removeFromParent();
  engine::runFrames(1);  // the last reference goes with the autorelease pool
  // The checker must let go of an owner that is destroyed, or its next tick would call into freed
  // memory.
  EXPECT_EQ(LongTouchChecker::sharedDirector()->getDelegate(), nullptr);
}

}  // namespace
}  // namespace frameworktest
