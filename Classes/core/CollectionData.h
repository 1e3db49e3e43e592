#pragma once
// One row of the collection table (DT_COLLECTION): a set of monsters and the
// reward for completing it.
#include <json/value.h>

constexpr int kCollectionMembers = 5;

struct collectionData {
  int collection_id = 0;
  int collection_nm = 0;
  int collection_desc = 0;
  int mon[kCollectionMembers] = {};  // member monster ids, 0 for none
  int reward_type = 0;
  int reward_item = 0;
  int reward_value = 0;

  // False when the row is malformed.
  bool set(const Json::Value& row);
};
