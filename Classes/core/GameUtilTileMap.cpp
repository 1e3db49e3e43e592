// Conversions between tiles, map locations and touch points on the isometric tile
// maps of the dungeon walk, and tile properties read as numbers.
// Both sides of the map enter the conversions (the diamond of a W x H map spans W + H
// half tiles across and up), so maps that are not square convert both ways.
#include <climits>
#include <cmath>
#include <cstdlib>

#include "core/GameUtil.h"
#include "engine/director/Director.h"
#include "engine/tilemap/TMXLayer.h"
#include "engine/tilemap/TMXTiledMap.h"

namespace {

float contentScale() { return engine::Director::getInstance()->getContentScaleFactor(); }

// The tile width in whole points.
int wholeTileWidth(const engine::TMXTiledMap* map) {
  return static_cast<int>(static_cast<int>(map->getTileSize().width) / contentScale());
}

// The location of a point measured in tile widths: u along the columns from the left
// corner, v along the rows up from the bottom corner.
engine::Vec2 isometricLocation(float u, float v, int tileWidth, int mapWidth) {
  const float width = static_cast<float>(tileWidth);
  return engine::Vec2(width * u / 2 + width * v / 2,
                      static_cast<float>(tileWidth * mapWidth / 4) - width * u / 4 + width * v / 4);
}

// The whole part of a tile coordinate, kept inside 0 to last.
float clampedTile(float value, float last) {
  if (!(value >= 0.0f)) return 0.0f;
  if (value > last) return last;
  return std::trunc(value);
}

}  // namespace

engine::Vec2 GameUtil::locationFromMapPixelPoint(const engine::Vec2& point,
                                                 const engine::TMXTiledMap* map) {
  if (!map) return engine::Vec2();
  const int tileWidth = wholeTileWidth(map);
  if (tileWidth <= 0) return engine::Vec2();
  return isometricLocation(point.x / tileWidth, point.y / tileWidth, tileWidth,
                           static_cast<int>(map->getMapSize().width));
}

engine::Vec2 GameUtil::locationFromTilePos(const engine::Vec2& tile, const engine::TMXTiledMap* map,
                                           bool raise) {
  if (!map) return engine::Vec2();
  const int tileWidth = wholeTileWidth(map);
  engine::Vec2 location = isometricLocation(tile.x + 1, map->getMapSize().height - tile.y - 1,
                                            tileWidth, static_cast<int>(map->getMapSize().width));
  if (raise) location.y += static_cast<float>(tileWidth / 4);
  return location;
}

engine::Vec2 GameUtil::tilePosFromTouchPoint(const engine::Vec2& point,
                                             const engine::TMXTiledMap* map) {
  if (!map) return engine::Vec2();
  const float scale = contentScale();
  const float u = point.x / (map->getTileSize().width / scale);
  const float v = point.y / (map->getTileSize().height / scale);
  const float width = map->getMapSize().width;
  const float height = map->getMapSize().height;
  return engine::Vec2(clampedTile(u - v + width / 2, width - 1),
                      clampedTile(height - v - u + width / 2, height - 1));
}

engine::Vec2 GameUtil::tilePosFromObjectPosition(const engine::Vec2& point,
                                                 const engine::TMXTiledMap* map) {
  return tilePosFromTouchPoint(engine::Vec2(std::floor(point.x + 0.5f), std::floor(point.y + 0.5f)),
                               map);
}

engine::Vec2 GameUtil::touchPointFromTilePos(const engine::Vec2& tile,
                                             const engine::TMXTiledMap* map,
                                             const std::string& layerName) {
  const engine::TMXLayer* layer = map ? map->getLayer(layerName) : nullptr;
  if (!layer) return engine::Vec2();
  const float scale = contentScale();
  return layer->getPositionAt(tile) + map->getPosition() +
         engine::Vec2(map->getTileSize().width / 2 / scale, map->getTileSize().height / scale);
}

int GameUtil::valueFromPropertyAndTilePos(const engine::Vec2& tile, const engine::TMXTiledMap* map,
                                          const std::string& property,
                                          const std::string& layerName) {
  if (!map) return 0;
  if (!(tile.x >= 0 && tile.y >= 0 && tile.x < map->getMapSize().width &&
        tile.y < map->getMapSize().height)) {
    return 0;
  }
  const engine::TMXLayer* layer = map->getLayer(layerName);
  if (!layer) return 0;
  const engine::TMXProperties* properties = map->getPropertiesForGID(layer->getTileGIDAt(tile));
  if (!properties) return 0;
  const auto found = properties->find(property);
  if (found == properties->end()) return 0;
  // Leading digits count, as the map files were always read; beyond int, the nearest end.
  const long value = std::strtol(found->second.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}
