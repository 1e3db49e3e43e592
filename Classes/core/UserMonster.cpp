/*
 * Copies one monster of the player from a reply row into its fields. Single values go through
 * TableRow and the two rune lists through readSlots, which takes a small converter for each
 * element type. set reports no failure: unreadable members read as 0 or false.
 */
#include "core/UserMonster.h"

#include <json/value.h>

#include "core/TableRow.h"

namespace {

const char* const kRuneResistKeys[UserMonster::kResistCount] = {
    "rune_resist_pys", "rune_resist_fire", "rune_resist_water", "rune_resist_light",
    "rune_resist_dark"};

// Entries past the last slot are ignored; an entry of the wrong kind reads as 0.
template <class Entry, class ReadEntry>
void readSlots(const Json::Value& row, const char* key, Entry (&slots)[UserMonster::kRuneSlotCount],
               ReadEntry readEntry) {
  // Resetting first means a missing, short or wrongly typed list leaves default slots, not those
  // of the previous row.
  for (Entry& slot : slots) slot = Entry();
  // Looking up a key in a JSON value that is neither an object nor null is an error in the
  // library, so other kinds stop here.
  if (!row.isObject()) return;
  const Json::Value& list = row[key];
  if (!list.isArray()) return;
  const Json::ArrayIndex count =
      list.size() < static_cast<Json::ArrayIndex>(UserMonster::kRuneSlotCount)
          ? list.size()
          : static_cast<Json::ArrayIndex>(UserMonster::kRuneSlotCount);
  for (Json::ArrayIndex i = 0; i < count; ++i) slots[i] = readEntry(list[i]);
}

// Slots may arrive as booleans or as integers, so true and 1 both count as open; a text such as
// "1" does not.
bool slotOpen(const Json::Value& entry) {
  if (entry.isBool()) return entry.asBool();
  return entry.isInt() && entry.asInt() != 0;
}

int runeSeq(const Json::Value& entry) { return entry.isInt() ? entry.asInt() : 0; }

}  // namespace

void UserMonster::set(const Json::Value& row) {
  TableRow fields(row);
  seq = fields.integer("seq");
  mon_id = fields.integer("mon_id");
  mon_lv = fields.integer("mon_lv");
  mon_min_exp = fields.integer("mon_min_exp");
  mon_max_exp = fields.integer("mon_max_exp");
  mon_exp = fields.integer("mon_exp");
  MonsterReplyFields::readSkills(fields, skills);
  enhance_lv = fields.integer("enhance_lv");
  fusion_mon_exp = fields.integer("fusion_mon_exp");
  fusion_mon_price = fields.integer("fusion_mon_price");
  sell_mon_price = fields.integer("sell_mon_price");
  readSlots(row, "rune_slot", rune_slot, slotOpen);
  readSlots(row, "rune_equip", rune_equip, runeSeq);
  rune_atk = fields.integer("rune_atk");
  rune_hp = fields.integer("rune_hp");
  rune_spd = fields.integer("rune_spd");
  rune_crt = fields.integer("rune_crt");
  rune_ev = fields.integer("rune_ev");
  for (int i = 0; i < kResistCount; ++i) rune_resist[i] = fields.integer(kRuneResistKeys[i]);
  rune_add_atk = fields.integer("rune_add_atk");
  rune_add_hp = fields.integer("rune_add_hp");
  del_yn = fields.flag("del_yn");
}
