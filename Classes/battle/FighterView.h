#pragma once
// What a fighter shows besides its logic: its skeleton with the shadow, on the field
// layer; the HP frame with HP and skill gauges, attribute icon, level, buff icons and
// gauge glows, and the select ring, on the UI layer; the turn effect and target mark
// beside it on the field layer; the number and text layers on the effect layer; the
// drop mark of an enemy that carries a drop. The presentation keeps one per fighter
// and tells it what the fighter's logic did; every tick it refreshes the pieces to
// the fighter's place.
#include <memory>
#include <string>
#include <vector>

#include "battle/ActorSelectEffect.h"
#include "battle/ChangeHpInfo.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

class Actor;
namespace engine {
class LabelAtlas;
}
class SkillEffectView;

// The three layers every fighter is shown on.
struct BattleLayers {
  engine::Layer* field = nullptr;
  engine::Layer* ui = nullptr;
  engine::Layer* effect = nullptr;
};

class FighterView : public engine::Node {
 public:
  static constexpr int kMoveTag = 1111;
  // The drop mark's tag: what the enemy carries.
  static constexpr int kCoinDrop = 0;
  static constexpr int kMonsterDrop = 1;

  // `raid`: the HP frames keep further from the top.
  static FighterView* create(const Actor& actor, const BattleLayers& layers, bool raid);
  ~FighterView() override;

  const Actor& getActor() const { return actor_; }
  engine::SkeletonAnimation* getSkeleton() const { return skeleton_; }

  // --- what the skeleton answers (the placeholder's, without the art) --------------
  bool hasArt() const { return !skeleton_->isPlaceholder(); }
  float animationLength(const std::string& name) const;
  // False, and (0, 0), without that bone.
  bool boneOffset(const std::string& bone, engine::Vec2& offset) const;
  engine::Size skeletonSize() const;

  // --- what the logic did --------------------------------------------------------------
  void playAnimation(const std::string& name, bool loop, float timeScale);
  void moveTo(engine::Vec2 to, float seconds, bool eased);
  // The run of a fighter's move on screen (the tower's too).
  static void runMove(engine::Node* node, engine::Vec2 to, float seconds, bool eased);
  // Every tick of the turn loop, with the fighter's depth.
  void refresh(int zOrder);
  void setHpPercent(int percent);
  void updateSkillGauge();
  void showGaugeGlow(bool on);
  void showSelectMark(bool on);
  // 0 none, 1 "normal", 2 "weak", 3 "strong".
  void showTargetMark(int mark);
  void updateBuffIcons();
  void playStateText(const std::string& text);
  // --- reactions (FighterViewReactions.cpp) --------------------------------------------
  void die(bool silent);
  void revive();
  // `roll` (0 to 99) picks a red tint or a bright flash.
  void playHighlight(int roll);
  void playDamage(const ChangeHpInfo& info);
  void playHeal(int amount);
  void playCoin();
  void dropSFXStep1();
  void dropSFXStep2();

  // --- the pieces, for the screen's tests -----------------------------------------------
  engine::Sprite* getShadow() const { return shadow_; }
  engine::Sprite* getHpFrame() const { return hpFrame_.get(); }
  engine::ProgressTimer* getHpGauge() const { return hpGauge_; }
  engine::ProgressTimer* getSkillGauge() const { return skillGauge_; }
  engine::SkeletonAnimation* getGaugeGlow(int n) const { return glows_[n]; }
  engine::SkeletonAnimation* getSelectRing() const { return selectRing_.get(); }
  engine::SkeletonAnimation* getTargetMark() const { return targetMark_.get(); }
  const ActorSelectEffect* getSelectEffect() const { return selectEffect_.get(); }
  engine::SkeletonAnimation* getDropMark() const { return dropMark_; }
  engine::Layer* getNumberLayer() const { return numberLayer_.get(); }
  engine::Layer* getTextLayer() const { return textLayer_.get(); }
  const std::vector<engine::Sprite*>& getBuffIcons() const { return iconSprites_; }
  bool isMeasured() const { return measured_; }

 private:
  FighterView(const Actor& actor, const BattleLayers& layers, bool raid);
  bool build();
  void buildHpFrame();
  void buildDropMark();
  // Measures the skeleton once its box has a size (every 0.1 s until then).
  void initContentSize();
  engine::Vec2 mirroredBone(const std::string& bone) const;
  int depth() const;

  const Actor& actor_;
  BattleLayers layers_;
  bool raid_;
  engine::SkeletonAnimation* skeleton_ = nullptr;
  engine::Sprite* shadow_ = nullptr;
  engine::RefPtr<engine::Sprite> hpFrame_;
  engine::ProgressTimer* hpGauge_ = nullptr;
  engine::ProgressTimer* skillGauge_ = nullptr;
  engine::SkeletonAnimation* glows_[2] = {};
  engine::RefPtr<engine::SkeletonAnimation> selectRing_;
  engine::RefPtr<engine::SkeletonAnimation> targetMark_;
  std::unique_ptr<ActorSelectEffect> selectEffect_;
  engine::RefPtr<engine::Layer> numberLayer_;
  engine::RefPtr<engine::Layer> textLayer_;
  engine::SkeletonAnimation* dropMark_ = nullptr;
  std::unique_ptr<SkillEffectView> healEffect_;
  std::vector<engine::Sprite*> iconSprites_;  // children of the HP frame, by buff id order
  std::vector<int> iconBuffIds_;
  // State texts in the text layer with their life counters (ms).
  std::vector<std::pair<engine::RefPtr<engine::SkeletonAnimation>, int>> stateTexts_;
  engine::Rect contentRect_;
  engine::Vec2 hitPoint_;
  bool hasHitPoint_ = false;
  bool measured_ = false;
};
