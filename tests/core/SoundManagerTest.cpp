/*
 * Plays sounds by id through the shared SoundManager and checks what reaches the audio engine,
 * which keeps a history of its events. SetUp switches music and effects on in the user defaults
 * before each test, and a test that needs silence changes them itself. Delayed sounds also need a
 * running scene and frames driven by hand, because their time advances with the director's main
 * loop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/SoundManager.h"
#include "core/UserDefaultKey.h"
#include "engine/director/Director.h"
#include "engine/media/AudioEngine.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "support/LogCapture.h"
#include "support/TestEnvironment.h"

namespace {

using engine::AudioAction;

class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { setSwitches(1, 1); }

  // Writes 1 for on and 0 for off under the keys the game uses. A change takes effect on the next
  // playSound call, without a new manager.
  static void setSwitches(int music, int effects) {
    auto* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(GameData::getDataKey(UserDefaultKey_SoundBGM), music);
    store->setIntegerForKey(GameData::getDataKey(UserDefaultKey_SoundEFFECT), effects);
  }
  // Keeps the order of the events, which the preload checks rely on when they look at the first
  // and last file.
  static std::vector<std::string> filesOf(AudioAction action) {
    std::vector<std::string> files;
    for (const auto& event : audio()->eventsOf(action)) files.push_back(event.file);
    return files;
  }
  static engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
  // Each frame advances time by 0.1 seconds, so ten frames make about one second.
  static void runFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(0.1f);
  }

  // Members are built in the order of their declaration, so the environment is in place before the
  // manager is fetched.
  test::TestEnvironment environment_;
  SoundManager* sound_ = SoundManager::getInstance();
};

TEST_F(SoundManagerTest, MusicLoopsAtHalfVolumeAndEffectsPlayOnce) {
  sound_->playSound(8);
  EXPECT_EQ(audio()->currentMusic(), "bgm_main_B.mp3");
  EXPECT_TRUE(audio()->isBackgroundMusicLooping());
  EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.5f);

  sound_->playSound(20);
  auto played = audio()->eventsOf(AudioAction::PlayEffect);
  // Stops the test here if the count is wrong, since the next lines index the first element.
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].file, "se_menu_select_01.mp3");
  EXPECT_FALSE(played[0].loop);
  EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 1.0f);

  sound_->playSound(5, false);
  EXPECT_EQ(audio()->currentMusic(), "bgm_worldmap.mp3");
  EXPECT_FALSE(audio()->isBackgroundMusicLooping());
}

TEST_F(SoundManagerTest, IdsWithoutAFileOrOutsideTheTableAreIgnored) {
  // 0, 9, 31 and 99 lie inside the table but have no file; -1, 143 and 1000 lie outside it. The
  // last valid id is 142.
  for (int id : {0, 9, 31, 99, -1, 143, 1000}) sound_->playSound(id);
  EXPECT_TRUE(audio()->history().empty());
  sound_->playSound(142);
  EXPECT_EQ(filesOf(AudioAction::PlayEffect), std::vector<std::string>{"se_shot_light_arrow"});
  // Several ids can share one file, so a file name does not lead back to a single id.
  EXPECT_STREQ(SoundManager::soundFileNameList[119], SoundManager::soundFileNameList[135]);
  EXPECT_STREQ(SoundManager::soundFileNameList[6], SoundManager::soundFileNameList[7]);
}

TEST_F(SoundManagerTest, SwitchedOffSoundsPlayNothing) {
  // The music starts while the switches are on and the history is then cleared, so any event seen
  // later comes from a call that should have been silent.
  sound_->playSound(8);
  setSwitches(0, 0);
  audio()->clearHistory();
  sound_->playSound(5);
  sound_->playSound(20);
  EXPECT_TRUE(audio()->history().empty());
  EXPECT_EQ(audio()->currentMusic(), "bgm_main_B.mp3");  // the music goes on
}

TEST_F(SoundManagerTest, TheLoopingEffectIsKeptAndStopped) {
  sound_->playSound(17, true);
  // playSound leaves the handle of the looping effect in GameData, and 0 means there is none.
  // stopSoundLoopEffect takes no argument, so this stored handle is what ties the two calls
  // together.
  unsigned handle = static_cast<unsigned>(GameData::sharedDirector()->loopEffectId);
  ASSERT_NE(handle, 0u);
  EXPECT_TRUE(audio()->isEffectPlaying(handle));
  sound_->stopSoundLoopEffect();
  EXPECT_FALSE(audio()->isEffectPlaying(handle));
}

TEST_F(SoundManagerTest, DelayedSoundsRunOnTheRunningScene) {
  engine::Scene* scene = engine::Scene::create();
  engine::Director::getInstance()->runWithScene(scene);
  // The manager becomes a child of the running scene, which is what lets its delayed calls run.
  sound_->addTo(scene);
  EXPECT_EQ(sound_->getParent(), scene);

  sound_->playSoundDelay(28, 1.0f);
  // Nine frames make 0.9 seconds, short of the delay; two more make 1.1. Stepping past ten keeps
  // the check clear of rounding in the sum of 0.1 steps.
  runFrames(9);
  EXPECT_TRUE(filesOf(AudioAction::PlayEffect).empty());
  runFrames(2);
  EXPECT_EQ(filesOf(AudioAction::PlayEffect), std::vector<std::string>{"se_gacha_effect_01.mp3"});

  audio()->clearHistory();
  sound_->playSoundDelay(28, 1.0f);
  // Stopped at half a second; the ten frames after that pass the original due time, so a delay
  // that was still pending would show up.
  runFrames(5);
  sound_->stopSoundDelay();
  runFrames(10);
  EXPECT_TRUE(filesOf(AudioAction::PlayEffect).empty());
}

TEST_F(SoundManagerTest, PreloadAndUnloadLeaveTheLastEntryOut) {
  test::LogCapture log;
  // Id 142 can be played but is not preloaded, because the range ends at 141.
  sound_->preLoadSoundEffect();
  std::vector<std::string> preloaded = filesOf(AudioAction::PreloadEffect);
  EXPECT_EQ(preloaded.front(), "se_battle_warning.mp3");  // from id 10
  EXPECT_EQ(preloaded.back(), "se_skill_mez.mp3");        // to id 141
  EXPECT_EQ(preloaded.size(), 21u + 42u);
  EXPECT_TRUE(log.contains("preLoadSoundEffect end"));

  sound_->unLoadSoundEffect();
  std::vector<std::string> unloaded = filesOf(AudioAction::UnloadEffect);
  EXPECT_EQ(unloaded.front(), "bgm_fieldmap_01.mp3");  // from id 0, music included
  EXPECT_EQ(unloaded.back(), "se_skill_mez.mp3");
  // The 8 extra files are ids 1 to 8, as 0 and 9 have none. Events are counted, not distinct
  // names, so ids 6 and 7 count twice for the file they share.
  EXPECT_EQ(unloaded.size(), 8u + 21u + 42u);
  EXPECT_TRUE(log.contains("unLoadSoundEffect end"));

  sound_->playSound(8);
  sound_->playSound(17, true);
  sound_->stopSoundAll();
  EXPECT_EQ(audio()->currentMusic(), "");
  EXPECT_TRUE(audio()->playingEffects().empty());
}

}  // namespace
