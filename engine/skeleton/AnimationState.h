#pragma once
// Which animations of a skeleton play, on numbered tracks: each track plays one
// animation, once or looping, from its start; a new animation on a busy track
// cross-fades from the old one for the mix time set for that pair (or the default
// mix). Time moves by update(dt) times the state's own time scale. Listeners hear
// of key-frame events, of each completed pass and of an animation's end (replaced
// or cleared). A listener may start or clear animations.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

class AnimationState {
 public:
  using TrackListener = std::function<void(int track, const std::string& animation)>;
  using EventListener =
      std::function<void(int track, const std::string& animation, const std::string& event)>;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data);

  // False (the track unchanged, one log line) for a name the skeleton lacks.
  bool setAnimation(int track, const std::string& name, bool loop);
  void clearTrack(int track);
  void clearTracks();

  // The name on the track; empty when nothing plays there.
  std::string getCurrent(int track) const;
  bool isLooping(int track) const;
  // Seconds since the track's animation started (its own time, scaled).
  float getTrackTime(int track) const;
  // True once the animation has played through at least once; a track with nothing
  // on it counts as complete.
  bool isComplete(int track) const;
  // The animation the track is still fading from, and the fade's length; empty and
  // 0 once the fade is over or without one.
  std::string getMixingFrom(int track) const;
  float getMixDuration(int track) const;

  void setMix(const std::string& from, const std::string& to, float seconds);
  void setDefaultMix(float seconds) { defaultMix_ = seconds; }
  float getMix(const std::string& from, const std::string& to) const;

  void setTimeScale(float scale) { timeScale_ = scale; }
  float getTimeScale() const { return timeScale_; }

  void update(float dt);

  void setEventListener(EventListener listener) { onEvent_ = std::move(listener); }
  void setCompleteListener(TrackListener listener) { onComplete_ = std::move(listener); }
  void setEndListener(TrackListener listener) { onEnd_ = std::move(listener); }

 private:
  struct Entry {
    std::string name;
    const SkeletonData::Animation* animation = nullptr;
    bool loop = false;
    float time = 0.0f;
    std::string mixingFrom;
    float mixDuration = 0.0f;
    unsigned serial = 0;  // tells an entry from the one that replaced it
  };

  void endEntry(int track, const std::string& name);
  // Advances one track; stops early when a listener replaced or cleared it.
  void advance(int track, float dt);
  bool stillPlaying(int track, unsigned serial) const;

  std::shared_ptr<const SkeletonData> data_;
  std::map<int, Entry> tracks_;
  std::map<std::pair<std::string, std::string>, float> mixes_;
  float defaultMix_ = 0.0f;
  float timeScale_ = 1.0f;
  unsigned nextSerial_ = 0;
  EventListener onEvent_;
  TrackListener onComplete_;
  TrackListener onEnd_;
};

}  // namespace engine
