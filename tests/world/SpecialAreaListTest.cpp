// The special island's list of event areas: one box per announced area with its kind,
// event and time left, and the way from a box through its dungeon list and the friend
// choice to the special dungeon's entry.
#include <string>
#include <vector>

#include "WorldTest.h"
#include "core/GameData.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"
#include "framework/ScrollLayer.h"
#include "world/DungeonBox.h"
#include "world/DungeonSelectLayer.h"
#include "world/FriendSelectLayer.h"
#include "world/SpecialAreaSelectLayer.h"

namespace worldtest {
namespace {

Json::Value area(int areaNo, int eventType, int exp, int drop, int remainSec) {
  Json::Value record(Json::objectValue);
  record["area_no"] = areaNo;
  record["island_no"] = 9;
  record["event_type"] = eventType;
  record["event_exp_yn"] = exp;
  record["event_drop_yn"] = drop;
  record["remainSec"] = remainSec;
  record["name_en"] = "Area " + std::to_string(areaNo);
  record["map_sound"] = 3;
  return record;
}

// The labels on a box other than its scrolling name.
std::vector<std::string> texts(const engine::Node* box) {
  std::vector<std::string> found;
  for (const engine::Node* child : box->getChildren()) {
    if (auto* label = dynamic_cast<const engine::Label*>(child))
      found.push_back(label->getString());
  }
  return found;
}

class SpecialAreaListTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    picture("island_spdungeon_select_background.png", 240, 640);
    picture("SpecialAreaBox1.png", 229, 58);
    picture("SpecialAreaBox3.png", 229, 58);
    picture("area_dungeon_select_background.png", 300, 640);
    picture("area_dungeon_button.png", 280, 64);
    picture("friend_choose_bg.png", 265, 640);
  }

  SpecialAreaSelectLayer* openAreas() {
    Scene_WorldMap* map = enterIdleWorldMap();
    tapIsland(map, Scene_WorldMap::kSpecialIsland);
    EXPECT_TRUE(pumpUntil([map] { return map->getCurrentLayer() != nullptr; }));
    engine::runFor(0.6, kFrame);
    return dynamic_cast<SpecialAreaSelectLayer*>(map->getCurrentLayer());
  }

  template <typename Layer>
  static Layer* shown() {
    for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
      if (auto* layer = dynamic_cast<Layer*>(child)) return layer;
    }
    return nullptr;
  }
};

TEST_F(SpecialAreaListTest, BoxesShowTheKindTheEventAndTheTimeLeft) {
  Json::Value reply = server_.sampleReply("/spDungeonList");
  Json::Value areas(Json::arrayValue);
  areas.append(area(905, 7, 1, 1, 3599));  // unknown kind, both events, under an hour
  areas.append(area(903, 3, 1, 0, 7300));  // two whole hours
  areas.append(area(904, 2, 0, 0, 0));     // no event, no time
  reply["SP_AREA_LIST"] = areas;
  server_.setReply("/spDungeonList", reply);
  SpecialAreaSelectLayer* list = openAreas();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->getBoxes().size(), 3u);

  const struct {
    const char* picture;
    std::vector<std::string> texts;
  } boxes[] = {
      {"SpecialAreaBox3.png", {"EXP event", "2 h left"}},      // area 903: whole hours
      {"SpecialAreaBox2.png", {}},                             // area 904
      {"SpecialAreaBox1.png", {"Drop event", "59 min left"}},  // area 905: the drop event wins
  };
  const float height = list->getScroller()->getContentLayerSize().height;
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto* box = dynamic_cast<const engine::Sprite*>(list->getBoxes()[i].get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTextureName(), boxes[i].picture);
    EXPECT_EQ(texts(box), boxes[i].texts);
    EXPECT_FLOAT_EQ(box->getPositionY(), height - static_cast<float>(i + 1) * 60.0f)
        << "from the top";
  }
  tapCentreOf(list->getCloseButton());
  engine::runFor(0.6, kFrame);
}

