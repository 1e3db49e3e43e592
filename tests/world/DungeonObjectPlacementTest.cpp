// The walk's object list from a dungeon map: one object per road tile in scan order,
// the start, and boxes filled with the entry reply's contents in a drawn order.
#include "world/DungeonObjectPlacement.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/EngineTestFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "world/WalkDraws.h"
#include "world/WalkFixtures.h"

namespace {

using engine::Vec2;
namespace placement = DungeonObjectPlacement;

// Builds an expected object with the tag its tile must have, so comparing whole objects checks
// tags too. The tag comes out as 1000 + x * map width + y. Left at their defaults, type2 is 0 and
// the index is kNoIndex, as for a plain road tile.
ObjectInfo object(int type, int x, int y, int type2 = 0, int index = ObjectInfo::kNoIndex) {
  return {type, Vec2(x, y), ObjectInfo::tagFor(x, y, walktest::kMapWidth), type2, index};
}

class DungeonObjectPlacementTest : public enginetest::EngineTest {
 protected:
  // The base set-up runs before the map is loaded. A failed ASSERT here ends the test before its
  // body, so the tests can use map_ without checking it.
  void SetUp() override {
    EngineTest::SetUp();
    map_ = engine::TMXTiledMap::create(walktest::kDungeonMap);
    ASSERT_TRUE(map_);
  }

