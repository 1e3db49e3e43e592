#pragma once
// The collections whose reward the player has received.
#include <set>

#include <json/forwards.h>

struct ClearCollectionInfo {
  std::set<int> collectionIds;

  void Clear() { collectionIds.clear(); }
  // "USR_COLLECTION": every "collection_id", afresh.
  void set(const Json::Value& rows);
};
