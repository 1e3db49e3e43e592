#pragma once
// One row of the skill-effect table (DT_SKILL_EFFECT): a skeletal animation and
// which of its three numbered animations play, and in front or behind.
#include <string>

#include <json/value.h>

constexpr int kSkillEffectAnimations = 3;

struct skillEffectData {
  int effect_id = 0;
  std::string name;
  int use[kSkillEffectAnimations] = {};
  bool is_front[kSkillEffectAnimations] = {};

  // False when the row is malformed.
  bool set(const Json::Value& row);
};
