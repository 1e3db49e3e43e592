/*
 * Reads one collection row, gathering its numbered member columns into an array.
 */
#include "core/CollectionData.h"

#include "core/TableRow.h"

namespace {

// The order gives the slot: mon_1 fills mon[0], mon_5 fills mon[4]. A larger kCollectionMembers
// needs more keys here, else the rest are null.
const char* const kMemberKeys[kCollectionMembers] = {"mon_1", "mon_2", "mon_3", "mon_4", "mon_5"};

}  // namespace

bool collectionData::set(const Json::Value& row) {
  TableRow fields(row);
  collection_id = fields.integer("collection_id");
  collection_nm = fields.integer("collection_nm");
  collection_desc = fields.integer("collection_desc");
  for (int i = 0; i < kCollectionMembers; ++i) mon[i] = fields.integer(kMemberKeys[i]);
  reward_type = fields.integer("reward_type");
  reward_item = fields.integer("reward_item");
  reward_value = fields.integer("reward_value");
  return fields.ok();
}
