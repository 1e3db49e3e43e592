// The world map as the player meets it: the fit of the picture, the opening zoom, the
// island marks after the first list of special areas, the flight to an island and
// back, the quest flight, the special island and the way back to the hub.
#include "WorldTest.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/QuestInfo.h"
#include "core/UserDefaultKey.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/director/GLView.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/storage/UserDefault.h"
#include "engine/scene/Menu.h"
#include "framework/CommonPopup.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"
#include "engine/scene/MenuItem.h"
#include "world/Layer_Island.h"
#include "world/SpecialAreaSelectLayer.h"

namespace worldtest {
namespace {

constexpr int kQuestToArea201 = 4;  // its link area lies on island 2

// Writes the quest straight into the player's list, replacing an entry with the same number. It
// has to be called before the map is entered, since the marks are chosen from this list.
void acceptQuest(int questId) {
  QuestDetailInfo quest;
  quest.quest_id = questId;
  quest.progress = 1;
  GameData::sharedDirector()->questInfo.questList[questId] = quest;
}

// Visibility is asked first, because a hidden mark can still hold the name of an animation.
std::string markOf(const Scene_WorldMap* map, int island) {
  const engine::SkeletonAnimation* mark = map->getMark(island);
  return mark->isVisible() ? mark->getCurrentAnimation() : "hidden";
}

// Compares each axis with a tolerance of 0.01, as the expected positions come from scaled float
// values that need not match to the last bit.
bool near(const engine::Vec2& a, const engine::Vec2& b) {
  return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
}

class WorldMapTest : public WorldTest {};

TEST_F(WorldMapTest, TheFirstListMarksTheIslandsAndLaterOnesOpenTheSpecialAreas) {
  acceptQuest(kQuestToArea201);
  Scene_WorldMap* map = enterIdleWorldMap();
  // The map asks for this list by itself on the way in. The later counts build on this one
  // request.
  ASSERT_EQ(received("/spDungeonList").size(), 1u);
  EXPECT_FALSE(map->isFirstLoad());
  // Island 1 holds an untried dungeon, a quest points at island 2, the listed special
  // dungeon is new; the hub's island and the closed islands carry no mark.
  const char* const marks[] = {"hidden", "new",    "quest",  "hidden",
                               "hidden", "hidden", "hidden", "new"};
  for (int island = 0; island < Scene_WorldMap::kIslandCount; ++island) {
    EXPECT_EQ(markOf(map, island), marks[island]) << island;
    // The hub's island has a mark to check but is left out of the overlay check. Of the others,
    // islands 1 and 2 and the special one must be uncovered.
    if (island == 0) continue;
    const bool open = island <= 2 || island == Scene_WorldMap::kSpecialIsland;
    EXPECT_EQ(map->getOverlay(island)->isVisible(), !open) << island;
  }
  engine::runFor(0.2, kFrame);
  EXPECT_EQ(map->getNameTag(3)->getOpacity(), 255) << "the tags have faded in";
  EXPECT_EQ(map->getLockPicture(), nullptr);
  // The count returns to 0 only when each hold on the top bar's touches has been released.
  EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 0);

  tapIsland(map, Scene_WorldMap::kSpecialIsland);
  // The tap sends a second request, and the layer opens once its answer has arrived, so the wait
  // has to serve the network as well as the frames.
  ASSERT_TRUE(pumpUntil([map] { return map->getCurrentLayer() != nullptr; }));
  EXPECT_EQ(received("/spDungeonList").size(), 2u);
  EXPECT_NE(dynamic_cast<SpecialAreaSelectLayer*>(map->getCurrentLayer()), nullptr);
  EXPECT_EQ(GameData::sharedDirector()->islandNo, Scene_WorldMap::kSpecialIsland);
  EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 1) << "held by the list";

  // The helping-friend choice of a special dungeon sends its entry from the list.
  GameData::sharedDirector()->dungeonNo = 9001;
  // The body is empty, yet the server receives 9001: the dungeon's number is taken from GameData,
  // which is why it is set first.
  map->getCurrentLayer()->send_network(59, 0, Json::Value(Json::objectValue));
  ASSERT_TRUE(
      pumpUntil([] { return GameData::sharedDirector()->currentSceneId == SceneId_Dungeon; }));
  EXPECT_EQ(received("/spDungeonEnt").at(0)["dungeon_no"].asInt(), 9001);
}

