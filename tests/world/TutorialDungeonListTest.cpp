// The tutorial's dungeon list as the island view opens it while the tutorial runs: only
// the step's box can be entered, the entry goes out without a helping friend, the
// buttons and the back key stay locked at the dungeon steps.
#include "WorldTest.h"
#include "core/GameData.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"
#include "framework/ScrollLayer.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/Tutorial_DungeonSelectLayer.h"
#include "world/DungeonBox.h"
#include "world/Layer_Island.h"

namespace worldtest {
namespace {

class TutorialDungeonListTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    picture("area_dungeon_select_background.png", 300, 640);
    picture("area_dungeon_button.png", 280, 64);
    picture("area_dungeon_question_mark_button.png", 20, 20);
    GameData::sharedDirector()->userInfo.stamina = 40;
    GameData::sharedDirector()->userInfo.stamina_remain_sec = 0;
  }

  // Island 1's area 101 opened at `step`, its list slid in.
  Tutorial_DungeonSelectLayer* openList(int step) {
    GameData::sharedDirector()->setTutorialStep(step);
    view_ = openAreaOfIsland(1, 101);
    list_ = dynamic_cast<Tutorial_DungeonSelectLayer*>(view_->getDungeonSelectLayer());
    engine::runFor(0.6, kFrame);
    return list_.get();
  }

  // A tap on the box's name, away from its question mark and boss card.
  void tapBox(int index) const {
    const DungeonBox* box = list_->getBoxes()[static_cast<size_t>(index)].get();
    tapAt(box->convertToWorldSpace({90.0f, 20.0f}));
  }

  engine::RefPtr<Layer_Island> view_;
  engine::RefPtr<Tutorial_DungeonSelectLayer> list_;
};

TEST_F(TutorialDungeonListTest, OnlyTheStepsDungeonEntersAndWithoutAHelpingFriend) {
  struct Case {
    int step;
    int allowed;  // list index; -1 any
    int refused;  // an enterable box the step does not allow; -1 none
    bool circled;
  };
  const Case cases[] = {
      {eTutorialStep_BasecampWelcome, 0, 1, true},
      {eTutorialStep_Battle3, 1, 0, false},
      {eTutorialStep_HomeQuestRecieve_3, 2, 1, false},
      {eTutorialStep_DungeonClear, -1, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    server_.clearReceived();
    Tutorial_DungeonSelectLayer* list = openList(c.step);
    ASSERT_NE(list, nullptr) << "the island opens the tutorial list";
    ASSERT_EQ(list->getBoxes().size(), 3u);
    const bool locked = c.allowed >= 0;
    EXPECT_EQ(list->getCancelButton()->isEnabled(), !locked);
    EXPECT_EQ(list->getTeamButton()->isEnabled(), !locked);
    EXPECT_EQ(list->getCircle().isShown(), c.circled);
    ASSERT_EQ(list->getArrow() != nullptr, locked);
    if (locked) {
      EXPECT_EQ(list->getArrow()->getParent(), list->getDungeonScroller()->getContentLayer());
      // The arrow stands over the allowed box.
      const DungeonBox* box = list->getBoxes()[static_cast<size_t>(c.allowed)].get();
      EXPECT_GT(list->getArrow()->getPositionY(), box->getPositionY());
      EXPECT_LT(list->getArrow()->getPositionY(),
                box->getPositionY() + box->getContentSize().height + 70.0f);
      // The back key leaves the list standing.
      engine::KeypadDispatcher::getInstance()->dispatchBackClicked();
      engine::runFor(0.6, kFrame);
      EXPECT_EQ(view_->getDungeonSelectLayer(), list);
    }
    if (c.refused >= 0) {
      tapBox(c.refused);
      engine::runFor(0.5, kFrame);
      EXPECT_EQ(PopupManager::sharedDirector()->currentPopup(), nullptr);
      EXPECT_TRUE(list->isTouchEnabled());
    }
    tapBox(c.allowed >= 0 ? c.allowed : 1);
    GameData* data = GameData::sharedDirector();
    ASSERT_TRUE(pumpUntil([this] { return received("/dungeonEnt").size() == 1; }));
    const Json::Value body = received("/dungeonEnt").front();
    EXPECT_EQ(body["dungeon_no"].asInt(),
              list->getBoxes()[c.allowed >= 0 ? c.allowed : 1]->getID());
    EXPECT_FALSE(body.isMember("f_account") && body["f_account"].asInt() > 0);
    ASSERT_TRUE(pumpUntil([data] { return data->currentSceneId == SceneId_TutorialDungeon; }));
    engine::runFor(1.0, kFrame);
    list_ = nullptr;
    view_ = nullptr;
  }
}

TEST_F(TutorialDungeonListTest, AnEmptyLeaderSlotShowsItsMessageAndSendsNothing) {
  for (PartyData& page : GameData::sharedDirector()->partyInfo.pages) page.monsters[0] = 0;
  Tutorial_DungeonSelectLayer* list = openList(eTutorialStep_BasecampWelcome);
  ASSERT_NE(list, nullptr);
  tapBox(0);
  const CommonPopup* popup = PopupManager::sharedDirector()->currentPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getKind(), PopupType_Message);
  engine::runFor(0.5, kFrame);
  EXPECT_TRUE(received("/dungeonEnt").empty());
  PopupManager::sharedDirector()->popPopup(false);
}

}  // namespace
}  // namespace worldtest
