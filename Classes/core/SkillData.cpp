/*
 * Fills a skill record from one table row and answers questions about it. The name and description
 * columns hold text ids, which are looked up at each call, while getForce derives an effect's
 * strength from the stored base values and the level.
 */
#include "core/SkillData.h"

#include <string>

#include "core/TableRow.h"
#include "core/TextManager.h"

namespace {

struct EffectKeys {
  const char* type;
  const char* value;
  const char* correct;
  const char* turn;
};
// The order of the keys must match the members of EffectKeys, and row n fills effect[n]; a larger
// kSkillEffectCount would need a row here for each added effect.
const EffectKeys kEffectKeys[kSkillEffectCount] = {
    {"effectType1", "effectValue1", "effectCorrect1", "effectTurn1"},
    {"effectType2", "effectValue2", "effectCorrect2", "effectTurn2"}};

}  // namespace

bool skillData::set(const Json::Value& row) {
  TableRow fields(row);
  skill_id = fields.integer("skill_id");
  readyEffect = fields.integer("readyEffect");
  shotEffect = fields.integer("shotEffect");
  attackedEffect = fields.integer("attackedEffect");
  type = fields.integer("type");
  grade = fields.integer("grade");
  target = fields.integer("target");
  aniType = fields.integer("aniType");
  PassiveTrigger = fields.integer("PassiveTrigger");
  PassiveTriggerValue = fields.integer("PassiveTriggerValue");
  LeaderTrigger = fields.integer("LeaderTrigger");
  LeaderTriggerSet = fields.integer("LeaderTriggerSet");
  turn = fields.integer("turn");
  for (int n = 0; n < kSkillEffectCount; ++n) {
    effect[n].type = fields.integer(kEffectKeys[n].type);
    effect[n].value = fields.integer(kEffectKeys[n].value);
    effect[n].correct = fields.integer(kEffectKeys[n].correct);
    effect[n].turn = fields.integer(kEffectKeys[n].turn);
  }
  MaxLevel = fields.integer("MaxLevel");
  LevelUP_Effect = fields.integer("LevelUP_Effect");
  LevelUP_Value = fields.integer("LevelUP_Value");
  skillSound_Start = fields.integer("skillSound_Start");
  skillSound_Shot = fields.integer("skillSound_Shot");
  skillSound_Attacked = fields.integer("skillSound_Attacked");
  skill_nm = fields.integer("skill_nm");
  skillDesc_detail = fields.integer("skillDesc_detail");
  icon = fields.text("icon");
  return fields.ok();
}

std::string skillData::getName() const {
  return TextManager::sharedDirector()->getText(TextKind_Text, skill_nm);
}

std::string skillData::getDescDetail() const {
  return TextManager::sharedDirector()->getText(TextKind_Text, skillDesc_detail);
}

skillForce skillData::getForce(int n, int level) const {
  if (n < 0 || n >= kSkillEffectCount) return {};
  // Works on a copy, so the table's base value stays as it was and repeated calls do not add up.
  skillForce force = effect[n];
  // Levels count from 1, which adds nothing. With a base value of 100 and LevelUP_Value 5, level 4
  // gives 100 + 5 * 3 = 115. If both effects have the growing type, both grow.
  if (force.type == LevelUP_Effect) force.value += LevelUP_Value * (level - 1);
  return force;
}
