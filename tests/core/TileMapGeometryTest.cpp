// Tiles, map locations and touch points on the engine's maps: conversions that go
// both ways on a map that is not square, and tile properties read as numbers.
#include <gtest/gtest.h>

#include <string>

#include "core/GameUtil.h"
#include "engine/EngineTestFixture.h"
#include "engine/tilemap/TMXLayer.h"
#include "engine/tilemap/TMXTiledMap.h"

namespace {

using engine::TMXTiledMap;
using engine::Vec2;

const std::string kWideMap = std::string(TROVASK_FIXTURES_DIR) + "/tilemaps/dungeon_wide.tmx";

class TileMapGeometryTest : public enginetest::EngineTest {
 protected:
  // The 6 x 4 isometric fixture, 64 x 32 pixel tiles.
  TMXTiledMap* wideMap(float contentScale) {
    director()->setContentScaleFactor(contentScale);
    TMXTiledMap* map = TMXTiledMap::create(kWideMap);
    EXPECT_NE(map, nullptr);
    return map;
  }
};

TEST_F(TileMapGeometryTest, EveryTileOfAWideMapConvertsBothWays) {
  for (const float scale : {1.0f, 2.0f}) {
    TMXTiledMap* map = wideMap(scale);
    ASSERT_NE(map, nullptr);
    const engine::TMXLayer* layer = map->getLayer("Meta");
    const float halfTile = 32 / scale, quarterTile = 8 / scale;
    // Placed off the origin, so the map's own position must be undone.
    engine::Scene* scene = runScene();
    scene->addChild(map);
    map->setPosition(37, -20);
    for (int x = 0; x < 6; ++x) {
      for (int y = 0; y < 4; ++y) {
        const Vec2 tile(x, y);
        const std::string at =
            std::to_string(x) + "," + std::to_string(y) + " at scale " + std::to_string(scale);
        // The bottom corner of the tile the engine lays out; raised, the tile's centre.
        EXPECT_EQ(GameUtil::locationFromTilePos(tile, map, false),
                  layer->getPositionAt(tile) + Vec2(halfTile, 0))
            << at;
        const Vec2 centre = GameUtil::locationFromTilePos(tile, map, true);
        EXPECT_EQ(centre, layer->getPositionAt(tile) + Vec2(halfTile, 2 * quarterTile)) << at;
        EXPECT_EQ(GameUtil::tilePosFromTouchPoint(centre, map), tile) << at;
        EXPECT_EQ(GameUtil::tilePosFromObjectPosition(centre + Vec2(0.3f, -0.3f), map), tile) << at;
        // The top corner on screen, and just inside the tile below it.
        const Vec2 touch = GameUtil::touchPointFromTilePos(tile, map, "Meta");
        EXPECT_EQ(touch,
                  layer->getPositionAt(tile) + map->getPosition() + Vec2(halfTile, 32 / scale))
            << at;
        EXPECT_EQ(GameUtil::tilePosFromTouchPoint(map->convertToNodeSpace(touch), map), tile) << at;
        EXPECT_EQ(GameUtil::tilePosFromTouchPoint(
                      map->convertToNodeSpace(touch + Vec2(0, -quarterTile)), map),
                  tile)
            << at;
      }
    }
    director()->resetForTesting();
  }
}

TEST_F(TileMapGeometryTest, ObjectPixelPointsLandWhereTheirTilesAre) {
  // The maps' art is at two pixels a point, where an object's pixels are tile heights.
  TMXTiledMap* map = wideMap(2.0f);
  ASSERT_NE(map, nullptr);
  const engine::TMXObject* tree = map->getObjectGroup("BackgroundObject")->getObject("tree01.png");
  ASSERT_NE(tree, nullptr);
  // The bottom corner of a tile, as the engine lays it out.
  const engine::TMXLayer* layer = map->getLayer("Ground");
  const auto bottomCorner = [&](int x, int y) {
    return layer->getPositionAt(Vec2(x, y)) + Vec2(16, 0);
  };
  // Placed in the file at the bottom corner of tile (1, 0).
  EXPECT_EQ(GameUtil::locationFromMapPixelPoint(Vec2(tree->x, tree->y), map), bottomCorner(1, 0));
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 4; ++y) {
      const Vec2 corner((x + 1) * 32.0f, (4 - y - 1) * 32.0f);
      EXPECT_EQ(GameUtil::locationFromMapPixelPoint(corner, map), bottomCorner(x, y))
          << x << "," << y;
    }
  }
}

TEST_F(TileMapGeometryTest, TouchesOffTheMapClampToItsEdges) {
  TMXTiledMap* map = wideMap(1.0f);
  ASSERT_NE(map, nullptr);
  const struct {
    Vec2 point;
    Vec2 tile;
  } cases[] = {
      {{-500, 80}, {0, 3}},   // left of the map: column 0
      {{160, -300}, {5, 3}},  // beyond the far corner
      {{160, 900}, {0, 0}},   // above the top corner
      {{1000, 80}, {5, 0}},   // right of the map
      {{0, 0}, {3, 3}},       // the content box's corner lies off the diamond
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GameUtil::tilePosFromTouchPoint(c.point, map), c.tile)
        << c.point.x << "," << c.point.y;
  }
  // An object position is rounded first, halves up: 31.5 counts as 32, 31.4 as 31.
  EXPECT_EQ(GameUtil::tilePosFromObjectPosition(Vec2(31.5f, 16), map), Vec2(3, 3));
  EXPECT_EQ(GameUtil::tilePosFromObjectPosition(Vec2(31.4f, 16), map), Vec2(2, 3));
  EXPECT_EQ(GameUtil::tilePosFromTouchPoint(Vec2(31.5f, 16), map), Vec2(2, 3));
}

TEST_F(TileMapGeometryTest, ReadsTilePropertiesAsNumbers) {
  TMXTiledMap* map = wideMap(1.0f);
  ASSERT_NE(map, nullptr);
  const struct {
    Vec2 tile;
    const char* property;
    const char* layer;
    int value;
  } cases[] = {
      {{5, 1}, "road", "RoadMeta", 1},
      {{4, 0}, "road", "RoadMeta", 1},
      {{0, 0}, "road", "RoadMeta", 0},   // an empty tile
      {{5, 1}, "depth", "RoadMeta", 0},  // no such property
      {{0, 1}, "type", "Meta", 0},       // "Start" is no number
      {{4, 0}, "road", "Meta", 0},  // the revival point has no road property      {{2, 2}, "road",
                                    // "Decor", 0},  // a tile without properties
      {{6, 1}, "road", "RoadMeta", 0},  // column MW is off the map
      {{-1, 1}, "road", "RoadMeta", 0},
      {{5, 4}, "road", "RoadMeta", 0},
      {{5, 1}, "road", "Roads", 0},  // no such layer
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GameUtil::valueFromPropertyAndTilePos(c.tile, map, c.property, c.layer), c.value)
        << c.tile.x << "," << c.tile.y << " " << c.property << " in " << c.layer;
  }
  EXPECT_EQ(GameUtil::touchPointFromTilePos(Vec2(1, 1), map, "Roads"), Vec2());
  EXPECT_EQ(GameUtil::valueFromPropertyAndTilePos(Vec2(5, 1), nullptr, "road", "RoadMeta"), 0);
}

}  // namespace
