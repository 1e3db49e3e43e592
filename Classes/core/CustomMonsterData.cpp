/*
 * Fills an opponent's summary from a reply's stat object, using shared readers for resistances and
 * skills.
 */
#include "core/CustomMonsterData.h"

#include <json/value.h>

#include "core/MonsterReplyFields.h"
#include "core/TableRow.h"

void CustomMonsterData::set(const Json::Value& stat, bool withEnhanceLv) {
  *this = CustomMonsterData();
  TableRow fields(stat);
  monID = fields.integer("mon_id");
  level = fields.integer("mon_lv");
  hp = fields.integer("hp");
  atk = fields.integer("atk");
  spd = fields.integer("spd");
  eva = fields.integer("ev");
  ct = fields.integer("crt");
  // When not asked for, it stays at the 0 of the fresh block, whatever the reply holds.
  if (withEnhanceLv) enhanceLv = fields.integer("enhance_lv");
  MonsterReplyFields::readResists(fields, resist);
  MonsterReplyFields::readSkills(fields, skills);
  hashVal = fields.text("hash_val");
}
