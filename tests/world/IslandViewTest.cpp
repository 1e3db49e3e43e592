// The island view as the player meets it: the doors of the open areas with their
// plates and marks, the dungeon list a door opens on the far side, and the reply of
// the dungeon entry that changes to the dungeon walk or leaves everything as it was.
#include "WorldTest.h"
#include "core/GameData.h"
#include "engine/director/FrameLoop.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/MenuTopUi.h"
#include "framework/SceneId.h"
#include "tutorial/Tutorial_DungeonSelectLayer.h"
#include "world/DungeonSelectLayer.h"
#include "world/Layer_Island.h"

namespace worldtest {
namespace {

constexpr int kDungeonEnter = 7;

class IslandViewTest : public WorldTest {
 protected:
  // The map idle, then the island flown to and its view shown.
  Layer_Island* openIsland(int island) {
    Scene_WorldMap* map = enterIdleWorldMap();
    tapIsland(map, island);
    EXPECT_TRUE(
        runUntil([map] { return map->getWorldmapState() == Scene_WorldMap::State_InIsland; }, 2.0));
    engine::runFor(0.3, kFrame);  // the doors and plates pop up
    return map->getIslandLayer(island);
  }
};

// The mark skeleton on a plate, or null.
const engine::SkeletonAnimation* plateMark(const engine::Node* plate) {
  for (engine::Node* child : plate->getChildren()) {
    if (auto* mark = dynamic_cast<engine::SkeletonAnimation*>(child)) return mark;
  }
  return nullptr;
}

TEST_F(IslandViewTest, OnlyOpenAreasShowADoorAPlateAndAMark) {
  Layer_Island* view = openIsland(1);
  engine::Sprite* picture = view->getPicture();
  ASSERT_NE(picture, nullptr);
  EXPECT_FLOAT_EQ(picture->getScale(), 960.0f / 480.0f);

  engine::MenuItem* open = view->getDoor(101);
  ASSERT_NE(open, nullptr);
  EXPECT_TRUE(open->isVisible());
  EXPECT_TRUE(open->isEnabled());
  EXPECT_FLOAT_EQ(open->getScale(), Layer_Island::kDoorScale);
  EXPECT_FLOAT_EQ(open->getPositionX(), 120.5f / 2.0f);
  engine::Node* plate = picture->getChildByTag(Layer_Island::kNamePlateTag);
  ASSERT_NE(plate, nullptr);
  EXPECT_TRUE(plate->isVisible());
  EXPECT_FLOAT_EQ(plate->getScale(), Layer_Island::kShownScale);
  ASSERT_NE(plateMark(plate), nullptr);
  EXPECT_EQ(plateMark(plate)->getCurrentAnimation(), "new") << "dungeon 1003 is untried";

  engine::MenuItem* closed = view->getDoor(102);
  ASSERT_NE(closed, nullptr);
  EXPECT_FALSE(closed->isVisible());
  EXPECT_FALSE(closed->isEnabled());
  engine::Node* closedPlate = picture->getChildByTag(Layer_Island::kNamePlateTag + 1);
  EXPECT_FALSE(closedPlate->isVisible());
  EXPECT_EQ(plateMark(closedPlate), nullptr);
}

// A door on the left half opens the list at the right edge and the reverse; the
// list holds the top bar and its cancel button gives the view back.
TEST_F(IslandViewTest, ADoorOpensTheDungeonListOnTheFarSide) {
  const struct { int island, area, side; } doors[] = {{1, 101, 1}, {2, 201, 1}};
  for (const auto& d : doors) {
    SCOPED_TRACE(d.area);
    GameData* data = GameData::sharedDirector();
    Layer_Island* view = openIsland(d.island);
    tapCentreOf(view->getDoor(d.area));
    engine::RefPtr<DungeonSelectLayer> list = view->getDungeonSelectLayer();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getSide(), d.side);
    EXPECT_EQ(list->getBattleType(), 0);
    EXPECT_EQ(data->areaNo, d.area);
    EXPECT_EQ(data->battleType, 0);
    EXPECT_FALSE(data->areaName.empty());
    EXPECT_EQ(list->getLocalZOrder(), DungeonSelectLayer::kZOrder);
    EXPECT_FALSE(view->isTouchEnabled());
    EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 1);
    engine::runFor(0.6, kFrame);
    EXPECT_EQ(view->getDoorEffect()->getOpacity(), 255);

