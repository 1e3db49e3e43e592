// The walk scene's maps, object list and saved walk: a fresh placement on the start
// tile, a walk restored after a won fight by a new scene that reads the stored file
// as a restarted process would, and saved walks that cannot be used starting afresh.
#include "world/Scene_Dungeon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/BattleType.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/UserDefaultKey.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "engine/tilemap/TMXLayer.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "support/LogCapture.h"
#include "support/TestEnvironment.h"
#include "world/DungeonDirection.h"
#include "world/WalkFixtures.h"

namespace {

using engine::Vec2;

constexpr int kArea = 11;
constexpr int kDungeon = 101;
// Even draws pick the map's first variant and turn the three box slots round to
// (5, 4), (0, 2), (3, 0).
const DungeonRandom kEvenDraws = [] { return 0L; };

class SceneDungeonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPaths_ = engine::FileUtils::getInstance()->getSearchPaths();
    engine::FileUtils::getInstance()->setSearchPaths({walktest::kMapsDir});
    DataSheet* sheet = DataSheet::getInstance();
    sheet->m_areaDataMap[kArea].area_file_name = "walk_area";
    sheet->m_dungeonDataMap[kDungeon].metaName = "walk_meta";
    GameData* data = GameData::sharedDirector();
    data->setBattleType(eBattleType_Dungeon);
    data->areaNo = kArea;
    data->dungeonNo = kDungeon;
    // An event reward and a treasure for three boxes.
    data->dungeonEvents[7].seq = 7;
    data->dungeonTreasures[5].seq = 5;
  }
  void TearDown() override { engine::FileUtils::getInstance()->setSearchPaths(savedPaths_); }

  // A walk scene with its maps and objects, as it sets itself up on entering.
  static engine::RefPtr<Scene_Dungeon> enter() {
    engine::RefPtr<Scene_Dungeon> scene = Scene_Dungeon::create();
    EXPECT_TRUE(scene);
    scene->setRandomSource(kEvenDraws);
    scene->drawTiledMap();
    scene->initObjectData();
    scene->drawCharacter();
    return scene;
  }

  static std::vector<ObjectInfo> boxesOf(const Scene_Dungeon& scene) {
    std::vector<ObjectInfo> boxes;
    for (const ObjectInfo& object : scene.getObjectList()) {
      if (object.type == ObjectType_Box) boxes.push_back(object);
    }
    return boxes;
  }

  static void moveAvatarTo(Scene_Dungeon& scene, const Vec2& tile) {
    scene.getPlayerLayer()->setPosition(
        GameUtil::locationFromTilePos(tile, scene.getAreaMap(), true));
  }

  test::TestEnvironment env_;
  std::vector<std::string> savedPaths_;
};

TEST_F(SceneDungeonTest, AFreshWalkStartsOnTheStartTileWithItsBoxesFilled) {
  engine::RefPtr<Scene_Dungeon> scene = enter();
  engine::TMXTiledMap* area = scene->getAreaMap();
  engine::TMXTiledMap* dungeon = scene->getDungeonMap();
  ASSERT_TRUE(area && dungeon);
  // The dungeon map lies unseen on the area map, its Meta layer hidden as well.
  EXPECT_EQ(dungeon->getParent(), area);
  EXPECT_FALSE(dungeon->isVisible());
  EXPECT_FALSE(dungeon->getLayer("Meta")->isVisible());
  EXPECT_EQ(area->getAnchorPoint(), Vec2(0, 0));
  // The background object stands where its pixel point is on the area map.
  const engine::Node* tree = nullptr;
  for (const engine::Node* child : area->getChildren()) {
    if (child != dungeon && child != scene->getPlayerLayer()) tree = child;
  }
  ASSERT_NE(tree, nullptr);
  const engine::TMXObject* placed =
      area->getObjectGroup("BackgroundObject")->getObject("tree01.png");
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(tree->getPosition(),
            GameUtil::locationFromMapPixelPoint(Vec2(placed->x, placed->y), area));
  EXPECT_EQ(tree->getAnchorPoint(), Vec2(0.5f, 0));

  EXPECT_EQ(scene->getPlayerTile(), Vec2(0, 0));
  EXPECT_EQ(scene->getCameFromDirection(), kNoDirection);
  EXPECT_EQ(scene->getPlayerLayer()->getPosition(),
            GameUtil::locationFromTilePos(Vec2(0, 0), area, true));
  EXPECT_EQ(boxesOf(*scene),
            (std::vector<ObjectInfo>{{ObjectType_Box, Vec2(0, 2), 1002, BoxContent_Treasure, 5},
                                     {ObjectType_Box, Vec2(5, 4), 1039, BoxContent_Event, 7}}));
  EXPECT_EQ(scene->getObjectList().size(), 14u);
}

