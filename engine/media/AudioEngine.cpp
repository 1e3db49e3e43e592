/*
 * Keeps the state of one music channel and a table of looping effects, and writes a bounded
 * history of the calls made. Calls that change something update the state and pass an event to
 * record(); volume events carry the value as stored, after clamping. playEffect hands out ids that
 * stop, pause and resume look up in the table, and an id not found there changes no state but is
 * still recorded. Nothing is locked, so calls from several threads must not overlap.
 */
#include "engine/media/AudioEngine.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {
namespace {

float clampVolume(float volume) { return std::clamp(volume, 0.0f, 1.0f); }

}  // namespace

AudioEngine* AudioEngine::getInstance() {
  // Never deleted, so the pointer stays good for objects destroyed at exit.
  static AudioEngine* engine = new AudioEngine();
  return engine;
}

void AudioEngine::record(AudioEvent event) {
  // Dropping before adding keeps the history at 4096 entries at most.
  if (history_.size() >= kHistoryLimit) history_.pop_front();
  history_.push_back(std::move(event));
}

// --- Music ---

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  if (file.empty()) {
    logWarning("AudioEngine: no music file given");
    return;
  }
  music_ = file;
  musicLoop_ = loop;
  // A track started while the last one was paused would otherwise count as paused.
  musicPaused_ = false;
  record({AudioAction::PlayMusic, file, 0, loop, musicVolume_});
}

void AudioEngine::stopBackgroundMusic(bool /*releaseData*/) {
  // Recorded before music_ is cleared, so that the event still names the track.
  record({AudioAction::StopMusic, music_});
  music_.clear();
  musicLoop_ = false;
  musicPaused_ = false;
}

void AudioEngine::pauseBackgroundMusic() {
  if (!music_.empty()) musicPaused_ = true;
  record({AudioAction::PauseMusic, music_});
}

void AudioEngine::resumeBackgroundMusic() {
  musicPaused_ = false;
  record({AudioAction::ResumeMusic, music_});
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
  musicVolume_ = clampVolume(volume);
  record({AudioAction::SetMusicVolume, music_, 0, false, musicVolume_});
}

// --- Effects ---

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
  if (file.empty()) {
    logWarning("AudioEngine: no effect file given");
    return 0;
  }
  const unsigned id = nextEffectId_++;
  if (nextEffectId_ == 0) nextEffectId_ = 1;  // 0 means failure
  // Only loops enter the table. A one-shot effect uses up an id all the same, and a later
  // stopEffect with that id records an empty file name.
  if (loop) effects_[id] = {file, loop, false, pitch, pan, gain};
  record({AudioAction::PlayEffect, file, id, loop, gain});
  return id;
}

void AudioEngine::stopEffect(unsigned id) {
  auto it = effects_.find(id);
  // The file name is read from the entry, so the event must be made before the erase.
  record({AudioAction::StopEffect, it == effects_.end() ? std::string() : it->second.file, id});
  if (it != effects_.end()) effects_.erase(it);
}

void AudioEngine::pauseEffect(unsigned id) {
  auto it = effects_.find(id);
  if (it != effects_.end()) it->second.paused = true;
  record({AudioAction::PauseEffect, it == effects_.end() ? std::string() : it->second.file, id});
}

void AudioEngine::resumeEffect(unsigned id) {
  auto it = effects_.find(id);
  if (it != effects_.end()) it->second.paused = false;
  record({AudioAction::ResumeEffect, it == effects_.end() ? std::string() : it->second.file, id});
}

void AudioEngine::setAllEffectsPaused(bool paused) {
  // Overwrites each effect's own flag: one paused by pauseEffect runs again after
  // resumeAllEffects.
  for (auto& entry : effects_) entry.second.paused = paused;
}

void AudioEngine::pauseAllEffects() {
  setAllEffectsPaused(true);
  record({AudioAction::PauseAllEffects, {}});
}

void AudioEngine::resumeAllEffects() {
  setAllEffectsPaused(false);
  record({AudioAction::ResumeAllEffects, {}});
}

void AudioEngine::stopAllEffects() {
  effects_.clear();
  record({AudioAction::StopAllEffects, {}});
}

void AudioEngine::preloadEffect(const std::string& file) {
  // A name is held once, so one unloadEffect undoes any number of preloads.
  if (!isEffectPreloaded(file)) preloaded_.push_back(file);
  record({AudioAction::PreloadEffect, file});
}

void AudioEngine::unloadEffect(const std::string& file) {
  preloaded_.erase(std::remove(preloaded_.begin(), preloaded_.end(), file), preloaded_.end());
  record({AudioAction::UnloadEffect, file});
}

void AudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = clampVolume(volume);
  record({AudioAction::SetEffectsVolume, {}, 0, false, effectsVolume_});
}

bool AudioEngine::isEffectPlaying(unsigned id) const {
  auto it = effects_.find(id);
  return it != effects_.end() && !it->second.paused;
}

bool AudioEngine::isEffectPreloaded(const std::string& file) const {
  return std::find(preloaded_.begin(), preloaded_.end(), file) != preloaded_.end();
}

// --- Records ---

std::vector<AudioEvent> AudioEngine::eventsOf(AudioAction action) const {
  std::vector<AudioEvent> events;
  for (const AudioEvent& event : history_) {
    if (event.action == action) events.push_back(event);
  }
  return events;
}

// Assigns over the object in place, so pointers from getInstance stay valid.
void AudioEngine::resetForTesting() { *this = AudioEngine(); }

}  // namespace engine