    tapCentreOf(list->getCancelButton());
    EXPECT_EQ(view->getDungeonSelectLayer(), nullptr);
    engine::runFor(0.6, kFrame);
    EXPECT_EQ(list->getParent(), nullptr);
    EXPECT_TRUE(view->isTouchEnabled());
    EXPECT_EQ(view->getDoorEffect()->getOpacity(), 0);
    EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 0);
  }
}

// The helping-friend choice sends the entry from the list; the island view turns the
// reply into the dungeon walk, or the tutorial dungeon while the tutorial runs.
TEST_F(IslandViewTest, TheEntryReplyChangesToTheDungeonWalk) {
  const struct {
    int tutorialStep;
    int scene;
  } cases[] = {{0, SceneId_Dungeon}, {11, SceneId_TutorialDungeon}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tutorialStep);
    GameData* data = GameData::sharedDirector();
    data->tutorialStep = c.tutorialStep;
    Layer_Island* view = openIsland(1);
    tapCentreOf(view->getDoor(101));
    engine::RefPtr<DungeonSelectLayer> list = view->getDungeonSelectLayer();
    ASSERT_TRUE(list);
    EXPECT_EQ(dynamic_cast<Tutorial_DungeonSelectLayer*>(list.get()) != nullptr,
              c.tutorialStep != 0);
    data->dungeonNo = 1003;
    list->send_network(kDungeonEnter, 0, Json::Value(Json::objectValue));
    ASSERT_TRUE(pumpUntil([data, &c] { return data->currentSceneId == c.scene; }));
    EXPECT_EQ(data->previousSceneId, SceneId_WorldMap);
    EXPECT_EQ(list->getParent(), nullptr) << "the list is removed";
    EXPECT_EQ(view->getDungeonSelectLayer(), nullptr);
    EXPECT_EQ(received("/dungeonEnt").back()["dungeon_no"].asInt(), 1003);
    EXPECT_FALSE(data->dungeonMonsters.empty()) << "the dungeon's content is stored";
    engine::runFor(2.0, kFrame);
    data->currentSceneId = SceneId_WorldMap;
  }
}

TEST_F(IslandViewTest, ARefusedEntryLeavesTheViewAndTheListOpen) {
  Json::Value refusal(Json::objectValue);
  refusal["RESULT"]["state"] = 5;
  refusal["RESULT"]["err_msg"] = "no stamina";
  server_.setReply("/dungeonEnt", refusal);
  GameData* data = GameData::sharedDirector();
  Layer_Island* view = openIsland(1);
  tapCentreOf(view->getDoor(101));
  engine::RefPtr<DungeonSelectLayer> list = view->getDungeonSelectLayer();
  ASSERT_TRUE(list);
  data->dungeonNo = 1001;
  list->send_network(kDungeonEnter, 0, Json::Value(Json::objectValue));
  ASSERT_TRUE(pumpUntil([this] { return received("/dungeonEnt").size() == 1; }));
  ASSERT_TRUE(pumpUntil([list] { return list->isTouchEnabled(); }));
  engine::runFor(1.0, kFrame);
  EXPECT_EQ(data->currentSceneId, SceneId_WorldMap);
  EXPECT_EQ(view->getDungeonSelectLayer(), list.get());
  EXPECT_NE(list->getParent(), nullptr);
  EXPECT_TRUE(view->isVisible());
  tapCentreOf(list->getCancelButton());
  engine::runFor(0.6, kFrame);
}

}  // namespace
}  // namespace worldtest
