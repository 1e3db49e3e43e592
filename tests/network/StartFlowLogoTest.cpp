// The logo scene: it waits for the platform login's outcome, then fades into the title.
#include <gtest/gtest.h>

#include "NetworkTest.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/UserDefaultKey.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/platform/StandInActivity.h"
#include "engine/storage/UserDefault.h"
#include "network/Scene_Logo.h"
#include "network/Scene_Title.h"
#include "network/downLoadManager.h"

namespace {

// Reads 0 when nothing is stored, so a missing value and a cleared refusal look the same.
int storedRefusal() {
  return engine::UserDefault::getInstance()->getIntegerForKey(
      GameData::getDataKey(UserDefaultKey_GpgsLoginUserReject), 0);
}

void storeRefusal(int value) {
  engine::UserDefault::getInstance()->setIntegerForKey(
      GameData::getDataKey(UserDefaultKey_GpgsLoginUserReject), value);
}

class LogoSceneTest : public networktest::NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    logo_ = Scene_Logo::scene();
    engine::Director::getInstance()->replaceScene(logo_);
    engine::runFrames(1);
  }
  void TearDown() override {
    // The workers are stopped before the base class takes down what they may still be using.
    downLoadManager::getInstance()->threadDestory();
    downLoadManager::getInstance()->joinStoppedThreads();
    NetworkTest::TearDown();
    // Its last frames may still hand the title a reply that starts the pool.
    downLoadManager::getInstance()->threadDestory();
    downLoadManager::getInstance()->joinStoppedThreads();
  }
  // The cast gives null for another scene and for no scene at all, so both count as "not the
  // title".
  static bool titleRuns() {
    return dynamic_cast<Scene_Title*>(engine::Director::getInstance()->getRunningScene()) !=
           nullptr;
  }

  Scene_Logo* logo_ = nullptr;
};

TEST_F(LogoSceneTest, AStoredRefusalLeavesAfterOneTickAndTheDelay) {
  storeRefusal(1);
  // The extra 0.02 seconds carries the run just past the first tick, while the delay before the
  // change is still running.
  engine::runFor(Scene_Logo::kLoginCheckInterval + 0.02);
  EXPECT_TRUE(logo_->isLeaving());
  EXPECT_FALSE(titleRuns());
  engine::runFor(Scene_Logo::kLeaveDelay + Scene_Logo::kFadeSeconds + 0.1);
  EXPECT_TRUE(titleRuns());
}

TEST_F(LogoSceneTest, WithoutAnOutcomeTheLogoStays) {
  engine::runFor(5.0);
  EXPECT_FALSE(logo_->isLeaving());
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), logo_);
}

TEST_F(LogoSceneTest, AKnownAccountClearsTheRefusal) {
  storeRefusal(1);
  // Both outcomes are present here. The account wins: the scene leaves and the stored refusal goes
  // back to 0.
  engine::StandInActivity::getInstance()->setStringAnswer("getGPGSID", "player-1");
  engine::runFor(Scene_Logo::kLoginCheckInterval + 0.02);
  EXPECT_TRUE(logo_->isLeaving());
  EXPECT_EQ(storedRefusal(), 0);
}

// The timer and the platform's answer both arrive: one change of scene.
TEST_F(LogoSceneTest, TwoOutcomesScheduleOneChange) {
  logo_->callback_account();
  logo_->callback_account();
  // The change of scene is a running action on the logo, so a second one would show as 2. No frame
  // runs between the calls, so the first can't have finished.
  EXPECT_EQ(logo_->getNumberOfRunningActions(), 1);
  EXPECT_EQ(storedRefusal(), 1);  // no account: later launches do not wait
  // The back key is reported as handled, yet the logo stays the running scene.
  EXPECT_TRUE(logo_->keyBackClicked());
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), logo_);
}

}  // namespace
