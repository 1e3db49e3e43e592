#pragma once
// The collections whose reward the player has received.
#include <set>

struct ClearCollectionInfo {
  std::set<int> collectionIds;

  void Clear() { collectionIds.clear(); }
};
