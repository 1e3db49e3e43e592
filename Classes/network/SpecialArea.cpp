/*
 * Copies one reply record into a SpecialArea, overwriting the fields in place, so an object can be
 * filled again without being cleared first.
 */
#include "network/SpecialArea.h"

#include "core/ReplyObject.h"
#include "network/LocalizedNames.h"

void SpecialArea::set(const Json::Value& record) {
  const ReplyObject in(record);
  event_type = in.integer("event_type");
  area_no = in.integer("area_no");
  island_no = in.integer("island_no");
  entrance_limit = in.integer("entrance_limit");
  entrance_value = in.integer("entrance_value");
  event_exp_yn = in.integer("event_exp_yn");
  event_drop_yn = in.integer("event_drop_yn");
  area_file_name = in.text("area_file_name");
  battle_map_file = in.text("battle_map_file");
  // Fills the whole array of names in one call, shared with SpecialDungeon.
  readLocalizedNames(in, names);
  remainSec = in.integer("remainSec");
  map_sound = in.integer("map_sound");
}