TEST_F(WorldMapTest, TheSpecialIslandBelowItsLevelShowsTheLevelPopupAndStays) {
  // Set before the map is built, because the lock picture and the hidden name tag are already in
  // place when it becomes idle.
  GameData::sharedDirector()->userInfo.lv = 2;  // the fixture unlocks it at rank 3
  Scene_WorldMap* map = enterIdleWorldMap();
  ASSERT_NE(map->getLockPicture(), nullptr);
  EXPECT_FALSE(map->getNameTag(Scene_WorldMap::kSpecialIsland)->isVisible());

  tapIsland(map, Scene_WorldMap::kSpecialIsland);
  PopupManager* popups = PopupManager::sharedDirector();
  ASSERT_EQ(popups->getPopupCount(), 1u);
  EXPECT_EQ(popups->currentPopup()->getKind(), PopupType_Message);
  // The one request is the map's own from its start. The tap is stopped by the level before it can
  // send another.
  EXPECT_EQ(received("/spDungeonList").size(), 1u) << "no list asked for";
  EXPECT_EQ(map->getWorldmapState(), Scene_WorldMap::State_Idle);
  popups->popPopup(false);
}

// With a table older than announced, the map's touch stays off and the popup of the
// first list's version check leads back to the title.
TEST_F(WorldMapTest, OutdatedTablesKeepTheMapUntouchableAndLeadBackToTheTitle) {
  // A stored version of -1 makes this table count as older than the one the server announces. It
  // must be written before the map sends its first request.
  engine::UserDefault::getInstance()->setIntegerForKey(
      GameData::getDataKey(UserDefaultKey_VerInfoMon), -1);
  Scene_WorldMap* map = enterWorldMap(SceneId_Hub);
  // Two separate things are awaited: the server's answer, which brings the version check, and then
  // the end of the opening zoom. The zoom ends as usual even though the touch stays off.
  ASSERT_TRUE(pumpUntil([map] { return !map->isFirstLoad(); }));
  ASSERT_TRUE(
      runUntil([map] { return map->getWorldmapState() == Scene_WorldMap::State_Idle; }, 3.0));
  EXPECT_FALSE(map->isTouchEnabled());
  PopupManager* popups = PopupManager::sharedDirector();
  ASSERT_EQ(popups->getPopupCount(), 1u);
  CommonPopup* popup = popups->currentPopup();
  ASSERT_EQ(popup->getKind(), PopupType_DataOutdated);
  ASSERT_FALSE(popup->getMenu()->getChildren().empty());
  // Gives the popup time to open before its button is tapped.
  engine::runFor(0.5, kFrame);
  tapCentreOf(popup->getMenu()->getChildren().front());
  EXPECT_EQ(GameData::sharedDirector()->currentSceneId, SceneId_Title);
  engine::runFor(2.0, kFrame);
}

