/*
 * Copies one reply element into a party member; some reply keys differ from the fields ("crt"
 * fills ct, "ev" fills eva), and shared readers handle resistances and skills.
 */
#include "core/EnterDungeonMonInfo.h"

#include "core/MonsterReplyFields.h"
#include "core/TableRow.h"

void EnterDungeonMonInfo::set(const Json::Value& row) {
  TableRow fields(row);
  seq = fields.integer("seq");
  mon_id = fields.integer("mon_id");
  mon_lv = fields.integer("mon_lv");
  enhance_lv = fields.integer("enhance_lv");
  maxHp = fields.integer("hp");
  hp = maxHp;
  atk = fields.integer("atk");
  spd = fields.integer("spd");
  ct = fields.integer("crt");
  eva = fields.integer("ev");
  MonsterReplyFields::readResists(fields, resist);
  MonsterReplyFields::readSkills(fields, skills);
}
