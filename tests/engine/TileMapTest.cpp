// Tile maps read from our fixture files: sizes, layers in every data encoding, tile
// properties, object groups, external tilesets and where each tile stands.
#include <cstdint>
#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/tilemap/TMXLayer.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "support/LogCapture.h"

namespace enginetest {
namespace {

using engine::Size;
using engine::TMXLayer;
using engine::TMXTiledMap;
using engine::Vec2;

const std::string kDir = std::string(TROVASK_FIXTURES_DIR) + "/tilemaps/";

// Each layer's ids row by row, as the fixture's generator wrote them.
std::vector<std::uint32_t> layerIds(const TMXLayer* layer) {
  std::vector<std::uint32_t> ids;
  for (int y = 0; y < layer->getLayerSize().height; ++y) {
    for (int x = 0; x < layer->getLayerSize().width; ++x)
      ids.push_back(layer->getTileGIDAt(Vec2(x, y)));
  }
  return ids;
}

using TileMapTest = EngineTest;

TEST_F(TileMapTest, ReadsTheWideIsometricMapInEveryEncoding) {
  TMXTiledMap* map = TMXTiledMap::create(kDir + "dungeon_wide.tmx");
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->getMapOrientation(), engine::TMXOrientation::Isometric);
  EXPECT_EQ(map->getMapSize(), Size(6, 4));
  EXPECT_EQ(map->getTileSize(), Size(64, 32));
  EXPECT_EQ(map->getContentSize(), Size(320, 160));
  EXPECT_EQ(map->getProperty("bgm"), "dungeon01");

  // Layers are the map's children in file order, found by name.
  ASSERT_EQ(map->getChildrenCount(), 4u);
  const char* names[] = {"Ground", "Meta", "RoadMeta", "Decor"};
  for (int i = 0; i < 4; ++i) {
    auto* layer = dynamic_cast<TMXLayer*>(map->getChildren()[i]);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getLayerName(), names[i]);
    EXPECT_EQ(map->getLayer(names[i]), layer);
    EXPECT_EQ(layer->getLocalZOrder(), i);
    EXPECT_EQ(layer->getLayerSize(), Size(6, 4));
    EXPECT_EQ(layer->getContentSize(), map->getContentSize());
  }
  EXPECT_EQ(map->getLayer("Roads"), nullptr);
  EXPECT_TRUE(map->getLayer("Ground")->isVisible());
  EXPECT_FALSE(map->getLayer("Meta")->isVisible());
  EXPECT_EQ(map->getLayer("Decor")->getOpacity(), 128);
  EXPECT_EQ(map->getLayer("Meta")->getProperty("note"), "start, boss, boxes and spots");

  // zlib, csv, gzip and raw base64.
  std::vector<std::uint32_t> ground;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) ground.push_back(9 + (x + y) % 4);
  }
  EXPECT_EQ(layerIds(map->getLayer("Ground")), ground);
  EXPECT_EQ(layerIds(map->getLayer("Meta")),
            (std::vector<std::uint32_t>{0, 0, 0, 0, 6, 0, 1, 0, 4, 3, 0, 0,
                                        0, 0, 0, 0, 0, 3, 0, 5, 0, 0, 0, 2}));
  EXPECT_EQ(layerIds(map->getLayer("RoadMeta")),
            (std::vector<std::uint32_t>{0, 0, 0, 0, 7, 0, 7, 7, 7, 7, 7, 7,
                                        0, 7, 0, 0, 0, 7, 0, 7, 0, 0, 0, 7}));
  std::uint32_t flags = 0;
  EXPECT_EQ(map->getLayer("Decor")->getTileGIDAt(Vec2(2, 2), &flags), 10u);
  EXPECT_EQ(flags, engine::kTMXFlippedHorizontally);
  EXPECT_EQ(map->getLayer("Decor")->getTileGIDAt(Vec2(3, 3), &flags), 12u);
  EXPECT_EQ(flags, 0u);
  // Outside the layer there is no tile.
  for (const Vec2& outside : {Vec2(-1, 0), Vec2(6, 0), Vec2(0, 4), Vec2(0, -0.5f)}) {
    EXPECT_EQ(map->getLayer("Meta")->getTileGIDAt(outside), 0u) << outside.x << "," << outside.y;
  }

  // Tile properties by id, whatever the flip bits; tiles without any have none.
  const struct {
    std::uint32_t gid;
    const char* key;
    const char* value;
  } properties[] = {{1, "type", "Start"}, {2, "type", "End"},
                    {3, "type", "Box"},   {4, "type", "Monster"},
                    {5, "type", "heal"},  {6, "type", "revival"},
                    {7, "road", "1"},     {7 | engine::kTMXFlippedVertically, "road", "1"}};
  for (const auto& c : properties) {
    const engine::TMXProperties* found = map->getPropertiesForGID(c.gid);
    ASSERT_NE(found, nullptr) << c.gid;
    EXPECT_EQ(found->at(c.key), c.value) << c.gid;
  }
  EXPECT_EQ(map->getPropertiesForGID(8), nullptr);
  EXPECT_EQ(map->getPropertiesForGID(9), nullptr);
  EXPECT_EQ(map->getPropertiesForGID(0), nullptr);

  // Objects: y runs up from the far end of the row axis (4 rows of 32 pixels).
  const engine::TMXObjectGroup* group = map->getObjectGroup("BackgroundObject");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(map->getObjectGroup("Objects"), nullptr);
  ASSERT_EQ(group->getObjects().size(), 2u);
  const engine::TMXObject& tree = group->getObjects()[0];
  EXPECT_EQ(tree.name, "tree01.png");
  EXPECT_EQ(Vec2(tree.x, tree.y), Vec2(64, 96));
  const engine::TMXObject* rock = group->getObject("rock02.png");
  ASSERT_NE(rock, nullptr);
  EXPECT_EQ(rock->type, "rock");
  EXPECT_EQ(Vec2(rock->x, rock->y), Vec2(96.5f, 120));
  EXPECT_EQ(Size(rock->width, rock->height), Size(16, 8));
  EXPECT_EQ(rock->properties.at("depth"), "3");
}

