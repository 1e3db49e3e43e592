#pragma once
// What a battle shows and the few things its logic must ask of what it shows: the
// length of an animation, the offset of a bone, the size of a skeleton. The battle
// scene implements it with skeletons and nodes; the headless runner uses
// NullBattlePresentation, which shows nothing and answers from nominal lengths.
// The logic keeps the state (which animation plays since when, which effect is
// visible) and only reports it here, so both take the same course.
#include <string>
#include <string_view>
#include <vector>

#include "battle/ChangeHpInfo.h"
#include "battle/FighterAnimation.h"
#include "battle/MonsterOrderSort.h"
#include "battle/TimedMove.h"
#include "engine/base/Types.h"

class Actor;
class SkillEffectSkeleton;
struct skillEffectData;

class BattlePresentation {
 public:
  // One active skill offered to the player at a fighter's turn.
  struct ActiveSkillOffer {
    int skillId = 0;
    float readiness = 0.0f;  // percent
    int turnsLeft = -1;
  };

  virtual ~BattlePresentation() = default;

  // --- asked by the logic ------------------------------------------------------------
  // Seconds of a fighter's skeleton animation.
  virtual float animationLength(const Actor& actor, FighterAnimation animation) const = 0;
  // Seconds of animation `slot` (0 to 2) of an effect; 0 when the slot has none.
  virtual float effectAnimationLength(const skillEffectData& row, int slot) const = 0;
  // A bone's offset from the fighter's position, unmirrored.
  virtual engine::Vec2 boneOffset(const Actor& actor, std::string_view bone) const = 0;
  // The bounding box size of the fighter's skeleton.
  virtual engine::Size skeletonSize(const Actor& actor) const = 0;

  // --- fighters ---------------------------------------------------------------------------
  // False when nothing is drawn: the battle then skips what only shows (the idle
  // cycle, the depth order and state texts refreshed every tick of the turn loop).
  virtual bool showsFighters() const { return true; }
  virtual void fighterAdded(const Actor&) {}
  virtual void fighterRemoved(const Actor&) {}
  // By id: fighterAnimationName gives the skeleton's name.
  virtual void animationPlayed(const Actor&, FighterAnimation, bool /*loop*/, float /*timeScale*/) {
  }
  virtual void fighterMoved(const Actor&, engine::Vec2 /*to*/, float /*seconds*/, bool /*eased*/) {}
  virtual void fighterDied(const Actor&, bool /*silent*/) {}
  virtual void fighterRevived(const Actor&) {}
  // Every tick of the turn loop, with the fighter's depth (when it shows fighters).
  virtual void uiPositionChange(const Actor&, int /*zOrder*/) {}
  virtual void hpGaugeChanged(const Actor&, int /*percent*/) {}
  virtual void playDamageAnimation(const Actor&, const ChangeHpInfo&) {}
  virtual void playHealAnimation(const Actor&, int /*amount*/) {}
  virtual void playHighlight(const Actor&) {}
  virtual void skillGaugeChanged(const Actor&) {}
  virtual void showBackGaugeBarEffect(const Actor&, bool /*on*/) {}
  virtual void showSelectMark(const Actor&, bool /*on*/) {}
  // 0 none, 1 "normal", 2 "weak", 3 "strong".
  virtual void showTargetMark(const Actor&, int /*mark*/) {}
  virtual void buffIconsChanged(const Actor&) {}
  virtual void playBuffText(const Actor&, const std::string& /*text*/) {}

  // --- effects ------------------------------------------------------------------------------
  virtual void effectPlayed(const SkillEffectSkeleton&) {}
  virtual void effectEnded(const SkillEffectSkeleton&) {}
  // A flying effect (a projectile, a wave) starts its move.
  virtual void effectMoved(const SkillEffectSkeleton&, const TimedMove&) {}
  // The effect's animations go to depth `zOrder` (+1 in front, -1 behind).
  virtual void effectZOrderChanged(const SkillEffectSkeleton&, int /*zOrder*/) {}
  // The effect is destroyed.
  virtual void effectRemoved(const SkillEffectSkeleton&) {}

  // --- the scene ----------------------------------------------------------------------------
  virtual void shake(float /*seconds*/, float /*strength*/) {}
  // The background darkens: fades out, holds, fades back in (seconds).
  virtual void backGroundBlackEffect(float /*fadeOut*/, float /*hold*/, float /*fadeIn*/) {}
  // `roll` (0 to 99, of the cosmetic generator) picks the kind of focus line.
  virtual void playFocusLine(int /*roll*/) {}
  // Zooms on a fighter; null zooms back out.
  virtual void skillSFX(const Actor*) {}
  virtual void playSound(int /*soundId*/) {}
  virtual void regLeaderSkill(int /*skillId*/, bool /*friendLeader*/) {}
  virtual void regActiveSkill(int /*skill1*/, int /*skill2*/) {}
  // The player's turn: the two active skills to choose from.
  virtual void showActiveSkill(const Actor&, const ActiveSkillOffer& /*skill1*/,
                               const ActiveSkillOffer& /*skill2*/) {}
  virtual void turnOrderChanged(const std::vector<MonsterOrderSort>&) {}
};