// Wide windows fit the picture's width, narrow ones its height; the islands' hit
// rects follow, so a tap on island 1 flies there on either.
TEST_F(WorldMapTest, ThePictureFitsTheWindowAndATapFliesToTheIslandAndBack) {
  // The factor 1.5 in the origins is the scale in both windows, so the picture measures 640 by 400
  // and is shown at 960 by 600. In the 960 x 640 window it leaves 20 free below and above, origin
  // (0, 20). In the 800 x 600 window it reaches 80 past either side, origin (-80, 0).
  const struct {
    int width, height;
    float scale;
    engine::Vec2 origin;
  } windows[] = {
      {960, 640, 960.0f / kMapWidth, {0.0f, (640.0f - kMapHeight * 1.5f) / 2.0f}},
      {800, 600, 600.0f / kMapHeight, {(800.0f - kMapWidth * 1.5f) / 2.0f, 0.0f}},
  };
  for (const auto& window : windows) {
    SCOPED_TRACE(window.width);
    // The window is exchanged before the map is entered, because the map takes its scale and
    // origin from the window's size.
    engine::Director::getInstance()->setOpenGLView(
        engine::GLView::create(window.width, window.height));
    Scene_WorldMap* map = enterIdleWorldMap();
    EXPECT_FLOAT_EQ(map->getNormalScale(), window.scale);
    EXPECT_TRUE(near(map->getOrigin(), window.origin));
    const engine::Rect rect = map->getIslandRect(1);
    // The rect is stored in picture units, scaled first and shifted afterwards. At 960 x 640 its
    // corner is (329 * 1.5, 41 * 1.5 + 20) = (493.5, 81.5) and its width 195.
    EXPECT_TRUE(near(rect.origin, engine::Vec2(329, 41) * window.scale + window.origin));
    EXPECT_FLOAT_EQ(rect.size.width, 130 * window.scale);

    tapIsland(map, 1);
    EXPECT_EQ(GameData::sharedDirector()->islandNo, 1);
    // The state turns busy within the tap itself, so the second tap is refused although no frame
    // has run between them.
    EXPECT_EQ(map->getWorldmapState(), Scene_WorldMap::State_Busy);
    tapIsland(map, 2);
    EXPECT_EQ(GameData::sharedDirector()->islandNo, 1) << "no taps during the flight";
    Layer_Island* view = map->getIslandLayer(1);
    EXPECT_TRUE(view->isVisible());
    ASSERT_TRUE(
        runUntil([map] { return map->getWorldmapState() == Scene_WorldMap::State_InIsland; }, 2.0));
    // At the end of the flight the picture is fully faded and stays at the flight's zoom of 2.8,
    // whatever scale the window gave it.
    EXPECT_EQ(map->getMapPicture()->getOpacity(), 0);
    EXPECT_FLOAT_EQ(map->getMapPicture()->getScaleX(), 2.8f);
    EXPECT_TRUE(view->isTouchEnabled());
    EXPECT_EQ(map->getMoveEffect()->getCurrentAnimation(), "play");

    // Taps on the map do nothing while an island is open.
    tapIsland(map, 2);
    EXPECT_EQ(GameData::sharedDirector()->islandNo, 1);

    // The way back plays the flight's effect in reverse and has to restore what the flight
    // changed: opacity, scale, position and the hold on touches.
    tapCentreOf(view->getWorldMapButton());
    EXPECT_EQ(map->getMoveEffect()->getCurrentAnimation(), "reverse");
    ASSERT_TRUE(
        runUntil([map] { return map->getWorldmapState() == Scene_WorldMap::State_Idle; }, 2.0));
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(map->getMapPicture()->getOpacity(), 255);
    EXPECT_FLOAT_EQ(map->getMapPicture()->getScaleX(), window.scale);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The picture is placed by its middle, so at rest it stands at the window's centre even where
    // its origin is negative.
    EXPECT_TRUE(near(map->getMapPicture()->getPosition(), {win.width / 2, win.height / 2}));
    EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 0);
  }
}

// Back from a dungeon of an island the view opens at once; back from a special one
// the opening zoom starts from the special island.
TEST_F(WorldMapTest, TheWayBackFromADungeonReopensTheIslandOrZoomsFromTheSpecialIsland) {
  // Battle type 3 stands for a special dungeon, which has no island view to reopen. With type 0 a
  // dungeon or battle reopens the island, while the hub leads to the opening zoom whatever island
  // was last chosen.
  const struct {
    int previous;
    int battleType;
    bool islandOpen;
  } cases[] = {
      {SceneId_Dungeon, 0, true},  {SceneId_Battle, 0, true},  {SceneId_TutorialBattle, 0, true},
      {SceneId_Dungeon, 3, false}, {SceneId_Battle, 3, false}, {SceneId_Hub, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.previous << "/" << c.battleType);
    GameData* data = GameData::sharedDirector();
    data->battleType = c.battleType;
    // Island 2 is remembered in each case, so the cases differ only in whether the map reopens it
    // or puts the hub's island in its place.
    data->islandNo = 2;
    Scene_WorldMap* map = enterWorldMap(c.previous);
    // Checked before any further wait, as a reopened view has to be there from the start and not
    // after a flight.
    EXPECT_EQ(map->getIslandLayer(2)->isVisible(), c.islandOpen);
    if (c.islandOpen) {
      EXPECT_FLOAT_EQ(map->getMapPicture()->getScaleX(), map->getNormalScale()) << "no zoom";
      ASSERT_TRUE(runUntil(
          [map] { return map->getWorldmapState() == Scene_WorldMap::State_InIsland; }, 1.0));
    } else {
      EXPECT_EQ(data->islandNo, Scene_WorldMap::kHubIsland);
      // The zoom starts at 3.0 over the special island and at 3.3 over the hub's.
      const int start = c.battleType == 3 ? Scene_WorldMap::kSpecialIsland : 0;
      const float zoom = start == 0 ? 3.3f : 3.0f;
      EXPECT_FLOAT_EQ(map->getMapPicture()->getScaleX(), zoom);
      const engine::Size win = engine::Director::getInstance()->getWinSize();
      // The offset of the island's centre depends on the zoom, so it is asked for at the starting
      // zoom and added to the window's centre.
      EXPECT_TRUE(
          near(map->getMapPicture()->getPosition(),
               engine::Vec2(win.width / 2, win.height / 2) + map->getIslandCenter(start, zoom)));
      ASSERT_TRUE(
          runUntil([map] { return map->getWorldmapState() == Scene_WorldMap::State_Idle; }, 2.0));
      EXPECT_FLOAT_EQ(map->getMapPicture()->getScaleX(), map->getNormalScale());
    }
    // The list is requested on each entry. Waiting for it here keeps a late answer from falling
    // into the next case's map.
    ASSERT_TRUE(pumpUntil([map] { return !map->isFirstLoad(); }));
    engine::runFor(1.0, kFrame);
    EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 0);
  }
}

