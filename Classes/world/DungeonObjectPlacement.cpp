/*
 * Turns a dungeon map into the walk's list of objects and deals the contents out to its boxes.
 * scanMap records where in the list each box sits, and fillBoxes writes through those positions,
 * so nothing may be erased from the list between the two. Boxes start with no index, which is how
 * removeBoxesWithoutContent later recognises the ones that got nothing.
 */
#include "world/DungeonObjectPlacement.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "core/GameUtil.h"
#include "engine/tilemap/TMXLayer.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "world/DungeonRoad.h"

namespace DungeonObjectPlacement {

const char* const kMetaLayerName = "Meta";
const char* const kTypeNames[kObjectTypeCount] = {"Monster", "Start", "End",
                                                  "Box",     "heal",  "revival"};

namespace {

// The object type the tile's "type" property names in the Meta layer; -1 for none.
int metaType(const engine::TMXTiledMap* map, const engine::TMXLayer* meta,
             const engine::Vec2& tile) {
  if (!meta) return -1;
  const engine::TMXProperties* properties = map->getPropertiesForGID(meta->getTileGIDAt(tile));
  if (!properties) return -1;
  const auto found = properties->find("type");
  if (found == properties->end()) return -1;
  // The position in kTypeNames is the type itself, so the names must stay in the order of the
  // object types. The match is exact, including case: "Box" but "heal".
  for (int type = 0; type < kObjectTypeCount; ++type) {
    if (found->second == kTypeNames[type]) return type;
  }
  return -1;
}

ObjectInfo makeObject(int type, int x, int y, int mapWidth) {
  ObjectInfo object;
  object.type = type;
  object.tile = engine::Vec2(x, y);
  object.tag = ObjectInfo::tagFor(x, y, mapWidth);
  // Heal and revival points start out unused, and no key is attached to any object yet.
  object.type2 = (type == ObjectType_Heal || type == ObjectType_Revival) ? kPointUnused : 0;
  object.index = ObjectInfo::kNoIndex;
  return object;
}

}  // namespace

MapObjects scanMap(const engine::TMXTiledMap* dungeonMap) {
  MapObjects found;
  if (!dungeonMap) return found;
  // Without a Meta layer no tile gets a type, and the list holds road spots only.
  const engine::TMXLayer* meta = dungeonMap->getLayer(kMetaLayerName);
  const int width = static_cast<int>(dungeonMap->getMapSize().width);
  const int height = static_cast<int>(dungeonMap->getMapSize().height);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      const engine::Vec2 tile(x, y);
      const int type = metaType(dungeonMap, meta, tile);
      if (type >= 0) {
        // If several tiles are marked as start, the last one scanned is kept as startTile, though
        // each gets its object.
        if (type == ObjectType_Start) {
          found.hasStart = true;
          found.startTile = tile;
        }
        // Taken before the push, so the size is the position the box is about to get: with 7
        // objects in the list, the slot is 7.
        if (type == ObjectType_Box)
          found.boxSlots.push_back(static_cast<int>(found.objects.size()));
        found.objects.push_back(makeObject(type, x, y, width));
      }
      if (GameUtil::valueFromPropertyAndTilePos(tile, dungeonMap, DungeonRoad::kPropertyName,
                                                DungeonRoad::kLayerName) == 1) {
        ObjectInfo spot = makeObject(ObjectType_Road, x, y, width);
        // An object the Meta layer put on this tile was pushed just now, so comparing with the
        // last entry is enough to keep a road spot from doubling it.
        if (found.objects.empty() || found.objects.back().tag != spot.tag) {
          found.objects.push_back(spot);
        }
      }
    }
  }
  return found;
}

void fillBoxes(std::vector<ObjectInfo>& objects, std::vector<int> boxSlots,
               const BoxContents& contents, const DungeonRandom& random) {
  // A Fisher-Yates shuffle on the function's own copy of the slots. Position p swaps with one from
  // 0 to p: at p = 3 a draw of 10 gives 10 % 4 = 2. It takes one draw for each slot after the
  // first, so the same draws give the same order.
  for (std::size_t p = 1; p < boxSlots.size(); ++p) {
    const std::size_t j = static_cast<std::size_t>(random()) % (p + 1);
    std::swap(boxSlots[p], boxSlots[j]);
  }
  // Shared by the three fills, so each goes on where the last stopped. With 5 slots, 2 events, 1
  // bag and 4 treasures, the first two treasures find a box and the other two are left out.
  std::size_t next = 0;
  const auto fill = [&](const std::vector<int>& keys, int content) {
    for (const int key : keys) {
      if (next >= boxSlots.size()) return;
      const int slot = boxSlots[next++];
      if (slot < 0 || slot >= static_cast<int>(objects.size())) continue;
      objects[slot].type2 = content;
      objects[slot].index = key;
    }
  };
  fill(contents.eventKeys, BoxContent_Event);
  fill(contents.bagKeys, BoxContent_Bag);
  fill(contents.treasureKeys, BoxContent_Treasure);
}

void removeBoxesWithoutContent(std::vector<ObjectInfo>& objects, const BoxContents& contents) {
  // The key is sought only in the list of the box's own content kind, since the same number may
  // occur in another list.
  const auto held = [&](const ObjectInfo& box) {
    const std::vector<int>* keys = nullptr;
    switch (box.type2) {
      case BoxContent_Treasure:
        keys = &contents.treasureKeys;
        break;
      case BoxContent_Event:
        keys = &contents.eventKeys;
        break;
      case BoxContent_Bag:
        keys = &contents.bagKeys;
        break;
      default:
        return false;
    }
    return std::find(keys->begin(), keys->end(), box.index) != keys->end();
  };
  // Only boxes are removed. The objects behind them move up, so box slots from the scan no longer
  // fit the list afterwards.
  objects.erase(std::remove_if(objects.begin(), objects.end(),
                               [&](const ObjectInfo& object) {
                                 return object.type == ObjectType_Box &&
                                        (object.index == ObjectInfo::kNoIndex || !held(object));
                               }),
                objects.end());
}

// The objects behind the removed one move up, so positions and pointers into the list must be
// taken again.
bool removeFirstOnTile(std::vector<ObjectInfo>& objects, const engine::Vec2& tile) {
  const auto found = std::find_if(objects.begin(), objects.end(),
                                  [&](const ObjectInfo& object) { return object.tile == tile; });
  if (found == objects.end()) return false;
  objects.erase(found);
  return true;
}

}  // namespace DungeonObjectPlacement
