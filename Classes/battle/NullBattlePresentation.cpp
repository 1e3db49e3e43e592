#include "battle/NullBattlePresentation.h"

#include <string_view>

#include "core/SkillEffectData.h"

namespace {

// The lengths of a typical monster skeleton's animations, by FighterAnimation.
const float kNominalLengths[kFighterAnimationCount] = {
    1.0f,  // idle1
    1.2f,  // idle2
    0.3f,  // attack1a
    0.3f,  // attack1b
    0.3f,  // attack1c
    0.4f,  // attack1d
    0.3f,  // attack1e
    0.4f,  // attack2a
    0.5f,  // attack2b
    0.5f,  // catch
    0.4f,  // hitback
    1.0f,  // die
};

}  // namespace

float NullBattlePresentation::animationLength(const Actor&, FighterAnimation animation) const {
  return kNominalLengths[static_cast<int>(animation)];
}

float NullBattlePresentation::effectAnimationLength(const skillEffectData& row, int slot) const {
  if (slot < 0 || slot >= kSkillEffectAnimations) return 0.0f;
  return row.use[slot] > 0 ? kEffectLength : 0.0f;
}

engine::Vec2 NullBattlePresentation::boneOffset(const Actor&, std::string_view bone) const {
  // Asked at every effect played: the names stay the callers' literals.
  if (bone == std::string_view("hiteff") || bone == std::string_view("skilleff")) {
    return {0.0f, 30.0f};
  }
  return {};
}

engine::Size NullBattlePresentation::skeletonSize(const Actor&) const { return {60.0f, 80.0f}; }
