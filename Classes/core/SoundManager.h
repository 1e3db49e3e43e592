#pragma once
// Music and sound effects by sound id, obeying the two sound settings. A node so
// that delayed sounds run as actions on the running scene: every scene moves it
// onto itself with addTo() when it enters the stage.
#include "engine/scene/Node.h"

class SoundManager : public engine::Node {
 public:
  static constexpr int kSoundCount = 143;
  static constexpr int kLastMusicId = 8;
  // Entry id is the file of sound id; empty for none.
  static const char* const soundFileNameList[kSoundCount];

  static SoundManager* getInstance();

  // Ids 1 to 8 are music (looping, volume 0.5, when "SoundBGM" is 1); 9 and above
  // effects (once, volume 1.0, when "SoundEFFECT" is 1). Ids without a file or
  // outside the table are ignored.
  void playSound(int id);
  // Music loops only with `loop`; an effect with `loop` loops and its handle is
  // kept as the game state's loopEffectId.
  void playSound(int id, bool loop);
  void stopSoundLoopEffect();
  // Plays `id` after `seconds`, while this node is on the running scene.
  void playSoundDelay(int id, float seconds);
  void stopSoundDelay();
  void addTo(engine::Node* layer);

  void preLoadSoundEffect();
  void unLoadSoundEffect();
  void stopSoundBGM();
  void stopSoundEffect();
  void stopSoundAll();
  // While the app or a video covers the game: the music and the effects pause, each
  // only when its setting is on, and resume the same way.
  void pauseSound();
  void resumeSound();

 private:
  SoundManager() = default;
  static const char* fileOf(int id);
};
