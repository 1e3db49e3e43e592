// A story quest as the player plays it through, against the local game server:
// accepted at its giver's mark, followed from its detail box to its area on the world
// map, done by a dungeon clear and rewarded at the mark, with the quest-complete banner.
#include "QuestReply.h"
#include "WorldTest.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/Touch.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/CommonFrameLayer.h"
#include "framework/MenuTopUi.h"
#include "framework/SceneId.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "support/FixtureTables.h"
#include "support/PlayerWindowTest.h"
#include "world/EnterEventLayer.h"
#include "world/EventLayer.h"
#include "world/Layer_Island.h"
#include "world/QuestCompleteLayer.h"
#include "world/QuestDetailBox.h"

namespace worldtest {
namespace {

constexpr int kQuest = 1;  // given at place 2, leads to area 101 and dungeon 1001
constexpr int kGiverPlace = 2;

// A building's window whose quest giver stands at place 2.
class GiverWindow : public CommonFrameLayer {
 public:
  GiverWindow() = default;
  static GiverWindow* create() { return engine::createAndInit<GiverWindow>(); }
  bool init() override {
    if (!CommonFrameLayer::init(nullptr, engine::Color3B(255, 255, 255))) return false;
    setQuestLocation(kGiverPlace);
    questMarkPos({150, 300}, {300, 300}, {450, 300}, {600, 300});
    m_enterEvent->regEventID(1);
    m_enterEvent->regEventID(2);
    return true;
  }
  void onTouchEnded(engine::Touch* touch) override { questButtonTouch(touch->getLocation()); }
};

class QuestFollowTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Json::Value events = test::FixtureTables::rows("DT_EVENT");
    Json::Value quests = test::FixtureTables::rows("DT_QUEST");
    ASSERT_TRUE(DataSheet::getInstance()->DataLoadEvent(&events));
    ASSERT_TRUE(DataSheet::getInstance()->DataLoadQuest(&quests));
    Scene_WorldMap::registerScene();
  }

  // The player logs in again with the quest offered and one clear to go.
  void logInWithTheQuestOffered() {
    Json::Value login = server_.sampleReply("/login");
    Json::Value row;
    row["quest_id"] = kQuest;
    row["act_value"] = 1;
    row["progress_act_value"] = 0;
    row["progress"] = 0;
    row["remain_sec"] = 0;
    login["USR_QUEST"] = Json::Value(Json::arrayValue);
    login["USR_QUEST"].append(row);
    server_.setReply("/login", login);
    GameData* data = GameData::sharedDirector();
    NetworkManager::sharedDirector()->Send_Data(Request_Login, 0, Json::Value(Json::objectValue));
    ASSERT_TRUE(pumpUntil([data] {
      const auto quest = data->questInfo.questList.find(kQuest);
      return quest != data->questInfo.questList.end() && quest->second.progress == 0 &&
             data->questInfo.questList.size() == 1;
    }));
  }

  // A scene that hands replies on to its window, with the giver's window open.
  GiverWindow* openGiver() {
    engine::Director* director = engine::Director::getInstance();
    scene_ = test::WindowHostScene::create();
    if (director->getRunningScene()) {
      director->replaceScene(scene_.get());
    } else {
      director->runWithScene(scene_.get());
    }
    engine::runFrames(2, kFrame);
    GameData::sharedDirector()->currentSceneId = SceneId_Hub;
    GiverWindow* window = GiverWindow::create();
    window->activity(0);
    engine::runFrames(1, kFrame);
    return window;
  }

  static engine::SkeletonAnimation* mark(const CommonFrameLayer* window) {
    return dynamic_cast<engine::SkeletonAnimation*>(
        window->getQuestMarkLayer()->getChildByTag(kQuest));
  }

  static void tapMark(const CommonFrameLayer* window) {
    tapAt(mark(window)->convertToWorldSpace({0.0f, 32.0f}));
  }

  // Taps through the playing script.
  static void finishScript() {
    EventLayer* events = EventLayer::sharedDirector();
    for (int taps = 0; taps < 30 && events->isEventPlaying(); ++taps) {
      engine::runFor(2.0, kFrame);
      tapAt({480.0f, 400.0f});
    }
  }