TEST_F(WorldMapTest, TheQuestTargetFliesToItsIslandAndOpensItsAreaByItself) {
  GameData* data = GameData::sharedDirector();
  // The target has to be set before entry, since the map looks it up once the opening zoom is
  // over. The quest's linked area, 201, tells it to fly to island 2.
  data->questMoveTarget = kQuestToArea201;
  Scene_WorldMap* map = enterWorldMap(SceneId_Hub);
  EXPECT_FLOAT_EQ(map->getMapPicture()->getScaleX(), 3.3f) << "it starts over the hub's island";
  // The island number changes when the flight begins, not when it ends, so the view is already
  // visible here while the map is still moving.
  ASSERT_TRUE(runUntil([data] { return data->islandNo == 2; }, 2.0));
  Layer_Island* view = map->getIslandLayer(2);
  EXPECT_TRUE(view->isVisible());
  ASSERT_TRUE(
      runUntil([map] { return map->getWorldmapState() == Scene_WorldMap::State_InIsland; }, 2.0));
  EXPECT_FALSE(view->isTouchEnabled()) << "the view waits to open the quest's area";

  // Sent between the arrival and the opening of the area. Were the key obeyed now, the map would
  // fly back while the view still had an area to open.
  engine::KeypadDispatcher::getInstance()->dispatchBackClicked();
  EXPECT_TRUE(view->isVisible()) << "the back key waits for the target to clear";

  ASSERT_TRUE(runUntil([view] { return view->getDungeonSelectLayer() != nullptr; }, 2.0));
  EXPECT_EQ(data->areaNo, 201);
  EXPECT_EQ(data->questMoveTarget, 0);
  ASSERT_TRUE(pumpUntil([map] { return !map->isFirstLoad(); }));
}

// A target whose area has no open door on its island is forgotten once the view has
// waited for it, and the view takes touches again.
TEST_F(WorldMapTest, AQuestTargetOfAClosedAreaGivesTheViewBack) {
  // The quest is put into the tables rather than the player's list, as the target's area is looked
  // up there.
  QuestData quest;
  quest.quest_id = 50;
  quest.quest_link_area = 102;  // on island 1, not open yet
  DataSheet::getInstance()->m_questDataMap[quest.quest_id] = quest;
  GameData* data = GameData::sharedDirector();
  data->questMoveTarget = quest.quest_id;
  Scene_WorldMap* map = enterWorldMap(SceneId_Hub);
  // The limit covers the opening zoom and the flight together. The map flies to the island even
  // though the area is closed, because only the view finds out that no door is open.
  ASSERT_TRUE(
      runUntil([map] { return map->getWorldmapState() == Scene_WorldMap::State_InIsland; }, 3.0));
  engine::RefPtr<Layer_Island> view = map->getIslandLayer(1);
  EXPECT_FALSE(view->isTouchEnabled());
  // Clearing the target ends the wait of the view, so its touch is back on at the same moment.
  ASSERT_TRUE(runUntil([data] { return data->questMoveTarget == 0; }, 2.0));
  EXPECT_TRUE(view->isTouchEnabled());
  EXPECT_EQ(view->getDungeonSelectLayer(), nullptr);
  ASSERT_TRUE(pumpUntil([map] { return !map->isFirstLoad(); }));
  engine::runFor(0.5, kFrame);
  // With the target gone the back key works again, which shows that the view was not left locked.
  engine::KeypadDispatcher::getInstance()->dispatchBackClicked();
  ASSERT_TRUE(
      runUntil([map] { return map->getWorldmapState() == Scene_WorldMap::State_Idle; }, 2.0));
  EXPECT_FALSE(view->isVisible());
}

