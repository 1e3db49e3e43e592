#pragma once
// The audio engine with its null backend: one music channel and sound effects.
// Nothing is heard; every call is recorded (a history of events, capped at
// kHistoryLimit with the oldest dropped) and the current state kept, for tests and
// the host to read. The sound files are not needed. The length of an effect is not
// known without its file, so an effect that does not loop counts as finished at once:
// it is in the history but not among the playing effects.
#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace engine {

enum class AudioAction {
  PlayMusic,
  StopMusic,
  PauseMusic,
  ResumeMusic,
  SetMusicVolume,
  PlayEffect,
  StopEffect,
  PauseEffect,
  ResumeEffect,
  PauseAllEffects,
  ResumeAllEffects,
  StopAllEffects,
  PreloadEffect,
  UnloadEffect,
  SetEffectsVolume,
};

struct AudioEvent {
  AudioAction action;
  std::string file;
  unsigned effectId = 0;
  bool loop = false;
  // The volume set, or the gain of a played effect.
  float volume = 0.0f;
};

struct PlayingEffect {
  std::string file;
  bool loop = false;
  bool paused = false;
  float pitch = 1.0f;
  float pan = 0.0f;
  float gain = 1.0f;
};

class AudioEngine {
 public:
  static constexpr size_t kHistoryLimit = 4096;

  static AudioEngine* getInstance();

  // --- Music ---
  // An empty file name is refused (logged) and changes nothing.
  void playBackgroundMusic(const std::string& file, bool loop = false);
  void stopBackgroundMusic(bool releaseData = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  // Playing and not paused.
  bool isBackgroundMusicPlaying() const { return !music_.empty() && !musicPaused_; }
  bool isBackgroundMusicPaused() const { return !music_.empty() && musicPaused_; }
  bool isBackgroundMusicLooping() const { return musicLoop_; }
  // The music file playing or paused, empty when none.
  const std::string& currentMusic() const { return music_; }
  // Volumes are held within 0 to 1.
  void setBackgroundMusicVolume(float volume);
  float getBackgroundMusicVolume() const { return musicVolume_; }

  // --- Effects ---
  // The effect's id (from 1 on), 0 when refused (an empty file name).
  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                      float pan = 0.0f, float gain = 1.0f);
  void stopEffect(unsigned id);
  void pauseEffect(unsigned id);
  void resumeEffect(unsigned id);
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();
  void preloadEffect(const std::string& file);
  void unloadEffect(const std::string& file);
  void setEffectsVolume(float volume);
  float getEffectsVolume() const { return effectsVolume_; }

  // The looping effects now playing or paused, by id.
  const std::map<unsigned, PlayingEffect>& playingEffects() const { return effects_; }
  bool isEffectPlaying(unsigned id) const;
  bool isEffectPreloaded(const std::string& file) const;

  // --- Records ---
  const std::deque<AudioEvent>& history() const { return history_; }
  // The history's events of one kind, oldest first.
  std::vector<AudioEvent> eventsOf(AudioAction action) const;
  void clearHistory() { history_.clear(); }
  // Silence, full volumes, ids from 1 again, empty history.
  void resetForTesting();

 private:
  AudioEngine() = default;
  void record(AudioEvent event);
  void setAllEffectsPaused(bool paused);

  std::string music_;
  bool musicLoop_ = false;
  bool musicPaused_ = false;
  float musicVolume_ = 1.0f;
  std::map<unsigned, PlayingEffect> effects_;
  std::vector<std::string> preloaded_;
  float effectsVolume_ = 1.0f;
  unsigned nextEffectId_ = 1;
  std::deque<AudioEvent> history_;
};

}  // namespace engine
