/*
 * Copies one reply row into the record: the player's own values under their field names, then four
 * monsters, whose level keys are the place's monster key plus a suffix. Each field is assigned, so
 * a reused record keeps nothing old.
 */
#include "core/DungeonBagData.h"

#include "core/PlaceKeys.h"
#include "core/TableRow.h"

void DungeonBagData::set(const Json::Value& row) {
  using PlaceKeys::fieldKey;
  TableRow fields(row);
  dungeon_no = fields.integer("dungeon_no");
  seq = fields.integer("seq");
  f_account = fields.integer("f_account");
  nickname = fields.text("nickname");
  lv = fields.integer("lv");
  max_cost = fields.integer("max_cost");
  max_stamina = fields.integer("max_stamina");
  max_mastery_slot = fields.integer("max_mastery_slot");
  for (int place = 0; place < kPlaceCount; ++place) {
    monId[place] = fields.integer(PlaceKeys::kMonsterKeys[place]);
    monLv[place] = fields.integer(fieldKey(place, "_lv").c_str());
    monEnhanceLv[place] = fields.integer(fieldKey(place, "_enhance_lv").c_str());
  }
}