// A box opens its dungeon list at the left edge while the area list waits slid out;
// the partner area asks for the partner's app first; then the friend choice sends
// the special entry and the map changes to the walk.
TEST_F(SpecialAreaListTest, AnAreaLeadsThroughItsDungeonsToTheSpecialEntry) {
  SpecialAreaSelectLayer* list = openAreas();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->getBoxes().size(), 1u);
  tapCentreOf(list->getBoxes()[0].get());
  GameData* data = GameData::sharedDirector();
  EXPECT_EQ(data->areaNo, 901);
  EXPECT_EQ(data->mapSound, 3);
  EXPECT_EQ(data->battleType, 3);
  engine::runFor(0.6, kFrame);
  EXPECT_FLOAT_EQ(list->getPositionX(), -list->getContentSize().width);
  engine::RefPtr<DungeonSelectLayer> dungeons = shown<DungeonSelectLayer>();
  ASSERT_TRUE(dungeons);
  EXPECT_EQ(dungeons->getSide(), 0);
  ASSERT_EQ(dungeons->getBoxes().size(), 1u);
  const DungeonBox* box = dungeons->getBoxes()[0].get();
  EXPECT_EQ(box->getID(), 9001);
  EXPECT_EQ(box->getData().entrance_stamina, 8);

  PopupManager* popups = PopupManager::sharedDirector();
  tapAt(box->convertToWorldSpace({90.0f, 20.0f}));
  ASSERT_NE(popups->currentPopup(), nullptr);
  EXPECT_EQ(popups->currentPopup()->getKind(), PopupType_YesNo28);
  EXPECT_EQ(dungeons->getPartnerUrl(), "https://example.invalid/android");
  dungeons->callback_PopupButton(PopupType_YesNo28, 1);
  EXPECT_EQ(popups->currentPopup(), nullptr);

  data->specialDungeonInfo.collabos.clear();
  data->friendList.clear();
  tapAt(box->convertToWorldSpace({90.0f, 20.0f}));
  engine::runFor(1.1, kFrame);
  FriendSelectLayer* choice = shown<FriendSelectLayer>();
  ASSERT_NE(choice, nullptr);
  tapCentreOf(choice->getGoButton());
  ASSERT_TRUE(pumpUntil([data] { return data->currentSceneId == SceneId_Dungeon; }));
  const std::vector<Json::Value> bodies = received("/spDungeonEnt");
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0]["dungeon_no"].asInt(), 9001);
  EXPECT_TRUE(received("/dungeonEnt").empty());
  engine::runFor(2.0, kFrame);
}

// Closing the dungeon list brings the area list back; a drag never opens an area.
TEST_F(SpecialAreaListTest, TheAreaListComesBackAndADragOpensNothing) {
  SpecialAreaSelectLayer* list = openAreas();
  ASSERT_NE(list, nullptr);
  const engine::Node* box = list->getBoxes()[0].get();
  const engine::Vec2 from = box->convertToWorldSpace({50.0f, 30.0f});
  engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
  touches->touchBegan(0, from);
  for (int step = 1; step <= 6; ++step) {
    touches->touchMoved(0, from + engine::Vec2(0.0f, 6.0f * static_cast<float>(step)));
    engine::runFrames(1, kFrame);
  }
  touches->touchEnded(0, from + engine::Vec2(0.0f, 36.0f));
  engine::runFor(0.6, kFrame);
  EXPECT_EQ(shown<DungeonSelectLayer>(), nullptr);

  tapCentreOf(box);
  engine::runFor(0.6, kFrame);
  engine::RefPtr<DungeonSelectLayer> dungeons = shown<DungeonSelectLayer>();
  ASSERT_TRUE(dungeons);
  tapCentreOf(dungeons->getCancelButton());
  engine::runFor(1.1, kFrame);
  EXPECT_EQ(dungeons->getParent(), nullptr);
  EXPECT_FLOAT_EQ(list->getPositionX(), 0.0f);
  tapCentreOf(list->getCloseButton());
  engine::runFor(0.6, kFrame);
}

}  // namespace
}  // namespace worldtest
