#pragma once
// The presentation of the shown battle: a FighterView for every fighter, a
// SkillEffectView for every effect that played, and the scene's camera and HUD for
// the rest. Lengths, bones and sizes come from the skeletons; for art that is
// missing they are the headless runner's nominal answers (the base's), so a battle
// shown without its art takes exactly the course of the same battle run headless.
#include <map>
#include <memory>

#include "battle/NullBattlePresentation.h"
#include "battle/DefenceTowerView.h"
#include "battle/FighterView.h"
#include "battle/SkillEffectView.h"
#include "engine/base/RefPtr.h"

class BattleContext;
class Scene_Game;

class SceneBattlePresentation : public NullBattlePresentation {
 public:
  SceneBattlePresentation(Scene_Game& scene, const BattleLayers& layers, bool raid);
  ~SceneBattlePresentation() override;
  // The battle whose cosmetic draws the highlights use.
  void attach(BattleContext* context) { context_ = context; }

  FighterView* getFighterView(const Actor& actor) const;
  DefenceTowerView* getTowerView() const { return tower_.get(); }
  // Null until the effect first played.
  SkillEffectView* getEffectView(const SkillEffectSkeleton& effect) const;

  float animationLength(const Actor& actor, FighterAnimation animation) const override;
  float effectAnimationLength(const skillEffectData& row, int slot) const override;
  engine::Vec2 boneOffset(const Actor& actor, std::string_view bone) const override;
  engine::Size skeletonSize(const Actor& actor) const override;

  void fighterAdded(const Actor& actor) override;
  void fighterRemoved(const Actor& actor) override;
  void animationPlayed(const Actor& actor, FighterAnimation animation, bool loop,
                       float timeScale) override;
  void fighterMoved(const Actor& actor, engine::Vec2 to, float seconds, bool eased) override;
  void fighterDied(const Actor& actor, bool silent) override;
  void fighterRevived(const Actor& actor) override;
  void uiPositionChange(const Actor& actor, int zOrder) override;
  void hpGaugeChanged(const Actor& actor, int percent) override;
  void playDamageAnimation(const Actor& actor, const ChangeHpInfo& info) override;
  void playHealAnimation(const Actor& actor, int amount) override;
  void playHighlight(const Actor& actor) override;
  void skillGaugeChanged(const Actor& actor) override;
  void showBackGaugeBarEffect(const Actor& actor, bool on) override;
  void showSelectMark(const Actor& actor, bool on) override;
  void showTargetMark(const Actor& actor, int mark) override;
  void buffIconsChanged(const Actor& actor) override;
  void playBuffText(const Actor& actor, const std::string& text) override;

  void effectPlayed(const SkillEffectSkeleton& effect) override;
  void effectEnded(const SkillEffectSkeleton& effect) override;
  void effectMoved(const SkillEffectSkeleton& effect, const TimedMove& flight) override;
  void effectZOrderChanged(const SkillEffectSkeleton& effect, int zOrder) override;
  void effectRemoved(const SkillEffectSkeleton& effect) override;

  void shake(float seconds, float strength) override;
  void backGroundBlackEffect(float fadeOut, float hold, float fadeIn) override;
  void playFocusLine(int roll) override;
  void skillSFX(const Actor* actor) override;
  void playSound(int soundId) override;
  void regLeaderSkill(int skillId, bool friendLeader) override;
  void regActiveSkill(int skill1, int skill2) override;
  void showActiveSkill(const Actor& actor, const ActiveSkillOffer& skill1,
                       const ActiveSkillOffer& skill2) override;
  void turnOrderChanged(const std::vector<MonsterOrderSort>& order) override;

 private:
  // The fighter's skeleton or the tower's; null for neither.
  const engine::SkeletonAnimation* skeletonOf(const Actor& actor) const;
  SkillEffectView& viewOf(const SkillEffectSkeleton& effect);
  // Buff effects follow their fighter; a glow that follows a bone is placed anew.
  void followFighter(const Actor& actor, int zOrder);

  Scene_Game& scene_;
  BattleLayers layers_;
  bool raid_;
  BattleContext* context_ = nullptr;
  std::map<const Actor*, engine::RefPtr<FighterView>> fighters_;
  engine::RefPtr<DefenceTowerView> tower_;
  std::map<const SkillEffectSkeleton*, std::unique_ptr<SkillEffectView>> effects_;
};