  // Keeps the map alive for the whole test, since scanMap is handed a plain pointer.
  engine::RefPtr<engine::TMXTiledMap> map_;
};

// The comparison covers order as well as content, because boxSlots holds indexes into the object
// list.
TEST_F(DungeonObjectPlacementTest, EveryRoadTileHoldsOneObjectInScanOrder) {
  const placement::MapObjects found = placement::scanMap(map_.get());
  // x outside, y inside; a Meta tile on the road holds its Meta object alone.
  const std::vector<ObjectInfo> expected = {
      object(ObjectType_Start, 0, 0),
      object(ObjectType_Box, 0, 2),
      object(ObjectType_Road, 1, 0),
      object(ObjectType_Road, 1, 2),
      object(ObjectType_Road, 2, 0),
      object(ObjectType_Road, 2, 1),
      object(ObjectType_Road, 2, 2),  // "Monster"
      object(ObjectType_Road, 2, 3),
      object(ObjectType_End, 2, 4),
      object(ObjectType_Box, 3, 0),
      object(ObjectType_Road, 3, 2),
      object(ObjectType_Revival, 4, 2, kPointUnused),
      object(ObjectType_Heal, 5, 2, kPointUnused),
      object(ObjectType_Road, 5, 3),
      object(ObjectType_Box, 5, 4),
  };
  EXPECT_EQ(found.objects, expected);
  // Positions in the object list, not tiles: entries 1, 9 and 14 are the boxes on (0, 2), (3, 0)
  // and (5, 4).
  EXPECT_EQ(found.boxSlots, (std::vector<int>{1, 9, 14}));
  EXPECT_TRUE(found.hasStart);
  EXPECT_EQ(found.startTile, Vec2(0, 0));
  // Entry 9 is the box on (3, 0) of a map seven tiles wide, so its tag is 1021.
  EXPECT_EQ(found.objects[9].tag, 1000 + 3 * 7 + 0);
}

// The area map loads properly and still gives nothing; a null map is accepted and gives an empty
// list as well.
TEST_F(DungeonObjectPlacementTest, AMapWithoutItsLayersHoldsNoObjects) {
  engine::RefPtr<engine::TMXTiledMap> area = engine::TMXTiledMap::create(walktest::kAreaMap);
  ASSERT_TRUE(area);
  const placement::MapObjects found = placement::scanMap(area.get());
  EXPECT_TRUE(found.objects.empty());
  EXPECT_FALSE(found.hasStart);
  EXPECT_TRUE(placement::scanMap(nullptr).objects.empty());
}

TEST_F(DungeonObjectPlacementTest, BoxesAreFilledEventsFirstAndEmptyOnesVanish) {
  struct FillCase {
    const char* name;
    // Keys by kind, in the order events, bags, treasures, which is also the order they are handed
    // out. In the second case the turned slots give event 7 to (5, 4), bag 3 to (0, 2) and
    // treasure 1 to (3, 0), and treasure 2 finds no slot.
    placement::BoxContents contents;
    // The numbers the shuffle of the slots receives in place of random ones.
    std::vector<long> draws;
    std::vector<ObjectInfo> boxesLeft;  // in list order
  };
  // The three slots (0, 2), (3, 0), (5, 4); draws of 0 and 0 turn them round to
  // (5, 4), (0, 2), (3, 0); draws of 1 and 2 keep them.
  const FillCase cases[] = {
      {"three boxes and one treasure leave one box",
       {{}, {}, {5}},
       {0, 0},
       {object(ObjectType_Box, 5, 4, BoxContent_Treasure, 5)}},
      {"event rewards, then bags, then treasures: the last treasure is left out",
       {{7}, {3}, {1, 2}},
       {0, 0},
       {object(ObjectType_Box, 0, 2, BoxContent_Bag, 3),
        object(ObjectType_Box, 3, 0, BoxContent_Treasure, 1),
        object(ObjectType_Box, 5, 4, BoxContent_Event, 7)}},
      {"draws that keep the slots fill them in scan order",
       {{}, {}, {4, 6}},
       {1, 2},
       {object(ObjectType_Box, 0, 2, BoxContent_Treasure, 4),
        object(ObjectType_Box, 3, 0, BoxContent_Treasure, 6)}},
      {"no contents, no boxes", {}, {0}, {}},
  };
  for (const FillCase& fill : cases) {
    // fillBoxes writes into the object list, so each case scans the map again and starts from
    // empty boxes.
    placement::MapObjects found = placement::scanMap(map_.get());
    placement::fillBoxes(found.objects, found.boxSlots, fill.contents,
                         walktest::Draws(fill.draws).source());
    // Removal has to come after filling: before it no box has content, and taking objects out
    // would shift the indexes in boxSlots.
    placement::removeBoxesWithoutContent(found.objects, fill.contents);
    // The scan gives 15 objects, 3 of them boxes. The 12 others must still be there, which the
    // size check below adds to the boxes left.
    std::vector<ObjectInfo> boxes;
    for (const ObjectInfo& each : found.objects) {
      if (each.type == ObjectType_Box) boxes.push_back(each);
    }
    EXPECT_EQ(boxes, fill.boxesLeft) << fill.name;
    // Only boxes ever go.
    EXPECT_EQ(found.objects.size(), 12 + fill.boxesLeft.size()) << fill.name;
  }
}

// A key counts only within its own kind: 4 is held as a treasure, which keeps the first box but
// not the event box with the same key. An unknown content kind is dropped, and the heal point
// stays although it holds no content.
TEST_F(DungeonObjectPlacementTest, ABoxWhoseContentIsNoLongerHeldIsLeftOut) {
  std::vector<ObjectInfo> objects = {
      object(ObjectType_Box, 0, 2, BoxContent_Treasure, 4),
      object(ObjectType_Box, 3, 0, BoxContent_Event, 4),  // no event 4
      object(ObjectType_Box, 5, 4, BoxContent_Bag, 0),    // bag 0 is held: a key like any
      object(ObjectType_Box, 1, 0, 7, 4),                 // no such content
      object(ObjectType_Heal, 5, 2, kPointUsed),
  };
  placement::removeBoxesWithoutContent(objects, {{}, {0}, {4}});
  EXPECT_EQ(objects, (std::vector<ObjectInfo>{object(ObjectType_Box, 0, 2, BoxContent_Treasure, 4),
                                              object(ObjectType_Box, 5, 4, BoxContent_Bag, 0),
                                              object(ObjectType_Heal, 5, 2, kPointUsed)}));
}

// Tile (2, 0) holds a road and then a box. The road goes and the box stays, so removing by tile
// uncovers the next object there.
TEST(DungeonObjectRemovalTest, OnlyTheFirstObjectOnTheTileGoes) {
  std::vector<ObjectInfo> objects = {object(ObjectType_Road, 1, 0), object(ObjectType_Road, 2, 0),
                                     object(ObjectType_Box, 2, 0, BoxContent_Treasure, 1)};
  EXPECT_TRUE(placement::removeFirstOnTile(objects, Vec2(2, 0)));
  EXPECT_EQ(objects,
            (std::vector<ObjectInfo>{object(ObjectType_Road, 1, 0),
                                     object(ObjectType_Box, 2, 0, BoxContent_Treasure, 1)}));
  // A tile without objects returns false and leaves the list as it was.
  EXPECT_FALSE(placement::removeFirstOnTile(objects, Vec2(6, 4)));
  EXPECT_EQ(objects.size(), 2u);
}

}  // namespace