TEST_F(TileMapTest, IsometricTilesFillTheDiamondOfTheContentBox) {
  for (const float scale : {1.0f, 2.0f}) {
    director()->setContentScaleFactor(scale);
    TMXTiledMap* map = TMXTiledMap::create(kDir + "dungeon_wide.tmx");
    ASSERT_NE(map, nullptr);
    const TMXLayer* layer = map->getLayer("Ground");
    const Size box = map->getContentSize();
    EXPECT_EQ(box, Size(320 / scale, 160 / scale));
    const float halfWidth = 32 / scale, height = 32 / scale;
    // A tile's picture is a tile-sized box; the diamond's corners touch the content box.
    const Vec2 top = layer->getPositionAt(Vec2(0, 0)) + Vec2(halfWidth, height);
    const Vec2 right = layer->getPositionAt(Vec2(5, 0)) + Vec2(2 * halfWidth, height / 2);
    const Vec2 bottom = layer->getPositionAt(Vec2(5, 3)) + Vec2(halfWidth, 0);
    const Vec2 left = layer->getPositionAt(Vec2(0, 3)) + Vec2(0, height / 2);
    // The top corner lies the map height (4) in half tiles from the left edge.
    EXPECT_EQ(top, Vec2(4 * halfWidth, box.height)) << scale;
    EXPECT_EQ(right.x, box.width) << scale;
    EXPECT_EQ(bottom.y, 0.0f) << scale;
    EXPECT_EQ(left.x, 0.0f) << scale;
    // Columns run down to the right, rows down to the left, half a tile each.
    EXPECT_EQ(layer->getPositionAt(Vec2(2, 1)) - layer->getPositionAt(Vec2(1, 1)),
              Vec2(halfWidth, -height / 2));
    EXPECT_EQ(layer->getPositionAt(Vec2(1, 2)) - layer->getPositionAt(Vec2(1, 1)),
              Vec2(-halfWidth, -height / 2));
  }
}

TEST_F(TileMapTest, ReadsExternalTilesetsAndTileElements) {
  TMXTiledMap* map = TMXTiledMap::create(kDir + "town_square.tmx");
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->getMapOrientation(), engine::TMXOrientation::Orthogonal);
  EXPECT_EQ(map->getContentSize(), Size(96, 96));
  const TMXLayer* floor = map->getLayer("Floor");
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(layerIds(floor), (std::vector<std::uint32_t>{1, 2, 1, 0, 3, 4, 4, 4, 2}));
  ASSERT_NE(map->getPropertiesForGID(2), nullptr);
  EXPECT_EQ(map->getPropertiesForGID(2)->at("walk"), "0");
  // Row 0 is the top row.
  EXPECT_EQ(floor->getPositionAt(Vec2(0, 0)), Vec2(0, 64));
  EXPECT_EQ(floor->getPositionAt(Vec2(2, 2)), Vec2(64, 0));
}

TEST_F(TileMapTest, AMissingOrRefusedFileGivesNoMapAndSaysWhy) {
  test::LogCapture log;
  EXPECT_EQ(TMXTiledMap::create(kDir + "no_such_map.tmx"), nullptr);
  EXPECT_TRUE(log.mentions("no_such_map.tmx: the file cannot be read"));
  // A tileset file is not a map.
  EXPECT_EQ(TMXTiledMap::create(kDir + "town.tsx"), nullptr);
  EXPECT_TRUE(log.mentions("town.tsx: the root element is not a map"));
}

}  // namespace
}  // namespace enginetest
