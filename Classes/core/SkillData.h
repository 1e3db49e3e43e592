#pragma once
// One row of the skill table (DT_SKILL) and the effect a skill applies.
#include <string>

#include <json/value.h>

#include "core/SkillForce.h"

constexpr int kSkillEffectCount = 2;

struct skillData {
  int skill_id = 0;
  int readyEffect = 0;
  int shotEffect = 0;
  int attackedEffect = 0;
  int type = 0;
  int grade = 0;
  int target = 0;
  int aniType = 0;
  int PassiveTrigger = 0;
  int PassiveTriggerValue = 0;
  int LeaderTrigger = 0;
  int LeaderTriggerSet = 0;
  int turn = 0;
  skillForce effect[kSkillEffectCount];
  int MaxLevel = 0;
  int LevelUP_Effect = 0;
  int LevelUP_Value = 0;
  int skillSound_Start = 0;
  int skillSound_Shot = 0;
  int skillSound_Attacked = 0;
  int skill_nm = 0;
  int skillDesc_detail = 0;
  std::string icon;

  // False when the row is malformed.
  bool set(const Json::Value& row);

  int getId() const { return skill_id; }
  int getType() const { return type; }
  int getGrade() const { return grade; }
  int getTarget() const { return target; }
  int getAniType() const { return aniType; }
  int getPassiveTrigger() const { return PassiveTrigger; }
  int getPassiveTriggerValue() const { return PassiveTriggerValue; }
  int getLeaderTrigger() const { return LeaderTrigger; }
  int getLeaderTriggerSet() const { return LeaderTriggerSet; }
  int getTurn() const { return turn; }
  int getMaxLevel() const { return MaxLevel; }
  int getShotEffect() const { return shotEffect; }
  int getAttackedEffect() const { return attackedEffect; }
  std::string getName() const;
  std::string getDescDetail() const;
  // Effect n (0 or 1) at a skill level: an effect of the growing type gains
  // LevelUP_Value for every level above 1. Another n gives an empty effect.
  skillForce getForce(int n, int level) const;
};
