/*
 * Drives the audio engine through its music and effect calls, then checks both its present state
 * and the history it writes of those calls. The tests share one engine instance, so the exact ids
 * and event lists expected here count on a fresh state at the start of each test.
 */
#include "EngineTestFixture.h"
#include "engine/media/AudioEngine.h"

namespace enginetest {
namespace {

using engine::AudioAction;
using engine::AudioEngine;

class AudioEngineTest : public EngineTest {
 protected:
  AudioEngine* audio = AudioEngine::getInstance();
};

TEST_F(AudioEngineTest, MusicChannelKeepsStateAndRecordsEveryCall) {
  audio->playBackgroundMusic("bgm_title.mp3", true);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  EXPECT_TRUE(audio->isBackgroundMusicLooping());
  EXPECT_EQ(audio->currentMusic(), "bgm_title.mp3");

  audio->pauseBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  EXPECT_TRUE(audio->isBackgroundMusicPaused());
  audio->resumeBackgroundMusic();
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());

  audio->setBackgroundMusicVolume(1.7f);
  EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f) << "held within 0 to 1";
  audio->playBackgroundMusic("bgm_battle.mp3");
  EXPECT_EQ(audio->currentMusic(), "bgm_battle.mp3");
  // Stopping also drops the current file name, whereas pausing above keeps the music resumable.
  audio->stopBackgroundMusic(true);
  EXPECT_EQ(audio->currentMusic(), "");
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());

  audio->playBackgroundMusic("");  // refused
  std::vector<AudioAction> actions;
  for (const auto& event : audio->history()) actions.push_back(event.action);
  // Six events for seven calls that could leave one: the refused play adds nothing. The volume
  // event is there even though its value was cut down to 1.
  EXPECT_EQ(actions,
            (std::vector<AudioAction>{AudioAction::PlayMusic, AudioAction::PauseMusic,
                                      AudioAction::ResumeMusic, AudioAction::SetMusicVolume,
                                      AudioAction::PlayMusic, AudioAction::StopMusic}));
  EXPECT_EQ(audio->eventsOf(AudioAction::PlayMusic)[1].file, "bgm_battle.mp3");
}

TEST_F(AudioEngineTest, EffectsGetIdsAndOnlyLoopsKeepPlaying) {
  const unsigned shot = audio->playEffect("se_hit.ogg");
  const unsigned loop = audio->playEffect("se_rain.ogg", true, 1.0f, 0.0f, 0.5f);
  EXPECT_EQ(shot, 1u);
  EXPECT_EQ(loop, 2u);
  // 0 is the answer for a refused effect, so it never clashes with real ids, which start at 1.
  EXPECT_EQ(audio->playEffect(""), 0u);
  EXPECT_FALSE(audio->isEffectPlaying(shot)) << "a one-shot ends at once";
  EXPECT_TRUE(audio->isEffectPlaying(loop));
  EXPECT_FLOAT_EQ(audio->playingEffects().at(loop).gain, 0.5f);

  audio->pauseAllEffects();
  EXPECT_FALSE(audio->isEffectPlaying(loop));
  // A paused loop stays in the list of playing effects with its flag set, although isEffectPlaying
  // says no. Only stopping takes it out.
  EXPECT_TRUE(audio->playingEffects().at(loop).paused);
  audio->resumeAllEffects();
  EXPECT_TRUE(audio->isEffectPlaying(loop));
  audio->stopEffect(loop);
  // Empty also shows that the one-shot, which was never stopped, is not kept in the list.
  EXPECT_TRUE(audio->playingEffects().empty());

  audio->preloadEffect("se_hit.ogg");
  EXPECT_TRUE(audio->isEffectPreloaded("se_hit.ogg"));
  audio->unloadEffect("se_hit.ogg");
  EXPECT_FALSE(audio->isEffectPreloaded("se_hit.ogg"));
  audio->setEffectsVolume(-1.0f);
  EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);

  // Three calls were made but two are recorded; the one that returned 0 left no event.
  ASSERT_EQ(audio->eventsOf(AudioAction::PlayEffect).size(), 2u);
  // The stop was asked by id, yet its event carries the file name the id was played with.
  EXPECT_EQ(audio->eventsOf(AudioAction::StopEffect)[0].file, "se_rain.ogg");
  audio->clearHistory();
  EXPECT_TRUE(audio->history().empty());

  for (size_t i = 0; i < AudioEngine::kHistoryLimit + 10; ++i) audio->playEffect("se.ogg");
  EXPECT_EQ(audio->history().size(), AudioEngine::kHistoryLimit) << "the oldest are dropped";

  // The loop above has moved the ids far past 1, so getting 1 again shows that the counter was
  // reset too.
  audio->resetForTesting();
  EXPECT_EQ(audio->playEffect("se.ogg"), 1u) << "ids start again after a reset";
}

}  // namespace
}  // namespace enginetest
