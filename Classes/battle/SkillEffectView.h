#pragma once
// What an effect shows: up to three skeletal animations of one effect description
// (a row of the skill-effect table, or the turn effect's own), made only for the
// slots in use whose ".json" and ".atlas" files both exist, placed together on the
// fighter layer in front of or behind, moved, turned and played together.
#include <string>

#include "battle/TimedMove.h"
#include "core/SkillEffectData.h"
#include "engine/base/RefPtr.h"
#include "engine/skeleton/SkeletonAnimation.h"

class SkillEffectView {
 public:
  static constexpr float kScale = 0.4f;

  struct Description {
    std::string name;
    int use[kSkillEffectAnimations] = {};
    bool front[kSkillEffectAnimations] = {};

    static Description of(const skillEffectData& row);
  };

  // `frontZ` and `backZ` are the depths of the animations in front and behind; a
  // mirrored effect (of a fighter on the right) faces left.
  SkillEffectView(const Description& description, engine::Node* layer, int frontZ, int backZ,
                  bool mirrored);
  virtual ~SkillEffectView();
  SkillEffectView(const SkillEffectView&) = delete;
  SkillEffectView& operator=(const SkillEffectView&) = delete;

  // Plays "animation1" to "animation3" on their slots from the start.
  void play(bool loop, float rotation);
  // Clears the animations and hides them.
  void end();
  void setPosition(engine::Vec2 at);
  // Flies every animation along the move with its easing.
  void move(const TimedMove& flight);
  bool isMoving() const;
  // Front animations to `zOrder` + 1, the others to `zOrder` - 1.
  void setZOrder(int zOrder);

  bool isShowing() const { return showing_; }
  // Null for a slot not made.
  engine::SkeletonAnimation* getAnimation(int slot) const;
  // Both files of an effect named `name` are packaged.
  static bool filesExist(const std::string& name);

 protected:
  // Plays one slot's animation (loop asked per slot).
  void playSlot(int slot, bool loop, float rotation);

 private:
  Description description_;
  engine::RefPtr<engine::SkeletonAnimation> animations_[kSkillEffectAnimations];
  bool showing_ = false;
};