  engine::RefPtr<test::WindowHostScene> scene_;
};

TEST_F(QuestFollowTest, AStoryQuestIsAcceptedFollowedDoneByAClearAndRewarded) {
  logInWithTheQuestOffered();
  GameData* data = GameData::sharedDirector();
  GiverWindow* giver = openGiver();
  ASSERT_NE(mark(giver), nullptr);
  tapMark(giver);
  ASSERT_TRUE(pumpUntil([data] { return data->questInfo.questList.at(kQuest).progress == 1; }));
  EXPECT_EQ(received("/questAccept").back()["quest_id"].asInt(), kQuest);
  ASSERT_TRUE(pumpUntil([] { return EventLayer::sharedDirector()->isEventPlaying(); }));
  finishScript();

  // The accepted quest's details open; "move" follows it.
  auto* box = dynamic_cast<QuestDetailBox*>(scene_->getCurrentLayer());
  ASSERT_NE(box, nullptr);
  engine::runFor(0.3, kFrame);
  engine::MenuItemSprite* move = box->getButton(QuestDetailBox::Button_Move);
  ASSERT_NE(move, nullptr);
  ASSERT_TRUE(move->isEnabled());
  tapCentreOf(move);
  EXPECT_EQ(data->questMoveTarget, kQuest);

  // The world map flies to the quest's island and opens its area by itself.
  Scene_WorldMap* map = nullptr;
  ASSERT_TRUE(pumpUntil([&map] {
    map = dynamic_cast<Scene_WorldMap*>(engine::Director::getInstance()->getRunningScene());
    return map != nullptr;
  }));
  ASSERT_TRUE(pumpUntil([map] {
    Layer_Island* view = map->getIslandLayer(1);
    return view && view->getDungeonSelectLayer() != nullptr;
  }));
  EXPECT_EQ(data->areaNo, 101);
  EXPECT_EQ(data->questMoveTarget, 0);
  ASSERT_TRUE(pumpUntil([map] { return !map->isFirstLoad(); }));

  // A clear of the dungeon counts toward the quest, which is then done.
  NetworkManager::sharedDirector()->Send_Data(Request_DungeonClear, 0,
                                              Json::Value(Json::objectValue));
  ASSERT_TRUE(pumpUntil([data] { return data->questInfo.questList.at(kQuest).progress == 2; }));
  EXPECT_EQ(data->questInfo.questList.at(kQuest).progress_act_value, 1);

  // Back at the giver the quest is handed in; its finish script and the banner follow.
  giver = openGiver();
  ASSERT_EQ(mark(giver)->getCurrentAnimation(), "npc_qon");
  tapMark(giver);
  ASSERT_TRUE(pumpUntil([data] { return data->questInfo.questList.at(kQuest).progress == 3; }));
  ASSERT_TRUE(pumpUntil([] { return EventLayer::sharedDirector()->isEventPlaying(); }));
  finishScript();
  auto* banner = dynamic_cast<QuestCompleteLayer*>(scene_->getCurrentLayer());
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->getQuestId(), kQuest);
  EXPECT_EQ(banner->getRewardBoxes().size(), 2u) << "gold and social points";
  banner->menuButtonClicked(nullptr);
  EXPECT_EQ(scene_->getCurrentLayer(), giver);
  EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 0);

  // A second hand-in of the same quest is refused by the server.
  const size_t rewards = received("/questReward").size();
  NetworkManager::sharedDirector()->Send_Data(Request_QuestReward, 0, [] {
    Json::Value body;
    body["quest_id"] = kQuest;
    return body;
  }());
  ASSERT_TRUE(pumpUntil([this, rewards] {
    return received("/questReward").size() > rewards &&
           engine::HttpClient::getInstance()->pendingCount() == 0;
  }));
  EXPECT_EQ(NetworkManager::sharedDirector()->lastNetworkResult, QuestReply::kRefusedState);
  EXPECT_EQ(data->questInfo.questList.at(kQuest).progress, 3);
}

}  // namespace
}  // namespace worldtest