TEST_F(SceneDungeonTest, AWalkRestoredAfterAWonFightGoesOnWithTheSameObjectsLeft) {
  std::vector<ObjectInfo> left;
  {
    engine::RefPtr<Scene_Dungeon> before = enter();
    // The fight begins on the fixed encounter spot (2, 2).
    moveAvatarTo(*before, Vec2(2, 2));
    before->saveCurrentData();
    EXPECT_EQ(before->getPlayerTile(), Vec2(2, 2));
    left = before->getObjectList();
  }
  const auto spot = std::find_if(left.begin(), left.end(),
                                 [](const ObjectInfo& o) { return o.tile == Vec2(2, 2); });
  ASSERT_NE(spot, left.end());
  left.erase(spot);

  // The battle destroyed the walk; the won fight builds it anew.
  engine::UserDefault::getInstance()->reload();
  GameData::sharedDirector()->setDungeonEnterState(TileMapEnterState_AfterWin);
  engine::RefPtr<Scene_Dungeon> after = enter();
  EXPECT_EQ(after->getObjectList(), left);
  EXPECT_EQ(after->getPlayerTile(), Vec2(2, 2));
  EXPECT_EQ(after->getCameFromDirection(), kNoDirection);
  EXPECT_EQ(after->getPlayerLayer()->getPosition(),
            GameUtil::locationFromTilePos(Vec2(2, 2), after->getAreaMap(), true));

  // Saved again on the same tile: nothing more goes, the spot is already gone.
  after->saveCurrentData();
  engine::UserDefault::getInstance()->reload();
  EXPECT_EQ(enter()->getObjectList(), left);
}

TEST_F(SceneDungeonTest, ASavedWalkThatCannotBeUsedStartsAfresh) {
  const std::string listKey = GameData::getDataKey(UserDefaultKey_TiledMapObjectList);
  const std::vector<ObjectInfo> fresh = enter()->getObjectList();
  for (const char* spoiled : {"", "{\n   \"object\" : [\n      {\n         \"index\" : -1,"}) {
    engine::RefPtr<Scene_Dungeon> before = enter();
    moveAvatarTo(*before, Vec2(3, 2));
    before->saveCurrentData();
    engine::UserDefault::getInstance()->setStringForKey(listKey, spoiled);
    engine::UserDefault::getInstance()->flush();
    engine::UserDefault::getInstance()->reload();
    GameData::sharedDirector()->setDungeonEnterState(TileMapEnterState_AfterWin);

    engine::RefPtr<Scene_Dungeon> after = enter();
    EXPECT_FALSE(after->loadCurrentData()) << spoiled;
    EXPECT_EQ(after->getObjectList(), fresh) << spoiled;
    EXPECT_EQ(after->getPlayerTile(), Vec2(0, 0)) << spoiled;
    EXPECT_EQ(after->getCameFromDirection(), kNoDirection) << spoiled;
  }
}

TEST_F(SceneDungeonTest, RestoredBoxesWhoseContentsAreGoneAreLeftOut) {
  enter()->saveCurrentData();
  engine::UserDefault::getInstance()->reload();
  GameData::sharedDirector()->dungeonTreasures.clear();
  engine::RefPtr<Scene_Dungeon> after = enter();
  EXPECT_EQ(boxesOf(*after),
            (std::vector<ObjectInfo>{{ObjectType_Box, Vec2(5, 4), 1039, BoxContent_Event, 7}}));
}

TEST_F(SceneDungeonTest, ASpecialDungeonTakesItsMapsFromTheSpecialAreaRecords) {
  GameData* data = GameData::sharedDirector();
  data->setBattleType(eBattleType_SpecialDungeon);
  data->areaNo = 5;
  data->dungeonNo = 2;
  data->specialDungeonInfo.areas[5].area_file_name = "walk_area";
  SpecialDungeon other;
  other.dungeon_no = 1;
  other.tmx_meta_id = "missing_meta";
  SpecialDungeon chosen;
  chosen.dungeon_no = 2;
  chosen.tmx_meta_id = "walk_meta_1";
  data->specialDungeonInfo.dungeons.emplace(5, other);
  data->specialDungeonInfo.dungeons.emplace(5, chosen);
  engine::RefPtr<Scene_Dungeon> scene = enter();
  ASSERT_TRUE(scene->getDungeonMap());
  EXPECT_EQ(scene->getDungeonMap()->getMapSize(), engine::Size(7, 5));
  // No contents: every box vanishes.
  EXPECT_TRUE(boxesOf(*scene).empty());
}

TEST_F(SceneDungeonTest, TheDrawPicksTheMapVariantAndAMissingOneLeavesNoMaps) {
  GameData::sharedDirector()->debugLevel = 1;
  test::LogCapture logs;
  engine::RefPtr<Scene_Dungeon> scene = Scene_Dungeon::create();
  ASSERT_TRUE(scene);
  // An odd draw picks the second variant, which this dungeon lacks.
  scene->setRandomSource([] { return 7L; });
  scene->drawTiledMap();
  EXPECT_TRUE(logs.contains("strAreaName : walk_area.tmx"));
  EXPECT_TRUE(logs.contains("strDungeonName : walk_meta_2.tmx"));
  EXPECT_FALSE(scene->getAreaMap());
  EXPECT_FALSE(scene->getDungeonMap());
  scene->initObjectData();
  scene->drawCharacter();
  EXPECT_TRUE(scene->getObjectList().empty());
  EXPECT_FALSE(scene->getPlayerLayer());

  // What it has is still kept and read back.
  scene->saveCurrentData();
  EXPECT_TRUE(scene->loadCurrentData());
  for (const char* line :
       {"Scene_Dungeon::saveCurrentData begin", "Scene_Dungeon::saveCurrentData end",
        "Scene_Dungeon::loadCurrentData begin", "Scene_Dungeon::loadCurrentData end"}) {
    EXPECT_TRUE(logs.contains(line)) << line;
  }
}

}  // namespace
