// The reward-video button: its reward and countdown from the player record, the video
// shown through the platform, and the reward asked for only when the video was
// watched to its end.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "HubTest.h"
#include "core/GameData.h"
#include "core/PlatformEntry.h"
#include "engine/media/AudioEngine.h"
#include "engine/platform/StandInActivity.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"

namespace hubtest {
namespace {

using Hub = Scene_Basecamp;

class HubRewardVideoTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    activity()->setIntAnswer("unityAdsCanShow", 1);
    activity()->setIntAnswer("unityAdsShow", 1);
  }
  static engine::StandInActivity* activity() { return engine::StandInActivity::getInstance(); }
  std::string countdown() const {
    auto* label = dynamic_cast<engine::Label*>(video()->getChildByTag(Hub::VideoTag_Countdown));
    return label ? label->getString() : "<none>";
  }
  std::string rewardIcon() const {
    auto* icon = dynamic_cast<engine::Sprite*>(video()->getChildByTag(Hub::VideoTag_Icon));
    return icon ? icon->getTextureName() : "";
  }
  std::string amount() const {
    auto* label = dynamic_cast<engine::LabelAtlas*>(video()->getChildByTag(Hub::VideoTag_Amount));
    return label ? label->getString() : "<none>";
  }
  // The countdown's seconds; -1 when it shows no clock. Whole seconds of the device
  // clock tick under the frames, so a reading may be one second on.
  int countdownSeconds() const {
    int minutes = 0;
    int seconds = 0;
    if (std::sscanf(countdown().c_str(), "%d:%d", &minutes, &seconds) != 2) return -1;
    return minutes * 60 + seconds;
  }
  engine::MenuItemSprite* video() const { return hub_->getRewardVideoButton(); }
  static bool musicPaused() {
    return engine::AudioEngine::getInstance()->isBackgroundMusicPaused();
  }
  // The hub's music, as the scene change would have started it.
  void startMusic() const { hub_->onEnterTransitionDidFinish(); }
};

TEST_F(HubRewardVideoTest, AWatchedVideoAsksForItsRewardAndASkippedOneDoesNot) {
  enterHub();  // gold (sequence 1) of 1000, ready a second after the record came
  startMusic();
  runFor(2);
  EXPECT_TRUE(video()->isVisible());
  EXPECT_EQ(rewardIcon(), "icon_gold.png");
  EXPECT_EQ(amount(), "1000");
  EXPECT_EQ(countdown(), "받기") << "the fallback of a missing text";

  // Skipped: no request, and touch and music come back when it closes.
  tap(video());
  EXPECT_EQ(activity()->callsOf("unityAdsShow").size(), 1u);
  EXPECT_FALSE(hub_->isTouchEnabled());
  EXPECT_TRUE(musicPaused());
  PlatformEntry::unityAdsCompleted(false);
  PlatformEntry::unityAdsHide();
  runFor(1.0);
  EXPECT_TRUE(server_.received().empty());
  EXPECT_TRUE(hub_->isTouchEnabled());
  EXPECT_FALSE(musicPaused());

  // Watched: the reward is asked for, and the reply's record moves the button on to
  // the next reward and its countdown.
  tap(video());
  PlatformEntry::unityAdsCompleted(true);
  // The reward is announced; its answer asks again at once whether a video may be shown.
  ASSERT_TRUE(pumpUntil([] { return PopupManager::sharedDirector()->getPopupCount() == 1; }));
  EXPECT_EQ(PopupManager::sharedDirector()->currentPopup()->getKind(), PopupType_Message42);
  activity()->clearCalls();
  answerPopup(kPopupTagOk);
  EXPECT_FALSE(activity()->callsOf("unityAdsCanShow").empty());
  ASSERT_TRUE(waitForReply("/unityAdsCompleted"));
  PlatformEntry::unityAdsHide();
  EXPECT_EQ(requestPaths(), std::vector<std::string>{"/unityAdsCompleted"});
  EXPECT_EQ(GameData::sharedDirector()->userInfo.gold, 53000);
  runFor(Hub::kTimerSeconds);
  EXPECT_EQ(rewardIcon(), "main_icon_stamina.png");
  EXPECT_EQ(amount(), "10");
  EXPECT_GE(countdownSeconds(), 1790);
  EXPECT_LE(countdownSeconds(), 1801);

  // While the countdown runs a press only gives touch back.
  activity()->clearCalls();
  tap(video());
  EXPECT_TRUE(activity()->callsOf("unityAdsShow").empty());
  EXPECT_TRUE(hub_->isTouchEnabled());
  EXPECT_FALSE(musicPaused());
}

TEST_F(HubRewardVideoTest, TheCountdownRunsOnTheDeviceClockAndTheOfferFollowsTheRecord) {
  Json::Value login = loginReply();
  login["USR"]["unity_ads_reward_sequence"] = 0;
  login["USR"]["unity_ads_reward_remain_sec"] = 61;
  enterHub(login);
  EXPECT_EQ(rewardIcon(), "icon_jewelry.png");
  EXPECT_EQ(amount(), "5");
  const int first = countdownSeconds();
  EXPECT_TRUE(first == 62 || first == 61) << countdown();
  runFor(60);
  // The first reading may have stood just before a second's turn.
  EXPECT_NEAR(countdownSeconds(), first - 60, 1);
  runFor(3);
  EXPECT_EQ(countdown(), "받기");

  // A reward outside the three shows neither icon nor amount; one of 1 no amount.
  GameData* data = GameData::sharedDirector();
  data->userInfo.unity_ads_reward_sequence = 7;
  runFor(Hub::kTimerSeconds);
  EXPECT_EQ(rewardIcon(), "");
  EXPECT_EQ(amount(), "");
  data->quellmarkDataInfo.unity_ads_reward_stamina = 1;
  data->userInfo.unity_ads_reward_sequence = 2;
  runFor(Hub::kTimerSeconds);
  EXPECT_EQ(rewardIcon(), "main_icon_stamina.png");
  EXPECT_EQ(amount(), "");
}

TEST_F(HubRewardVideoTest, TheButtonHidesWhenThePlatformHasNoVideoAtTheNextCheck) {
  enterHub();
  activity()->setIntAnswer("unityAdsCanShow", 0);
  activity()->clearCalls();
  // The hub's entry ran some ticks already: tick on until the next check asks.
  int ticks = 0;
  bool shownUntilTheCheck = true;
  while (activity()->callsOf("unityAdsCanShow").empty() && ticks <= Hub::kVideoCheckTicks) {
    shownUntilTheCheck = shownUntilTheCheck && video()->isVisible();
    runFor(Hub::kTimerSeconds);
    ++ticks;
  }
  ASSERT_FALSE(activity()->callsOf("unityAdsCanShow").empty()) << "checked every 120 ticks";
  EXPECT_TRUE(shownUntilTheCheck);
  runFor(Hub::kTimerSeconds);
  EXPECT_FALSE(video()->isVisible());
}

TEST_F(HubRewardVideoTest, AnAnswerReachingAnotherSceneIsDropped) {
  Scene_Basecamp::registerScene();
  PlatformEntry::unityAdsCompleted(true);
  PlatformEntry::unityAdsHide();
  runFor(0.5);
  EXPECT_TRUE(server_.received().empty());
}

}  // namespace
}  // namespace hubtest
