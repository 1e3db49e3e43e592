/*
 * Keeps one entry per track and moves its time forward, telling listeners what each step passed
 * over. setAnimation puts a fresh entry on a track, and update takes the tracks through advance,
 * which reports events and completed passes. Listeners run in the middle of this work and may
 * change the tracks, so state is changed before they are called and the entry's serial is checked
 * after an event. The fade has no clock of its own: it is read from the entry's time.
 */
#include "engine/skeleton/AnimationState.h"

#include <cmath>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

bool AnimationState::setAnimation(int track, const std::string& name, bool loop) {
  const SkeletonData::Animation* animation = data_->findAnimation(name);
  if (!animation) {
    logWarning("skeleton: no animation \"%s\"", name.c_str());
    return false;
  }
  std::string previous;
  auto found = tracks_.find(track);
  if (found != tracks_.end()) previous = found->second.name;

  Entry entry;
  entry.name = name;
  entry.animation = animation;
  entry.loop = loop;
  // A new number even when the same animation restarts, so stillPlaying can tell the restart from
  // the entry it replaced, which a comparison of names could not.
  entry.serial = ++nextSerial_;
  if (!previous.empty()) {
    entry.mixingFrom = previous;
    entry.mixDuration = getMix(previous, name);
    if (entry.mixDuration <= 0.0f) entry.mixingFrom.clear();
  }
  // Stored before the end listener runs: getCurrent then gives the new name, and an animation
  // started by the listener is not overwritten here.
  tracks_[track] = entry;
  if (!previous.empty()) endEntry(track, previous);
  return true;
}

void AnimationState::clearTrack(int track) {
  auto found = tracks_.find(track);
  if (found == tracks_.end()) return;
  // Copied first, because the erase destroys the string that the end listener still has to
  // receive.
  const std::string name = found->second.name;
  tracks_.erase(found);
  endEntry(track, name);
}

// Looks up the first track afresh each round, since the end listener may change the map in
// between.
void AnimationState::clearTracks() {
  while (!tracks_.empty()) clearTrack(tracks_.begin()->first);
}

void AnimationState::endEntry(int track, const std::string& name) {
  if (onEnd_) onEnd_(track, name);
}

std::string AnimationState::getCurrent(int track) const {
  auto found = tracks_.find(track);
  return found == tracks_.end() ? std::string() : found->second.name;
}

bool AnimationState::isLooping(int track) const {
  auto found = tracks_.find(track);
  return found != tracks_.end() && found->second.loop;
}

float AnimationState::getTrackTime(int track) const {
  auto found = tracks_.find(track);
  return found == tracks_.end() ? 0.0f : found->second.time;
}

bool AnimationState::isComplete(int track) const {
  auto found = tracks_.find(track);
  if (found == tracks_.end()) return true;
  return found->second.time >= found->second.animation->duration;
}

std::string AnimationState::getMixingFrom(int track) const {
  auto found = tracks_.find(track);
  // With a mix of 0.2 s, the old name is given at 0.15 s and no longer at 0.2 s.
  if (found == tracks_.end() || found->second.time >= found->second.mixDuration) return {};
  return found->second.mixingFrom;
}

float AnimationState::getMixDuration(int track) const {
  return getMixingFrom(track).empty() ? 0.0f : tracks_.at(track).mixDuration;
}

void AnimationState::setMix(const std::string& from, const std::string& to, float seconds) {
  mixes_[{from, to}] = seconds;
}

// The pair is ordered: a mix set from one animation to another does not apply to the way back.
float AnimationState::getMix(const std::string& from, const std::string& to) const {
  auto found = mixes_.find({from, to});
  return found == mixes_.end() ? defaultMix_ : found->second;
}

bool AnimationState::stillPlaying(int track, unsigned serial) const {
  auto found = tracks_.find(track);
  return found != tracks_.end() && found->second.serial == serial;
}

void AnimationState::update(float dt) {
  const float scaled = dt * timeScale_;
  if (scaled <= 0.0f) return;
  // The numbers are copied because listeners may add or erase tracks during the walk. A track
  // cleared meanwhile is skipped, and one added under a new number waits for the next update.
  std::vector<int> tracks;
  for (const auto& entry : tracks_) tracks.push_back(entry.first);
  for (int track : tracks) {
    if (tracks_.count(track)) advance(track, scaled);
  }
}

void AnimationState::advance(int track, float dt) {
  Entry& entry = tracks_.at(track);
  const unsigned serial = entry.serial;
  // Copied because a listener that replaces the animation overwrites this entry in place, and one
  // that clears the track destroys it.
  const std::string name = entry.name;
  const SkeletonData::Animation& animation = *entry.animation;
  const float before = entry.time;
  const float after = before + dt;
  entry.time = after;
  const float duration = animation.duration;

  if (!entry.loop || duration <= 0.0f) {
    for (const SkeletonData::Event& event : animation.events) {
      // The window leaves out `before` and includes `after`, so an event exactly at the end of one
      // step is not repeated by the next.
      if (event.time > before && event.time <= after && onEvent_) {
        onEvent_(track, name, event.name);
        if (!stillPlaying(track, serial)) return;
      }
    }
    // A single pass, or a loop of no length, completes once.
    if (before < duration || (before == 0.0f && duration <= 0.0f)) {
      // Time keeps growing past the end, so only the step that crosses it reports: with a duration
      // of 1, going from 0.9 to 1.1 completes, and going on from 1.1 does not.
      if (after >= duration && onComplete_) onComplete_(track, name);
    }
    return;
  }
  // A loop: every pass crossed fires its events, then its completion.
  const long firstPass = static_cast<long>(std::floor(before / duration));
  // With a duration of 1, a step from 0.9 to 2.2 covers passes 0 to 2: an event at 0.5 fires once,
  // at 1.5, and passes 0 and 1 complete.
  const long lastPass = static_cast<long>(std::floor(after / duration));
  for (long pass = firstPass; pass <= lastPass; ++pass) {
    const float passStart = static_cast<float>(pass) * duration;
    for (const SkeletonData::Event& event : animation.events) {
      const float at = passStart + event.time;
      if (at > before && at <= after && onEvent_) {
        onEvent_(track, name, event.name);
        if (!stillPlaying(track, serial)) return;
      }
    }
    if (pass < lastPass && onComplete_) {
      onComplete_(track, name);
      if (!stillPlaying(track, serial)) return;
    }
  }
}

}  // namespace engine
