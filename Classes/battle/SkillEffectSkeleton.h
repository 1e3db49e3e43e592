#pragma once
// One visual effect of a skill or a buff: up to three animations of one row of the
// skill-effect table, played once or looped at a place on the field. The battle's
// logic keeps its state (visible, looping, its length) so that a skill knows when
// everything it started has ended; the presentation shows it.
#include <cstddef>
#include <functional>
#include <memory>

#include "battle/BattleClock.h"
#include "battle/TimedMove.h"
#include "core/SkillEffectData.h"
#include "engine/base/Types.h"

class Actor;
class BattleContext;
class SkillObject;

class SkillEffectSkeleton {
 public:
  // Effects that follow their fighter in depth.
  static bool isBuffEffect(int effectId);

  // Null when the effect id has no row. `ownerSkill` (may be null) is told when the
  // effect ends.
  static std::unique_ptr<SkillEffectSkeleton> create(BattleContext& context,
                                                     SkillObject* ownerSkill, const Actor& fighter,
                                                     int effectId);
  // The same with the row already found (a skill makes dozens of one effect).
  static std::unique_ptr<SkillEffectSkeleton> create(BattleContext& context,
                                                     SkillObject* ownerSkill, const Actor& fighter,
                                                     const skillEffectData& row);
  // The effect's row; null when the effect id has none.
  static const skillEffectData* findRow(int effectId);
  ~SkillEffectSkeleton();
  // Skills make effects by the dozen for every battle: their memory is kept for the
  // next ones instead of going back to the heap (the battle runs on one thread).
  static void* operator new(std::size_t size);
  static void operator delete(void* memory, std::size_t size);
  SkillEffectSkeleton(const SkillEffectSkeleton&) = delete;
  SkillEffectSkeleton& operator=(const SkillEffectSkeleton&) = delete;

  // Shows the effect; unless it loops it ends by itself after its longest animation.
  void playEffect(bool loop, float rotation);
  // Hides it, tells the owner skill, then plays the follow-up effect.
  void playEffectEnd();

  bool isVisible() const { return visible_; }
  bool isLooping() const { return looping_; }
  int getEffectId() const { return row_.effect_id; }
  const skillEffectData& getRow() const { return row_; }
  const Actor& getFighter() const { return fighter_; }
  // Mid-flight, where the flight has got to by now.
  engine::Vec2 getPosition() const;
  // Stands at `position` (a flight ends).
  void setPosition(engine::Vec2 position);
  // Flies from where it stands to `to` in `seconds` with the easing; then `arrived`
  // runs. The flight ends early when the effect ends.
  void moveTo(engine::Vec2 to, float seconds, TimedMove::Easing easing, float rate,
              std::function<void()> arrived);
  // The animations' depth: `zOrder` + 1 for those in front, - 1 for the others.
  void setEffectZOrderChange(int zOrder);
  float getRotation() const { return rotation_; }
  // How many buffs share a buff effect, from -1 (none).
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 private:
  SkillEffectSkeleton(BattleContext& context, SkillObject* ownerSkill, const Actor& fighter,
                      const skillEffectData& row);
  void playEffectAfterTick();

  BattleContext& context_;
  SkillObject* ownerSkill_;
  const Actor& fighter_;
  const skillEffectData& row_;
  std::unique_ptr<SkillEffectSkeleton> followUp_;
  engine::Vec2 position_;
  TimedMove flight_;
  BattleClock::TimerId flightTimer_ = BattleClock::kNoTimer;
  std::function<void()> arrived_;  // what the flight runs when it arrives
  float rotation_ = 0.0f;
  float length_ = 0.0f;  // the longest of its present animations
  double startedAt_ = 0.0;
  bool visible_ = false;
  bool looping_ = false;
  int tag_ = -1;
  BattleClock::TimerId tick_ = BattleClock::kNoTimer;
};