TEST_F(WorldMapTest, AQuestTargetThatLeadsNowhereIsIgnored) {
  GameData* data = GameData::sharedDirector();
  // The lookup fails, and the map must then open as it does without a target and come to rest with
  // no island view shown.
  data->questMoveTarget = 999;  // no such quest
  Scene_WorldMap* map = enterIdleWorldMap();
  EXPECT_EQ(data->islandNo, Scene_WorldMap::kHubIsland);
  EXPECT_FALSE(map->getIslandLayer(1)->isVisible());
  EXPECT_FALSE(map->getIslandLayer(2)->isVisible());
}

// The back key and the hub's island both zoom into island 0 and change to the hub.
TEST_F(WorldMapTest, TheBackKeyAndTheHubsIslandLeadBackToTheHub) {
  // Each round enters a fresh map, since the first one has already gone over to the hub.
  for (bool backKey : {true, false}) {
    SCOPED_TRACE(backKey);
    Scene_WorldMap* map = enterIdleWorldMap();
    if (backKey) {
      engine::KeypadDispatcher::getInstance()->dispatchBackClicked();
    } else {
      tapIsland(map, Scene_WorldMap::kHubIsland);
    }
    EXPECT_EQ(map->getWorldmapState(), Scene_WorldMap::State_Busy);
    // The bar goes when the zoom begins, before the scene number changes, so it is checked without
    // running a frame.
    EXPECT_EQ(MenuTopUi::sharedDirector()->getParent(), nullptr) << "the top bar is removed";
    ASSERT_TRUE(
        runUntil([] { return GameData::sharedDirector()->currentSceneId == SceneId_Hub; }, 2.0));
    // The closing zoom ends at 3.3, the value at which the opening zoom starts when the player
    // comes from the hub.
    EXPECT_FLOAT_EQ(map->getMapPicture()->getScaleX(), 3.3f);
    EXPECT_EQ(GameData::sharedDirector()->previousSceneId, SceneId_WorldMap);
    EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 0);
    // Lets the change to the hub finish before the next round puts another map on screen.
    engine::runFor(2.0, kFrame);
  }
}

TEST_F(WorldMapTest, ACloudThatLeavesOnTheLeftComesBackBeyondTheRightEdge) {
  Scene_WorldMap* map = enterWorldMap(SceneId_Hub);
  engine::Sprite* first = map->getClouds().at(0).get();
  engine::Sprite* third = map->getClouds().at(2).get();
  const float width = first->getContentSize().width;
  // The cloud is placed by its middle, so here its right edge lies 0.3 inside the picture's left
  // border. One tick moves the first cloud by 0.2 and leaves 0.1 inside; the second takes it to
  // 0.1 outside, where it wraps.
  first->setPositionX(-width / 2.0f + 0.3f);
  third->setPositionX(100.0f);
  // The tick is called directly and no frame runs between the checks, so the clouds move by
  // exactly these steps. The third cloud goes three times as far as the first: 100 - 0.6 = 99.4.
  map->cloudMoveTick(0.05f);
  EXPECT_FLOAT_EQ(third->getPositionX(), 100.0f - 3 * 0.2f);
  EXPECT_FLOAT_EQ(first->getPositionX(), -width / 2.0f + 0.1f) << "half of it still shows";
  map->cloudMoveTick(0.05f);
  const engine::Sprite* picture = map->getMapPicture();
  // The new place follows the picture's current scale, which is still that of the opening zoom,
  // plus twice the cloud's width, so the cloud starts wholly outside.
  EXPECT_FLOAT_EQ(first->getPositionX(),
                  picture->getContentSize().width * picture->getScaleX() + 2 * width);
  // The map's first request is still open at this point, so its answer is awaited before the test
  // ends.
  ASSERT_TRUE(pumpUntil([map] { return !map->isFirstLoad(); }));
}

}  // namespace
}  // namespace worldtest
