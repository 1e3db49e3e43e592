#pragma once
// The dungeon walk's object list made from a dungeon map: the "Meta" layer's start,
// boss, boxes, heal and revival points and encounter spots, and a plain spot on every
// other tile of the "RoadMeta" road; then the boxes filled with the entry reply's
// contents in a random order.
#include <functional>
#include <vector>

#include "engine/base/Types.h"
#include "world/ObjectInfo.h"

namespace engine {
class TMXTiledMap;
}

// A draw of 0 to 2^31 - 1, as lrand48 gives.
using DungeonRandom = std::function<long()>;

namespace DungeonObjectPlacement {

extern const char* const kMetaLayerName;  // "Meta"
// The Meta layer's "type" texts, by object type: "Monster", "Start", "End", "Box",
// "heal", "revival".
extern const char* const kTypeNames[kObjectTypeCount];

// What a scan of the map found.
struct MapObjects {
  std::vector<ObjectInfo> objects;
  // The list positions of the boxes, in scan order.
  std::vector<int> boxSlots;
  bool hasStart = false;
  engine::Vec2 startTile;
};

// Every tile, x outside and y inside; a tile that both layers mark holds one object.
MapObjects scanMap(const engine::TMXTiledMap* dungeonMap);

// The keys of the entry reply's contents, each list ascending.
struct BoxContents {
  std::vector<int> eventKeys;
  std::vector<int> bagKeys;
  std::vector<int> treasureKeys;
};

// Shuffles the box slots with `random`, then fills them with the event rewards, the
// bags and the treasures in that order, until slots or contents run out.
void fillBoxes(std::vector<ObjectInfo>& objects, std::vector<int> boxSlots,
               const BoxContents& contents, const DungeonRandom& random);

// Boxes left without content vanish, and so do boxes whose content is not among
// `contents` (a saved walk may name contents the entry reply no longer holds).
void removeBoxesWithoutContent(std::vector<ObjectInfo>& objects, const BoxContents& contents);

// Removes the first object on the tile; false when there is none.
bool removeFirstOnTile(std::vector<ObjectInfo>& objects, const engine::Vec2& tile);

}  // namespace DungeonObjectPlacement
