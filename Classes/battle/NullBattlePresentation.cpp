#include "battle/NullBattlePresentation.h"

#include "core/SkillEffectData.h"

namespace {

struct NominalLength {
  const char* name;
  float seconds;
};

// The lengths of a typical monster skeleton's animations.
const NominalLength kNominalLengths[] = {
    {"idle1", 1.0f},    {"idle2", 1.2f},    {"attack1a", 0.3f}, {"attack1b", 0.3f},
    {"attack1c", 0.3f}, {"attack1d", 0.4f}, {"attack1e", 0.3f}, {"attack2a", 0.4f},
    {"attack2b", 0.5f}, {"catch", 0.5f},    {"hitback", 0.4f},  {"die", 1.0f},
};

}  // namespace

float NullBattlePresentation::animationLength(const Actor&, const std::string& name) const {
  for (const NominalLength& entry : kNominalLengths) {
    if (name == entry.name) return entry.seconds;
  }
  return kUnknownAnimationLength;
}

float NullBattlePresentation::effectAnimationLength(const skillEffectData& row, int slot) const {
  if (slot < 0 || slot >= kSkillEffectAnimations) return 0.0f;
  return row.use[slot] > 0 ? kEffectLength : 0.0f;
}

engine::Vec2 NullBattlePresentation::boneOffset(const Actor&, const std::string& bone) const {
  if (bone == "hiteff" || bone == "skilleff") return {0.0f, 30.0f};
  return {};
}

engine::Size NullBattlePresentation::skeletonSize(const Actor&) const { return {60.0f, 80.0f}; }
