/*
 * Copies one reply record into a SpecialDungeon; its area_no is the key SpecialDungeonInfo files
 * it under, so several records may share it.
 */
#include "network/SpecialDungeon.h"

#include "core/ReplyObject.h"
#include "network/LocalizedNames.h"

void SpecialDungeon::set(const Json::Value& record) {
  const ReplyObject in(record);
  dungeon_no = in.integer("dungeon_no");
  readLocalizedNames(in, names);
  island_no = in.integer("island_no");
  area_no = in.integer("area_no");
  entrance_stamina = in.integer("entrance_stamina");
  boss_info = in.integer("boss_info");
  tmx_meta_id = in.text("tmx_meta_id");
}
