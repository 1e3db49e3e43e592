/*
 * Fills a skill-effect record from one table row; entry n of both key arrays goes to index n, so
 * "use2" and "is_front2" land together at index 1.
 */
#include "core/SkillEffectData.h"

#include "core/TableRow.h"

namespace {

const char* const kUseKeys[kSkillEffectAnimations] = {"use1", "use2", "use3"};
const char* const kFrontKeys[kSkillEffectAnimations] = {"is_front1", "is_front2", "is_front3"};

}  // namespace

bool skillEffectData::set(const Json::Value& row) {
  TableRow fields(row);
  effect_id = fields.integer("effect_id");
  name = fields.text("name");
  for (int n = 0; n < kSkillEffectAnimations; ++n) {
    use[n] = fields.integer(kUseKeys[n]);
    is_front[n] = fields.flag(kFrontKeys[n]);
  }
  return fields.ok();
}
