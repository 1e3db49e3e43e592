#include <gtest/gtest.h>

#include "core/GameApplication.h"
#include "core/GameData.h"
#include "core/UserDefaultKey.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/media/AudioEngine.h"
#include "engine/platform/StandInActivity.h"
#include "engine/storage/UserDefault.h"
#include "support/TestEnvironment.h"

namespace {

// The fallback of -1 differs from the 0 and 1 expected below, so a key nobody wrote fails the
// comparison instead of passing for a switch that is off.
int stored(int key, int defaultValue = -1) {
  return engine::UserDefault::getInstance()->getIntegerForKey(GameData::getDataKey(key),
                                                              defaultValue);
}

void store(int key, int value) {
  engine::UserDefault::getInstance()->setIntegerForKey(GameData::getDataKey(key), value);
}

class GameApplicationTest : public ::testing::Test {
 protected:
  // On a view of its own size.
  void launch(float width, float height) {
    engine::Director::getInstance()->setOpenGLView(engine::GLView::create(width, height));
    // A fatal assertion in a helper returns only from launch(), not from the test that called it.
    ASSERT_TRUE(app_.applicationDidFinishLaunching());
  }

  // Declared before app_, so it is built first and destroyed last, and the application lives
  // entirely inside the environment.
  test::TestEnvironment env_;
  GameApplication app_;
};

struct DesignCase {
  float frameWidth, frameHeight, designWidth, designHeight;
};

TEST_F(GameApplicationTest, DesignSizeFollowsTheAspectRatio) {
  // Above a ratio of 1.5 the height stays 320 and the width follows: 320 * 1920 / 1080 = 568.889.
  // Below it the width stays 480: 480 * 768 / 1024 = 360.
  const DesignCase cases[] = {
      {960, 640, 480, 320},  // exactly 1.5 takes the fixed-height rule
      {1920, 1080, 568.889f, 320},
      {1024, 768, 480, 360},
      {2400, 1080, 711.111f, 320},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frameWidth << "x" << c.frameHeight);
    // The fixture is built once per test, not once per case, so the director has to forget the
    // previous view here.
    engine::Director::getInstance()->resetForTesting();
    launch(c.frameWidth, c.frameHeight);
    engine::Size win = engine::Director::getInstance()->getWinSize();
    EXPECT_NEAR(win.width, c.designWidth, 0.01);
    EXPECT_NEAR(win.height, c.designHeight, 0.01);
  }
}

TEST_F(GameApplicationTest, FirstLaunchWritesTheFourDefaultsAndRunsAtSixtyFrames) {
  launch(1920, 1080);
  EXPECT_EQ(stored(UserDefaultKey_SoundBGM), 1);
  EXPECT_EQ(stored(UserDefaultKey_SoundEFFECT), 1);
  EXPECT_EQ(stored(UserDefaultKey_PushAlarm), 1);
  EXPECT_EQ(stored(UserDefaultKey_BatteryLow), 0);
  auto* director = engine::Director::getInstance();
  EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
  EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 2.0f);
  EXPECT_FALSE(director->isDisplayStats());
  EXPECT_NE(director->getRunningScene(), nullptr);

  auto* activity = engine::StandInActivity::getInstance();
  auto retention = activity->callsOf("trackRetention");
  ASSERT_EQ(retention.size(), 1u);
  EXPECT_EQ(retention[0].args, std::vector<std::string>{"OpenGame"});
  EXPECT_EQ(activity->callsOf("makeLocalPush").size(), 1u);
}

TEST_F(GameApplicationTest, StoredSettingsSurviveTheLaunch) {
  store(UserDefaultKey_SoundBGM, 0);
  store(UserDefaultKey_PushAlarm, 0);
  store(UserDefaultKey_BatteryLow, 1);
  store(UserDefaultKey_FpsShow, 1);
  launch(1920, 1080);
  EXPECT_EQ(stored(UserDefaultKey_SoundBGM), 0);
  // This key was not stored beforehand and still gets its default of 1, so defaults are filled in
  // key by key, not all or none.
  EXPECT_EQ(stored(UserDefaultKey_SoundEFFECT), 1);
  // BatteryLow stored as 1 doubles the frame time, from 1/60 to 1/30 of a second.
  EXPECT_DOUBLE_EQ(engine::Director::getInstance()->getAnimationInterval(), 1.0 / 30.0);
  EXPECT_TRUE(engine::Director::getInstance()->isDisplayStats());
  // Pushes are off: no notification is scheduled.
  EXPECT_TRUE(engine::StandInActivity::getInstance()->callsOf("makeLocalPush").empty());
}

TEST_F(GameApplicationTest, BackgroundAndForegroundPauseAndResumeTheGame) {
  launch(1920, 1080);
  auto* audio = engine::AudioEngine::getInstance();
  audio->playBackgroundMusic("bgm.mp3", true);
  store(UserDefaultKey_GpgsLoginUserReject, 1);
  engine::StandInActivity::getInstance()->setStringAnswer("getGPGSID", "player-7");

  app_.applicationDidEnterBackground();
  EXPECT_FALSE(engine::Director::getInstance()->isAnimationRunning());
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());

  app_.applicationWillEnterForeground();
  EXPECT_TRUE(engine::Director::getInstance()->isAnimationRunning());
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  EXPECT_EQ(stored(UserDefaultKey_GpgsLoginUserReject), 0);
  // The test does not clear the record after the launch, so one call is the total for launch,
  // background and return together.
  EXPECT_EQ(engine::StandInActivity::getInstance()->callsOf("removeLocalPush").size(), 1u);
}

TEST_F(GameApplicationTest, StoredValuesSurviveARestartOfTheProcess) {
  launch(1920, 1080);
  engine::UserDefault::getInstance()->flush();
  store(UserDefaultKey_SoundBGM, 0);  // written, never flushed: lost with the process
  engine::UserDefault::getInstance()->reload();
  EXPECT_EQ(stored(UserDefaultKey_SoundBGM), 1);
  EXPECT_EQ(stored(UserDefaultKey_PushAlarm), 1);
}

}  // namespace
