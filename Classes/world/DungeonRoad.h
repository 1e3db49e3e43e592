#pragma once
// The road of a dungeon map: which tiles the avatar may stand on, as the map's
// "RoadMeta" layer marks them with a non-zero "road" property. Taken once from the
// map, since the walk never changes it.
#include <vector>

#include "engine/base/Types.h"
#include "world/DungeonDirection.h"

namespace engine {
class TMXTiledMap;
}

class DungeonRoad {
 public:
  static const char* const kLayerName;     // "RoadMeta"
  static const char* const kPropertyName;  // "road"

  DungeonRoad() = default;
  // `road` row by row from the top: tile (x, y) at y * width + x; a shorter list is
  // no road.
  DungeonRoad(int width, int height, std::vector<bool> road);
  // The road of a dungeon map; none without the map or its layer.
  static DungeonRoad fromTileMap(const engine::TMXTiledMap* map);

  int getWidth() const { return width_; }
  int getHeight() const { return height_; }
  // A tile outside the map is not road.
  bool isRoad(const engine::Vec2& tile) const;
  // The directions whose neighbour is road, the came-from direction (-1 for none)
  // always closed.
  OpenDirections openDirections(const engine::Vec2& tile, int cameFrom) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<bool> road_;
};
