#pragma once
// The dungeon walk kept in the stored settings across a trip to the battle: where the
// avatar stands, from where it came, which monster group comes next and which map
// objects remain (keys 12 to 16; key 11, how the walk is entered, is GameData's).
//
// The stored text is outside input: a walk whose keys are missing, cut or not the
// expected JSON is refused as a whole, so the walk starts afresh instead of going on
// with half a map.
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "world/ObjectInfo.h"

namespace engine {
class KeyValueFile;
}

struct DungeonWalkState {
  engine::Vec2 playerTile;
  int cameFrom = 0;  // -1 to 3
  int nextGroupIndex = 0;
  std::vector<ObjectInfo> objects;
};

namespace DungeonSavedWalk {

enum class LoadResult {
  Loaded,
  NoSavedWalk,  // both position keys hold the no-walk mark
  Refused,      // a key is missing or not what the walk writes
};

// The text of key 16: one member "object", an array of the objects in list order, each
// with its "type", "x", "y", "tag", "type2" and "index" as ints (the tile truncated),
// in the JSON library's styled layout.
std::string objectListText(const std::vector<ObjectInfo>& objects);
// False, with `objects` untouched, for text that is not such a list; a member an
// element lacks reads as 0.
bool readObjectList(const std::string& text, std::vector<ObjectInfo>& objects);

// Writes keys 12 to 16 and flushes the store; false when the file could not be replaced.
bool save(engine::KeyValueFile& store, const DungeonWalkState& state);
// `state` is replaced only when the result is Loaded.
LoadResult load(engine::KeyValueFile& store, DungeonWalkState& state);

}  // namespace DungeonSavedWalk
