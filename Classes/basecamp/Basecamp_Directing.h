#pragma once
// The short show of an evolution that plays over the monster detail page: the
// material monsters jump one by one into the base monster, which squashes with each,
// a light effect plays and the base monster turns into its evolved form; then the
// show removes itself. A touch skips it.
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/CommonFrameLayer.h"

class Basecamp_Directing : public CommonFrameLayer {
 public:
  static constexpr int kEffectCount = 3;
  static constexpr float kMaterialGap = 0.8f;
  static constexpr float kJumpSeconds = 1.0f;
  static constexpr float kSquashGap = 0.9f;
  static constexpr float kMomentAfter = 1.0f;  // seconds past one per material
  static constexpr float kSwapAfter = 2.3f;
  static constexpr float kLingerSeconds = 5.0f;

  // The ids in this order: the base monster, its evolved form, then the materials.
  // Null when set-up fails.
  static Basecamp_Directing* create(const std::vector<int>& monsterIds);

  // Public for createAndInit; build it with create().
  Basecamp_Directing() = default;
  using CommonFrameLayer::init;
  bool init() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;

  // --- what tests read ---------------------------------------------------------------
  engine::SkeletonAnimation* getBase() const { return m_base.get(); }
  engine::SkeletonAnimation* getEvolved() const { return m_evolved.get(); }
  const std::vector<engine::RefPtr<engine::SkeletonAnimation>>& getMaterials() const {
    return m_materials;
  }
  engine::SkeletonAnimation* getEffect(int n) const { return m_effects[n].get(); }
  engine::Vec2 getStagePoint() const;

 private:
  void evolutionSFX();
  void placeMaterial(int i, engine::SkeletonAnimation* material);
  void evolutionMoment();

  std::vector<int> m_monsterIds;
  std::vector<engine::RefPtr<engine::SkeletonAnimation>> m_animations;
  engine::RefPtr<engine::SkeletonAnimation> m_base;
  engine::RefPtr<engine::SkeletonAnimation> m_evolved;
  std::vector<engine::RefPtr<engine::SkeletonAnimation>> m_materials;
  engine::RefPtr<engine::SkeletonAnimation> m_effects[kEffectCount];
  bool m_topBarWasVisible = false;
};
