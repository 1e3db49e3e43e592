/*
 * Copies a tile map's road marks into a flat grid of flags, then answers the walk's questions
 * without the map. The constructor fits the grid to the map size, isRoad refuses tiles outside it,
 * and openDirections asks isRoad for each neighbour, so the map's edges close by themselves.
 */
#include "world/DungeonRoad.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/GameUtil.h"
#include "engine/tilemap/TMXTiledMap.h"

const char* const DungeonRoad::kLayerName = "RoadMeta";
const char* const DungeonRoad::kPropertyName = "road";

DungeonRoad::DungeonRoad(int width, int height, std::vector<bool> road)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), road_(std::move(road)) {
  // Extra cells are dropped and absent ones are false, so isRoad's index always fits: 3 by 2 holds
  // indexes 0 to 5.
  road_.resize(static_cast<std::size_t>(width_) * height_, false);
}

DungeonRoad DungeonRoad::fromTileMap(const engine::TMXTiledMap* map) {
  if (!map || !map->getLayer(kLayerName)) return DungeonRoad();
  const int width = static_cast<int>(map->getMapSize().width);
  const int height = static_cast<int>(map->getMapSize().height);
  std::vector<bool> road(static_cast<std::size_t>(width) * height, false);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      road[static_cast<std::size_t>(y) * width + x] =
          GameUtil::valueFromPropertyAndTilePos(engine::Vec2(x, y), map, kPropertyName,
                                                kLayerName) != 0;
    }
  }
  return DungeonRoad(width, height, std::move(road));
}

bool DungeonRoad::isRoad(const engine::Vec2& tile) const {
  // Tested before truncation, which would turn -0.5 into column 0. Negating the whole also refuses
  // NaN, which fails every comparison.
  if (!(tile.x >= 0 && tile.y >= 0 && tile.x < width_ && tile.y < height_)) return false;
  const int x = static_cast<int>(std::trunc(tile.x));
  const int y = static_cast<int>(std::trunc(tile.y));
  return road_[static_cast<std::size_t>(y) * width_ + x];
}

OpenDirections DungeonRoad::openDirections(const engine::Vec2& tile, int cameFrom) const {
  OpenDirections open{};
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    open[direction] = direction != cameFrom && isRoad(tile + directionStep(direction));
  }
  return open;
}
