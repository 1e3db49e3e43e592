// The tutorial hub and house from step 2 on: what each step leaves open, the quest
// accepts that move the step, the restart that resumes at the corrected step, the
// opening story's course and the hidden gesture of a release build.
#include <json/value.h>

#include <string>
#include <vector>

#include "TutorialTest.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/UserDefaultKey.h"
#include "engine/director/Director.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "framework/HighLightLayer.h"
#include "engine/storage/UserDefault.h"
#include "framework/PopupType.h"
#include "modes/OptionLayer.h"
#include "tutorial/DeveloperGesture.h"
#include "tutorial/IntroLayer.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/Tutorial_Basecamp_Home.h"
#include "tutorial/Tutorial_Scene_Basecamp.h"

namespace tutorialtest {
namespace {

using Hub = Tutorial_Scene_Basecamp;

void setQuests(const std::vector<std::pair<int, int>>& progressById) {
  auto& quests = GameData::sharedDirector()->questInfo.questList;
  quests.clear();
  for (const auto& [id, progress] : progressById) {
    quests[id].quest_id = id;
    quests[id].progress = progress;
  }
}

// A home quest of the house's quest giver (place 2).
void addHomeQuestRow(int questId) {
  QuestData row;
  row.quest_id = questId;
  row.quest_type = 1;
  row.start_locate = Basecamp_Home::kQuestPlace;
  row.finish_locate = Basecamp_Home::kQuestPlace;
  DataSheet::getInstance()->m_questDataMap[questId] = row;
}

std::vector<int> enabledBuildings(const Hub* hub) {
  std::vector<int> enabled;
  for (int tag = 0; tag <= Hub::Button_WorldMap; ++tag) {
    if (hub->buildingButton(tag)->isEnabled()) enabled.push_back(tag);
  }
  return enabled;
}

class TutorialHubTest : public TutorialTest {};

TEST_F(TutorialHubTest, EachStepLeavesOpenWhatItAllowsAndCirclesTheNextBuilding) {
  const struct {
    int step;
    std::vector<std::pair<int, int>> quests;
    std::vector<int> enabled;
    int circled;  // -1: none
  } cases[] = {
      {5, {}, {0}, 0},
      {6, {{10032, 2}}, {0, 1}, 1},
      {8, {{2, 1}, {10035, 0}}, {0, 1}, 0},
      {14, {{10001, 1}}, {0, 1, 2}, 2},
      {14, {{10001, 0}}, {0, 1}, -1},
  };
  for (const auto& c : cases) {
    setQuests(c.quests);
    enterTutorialHub(c.step);
    runFor(0.5);
    EXPECT_EQ(enabledBuildings(hub()), c.enabled) << c.step;
    EXPECT_EQ(hub()->getCircle().isShown(), c.circled >= 0) << c.step;
    if (c.circled >= 0 && hub()->getCircle().isShown()) {
      engine::MenuItemSprite* target = hub()->buildingButton(c.circled);
      const float shift = c.circled == 0 ? Hub::kCircleShift : 0.0f;
      const engine::Vec2 expected = target->getParent()->convertToWorldSpace(
          target->getPosition() + engine::Vec2(shift, 0.0f));
      const engine::Vec2 at = hub()->getCircle().getLayer()->getSpotSprite()->getPosition();
      EXPECT_NEAR(at.x, expected.x, 0.5f) << c.step;
      EXPECT_NEAR(at.y, expected.y, 0.5f) << c.step;
    }
    // Arena and guild always locked, the world map too; the capsule house unless open.
    const size_t locks = c.enabled.size() == 3 ? 3u : 4u;
    EXPECT_EQ(hub()->getLocks().size(), c.step == 5 ? 5u : locks) << c.step;
    hub_ = nullptr;
  }
  setQuests({});
}

// Only an accepted "/questAccept" moves the step, so the step and the server agree.
TEST_F(TutorialHubTest, TheHouseMovesTheStepOnlyOnAnAcceptedQuest) {
  addHomeQuestRow(10032);
  const struct {
    int state;
    int step;
  } cases[] = {{903, eTutorialStep_DungeonClear}, {0, eTutorialStep_HomeQuestRecieve}};
  const Json::Value accepted = server_.sampleReply("/questAccept");
  int sent = 0;
  for (const auto& c : cases) {
    setQuests({{10032, 0}});
    Json::Value reply = accepted;
    reply["RESULT"]["state"] = c.state;
    server_.setReply("/questAccept", reply);
    enterTutorialHub(eTutorialStep_DungeonClear);
    tap(hub()->buildingButton(0));
    runFor(0.5);
    ASSERT_NE(house(), nullptr);
    EXPECT_TRUE(house()->getCircle().isShown());
    engine::Node* mark = house()->getQuestMarkLayer()->getChildByTag(10032);
    ASSERT_NE(mark, nullptr);
    tap(mark);
    ASSERT_TRUE(waitForRequest("/questAccept", ++sent));
    runFor(0.5);
    EXPECT_EQ(lastBody("/questAccept")["quest_id"].asInt(), 10032);
    EXPECT_EQ(GameData::sharedDirector()->tutorialStep, c.step) << c.state;
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(
                  GameData::getDataKey(UserDefaultKey_TutorialStep), -1),
              c.step);
    hub_ = nullptr;
  }
  setQuests({});
}

// A player who quits and starts again goes back into the tutorial at the step that the
// quests the server reports allow.
TEST_F(TutorialHubTest, ARestartResumesAtTheCorrectedStep) {
  const struct {
    int stored;
    std::vector<std::pair<int, int>> quests;
    int resumed;
  } cases[] = {
      {3, {}, 2},
      {9, {{10035, 1}}, 11},
      {9, {{10035, 3}}, 8},
      {13, {{10001, 2}}, 14},
      {13, {{10001, 0}}, 13},
  };
  for (const auto& c : cases) {
    engine::UserDefault::getInstance()->setIntegerForKey(
        GameData::getDataKey(UserDefaultKey_AccountID), 1001);
    GameData::setAccountPassword("returning-secret");
    GameData::sharedDirector()->setTutorialStep(c.stored);
    Json::Value login = server_.sampleReply("/login");
    login["USR_QUEST"] = Json::Value(Json::arrayValue);
    for (const auto& [id, progress] : c.quests) {
      Json::Value quest(Json::objectValue);
      quest["quest_id"] = id;
      quest["act_value"] = 1;
      quest["progress_act_value"] = 0;
      quest["progress"] = progress;
      quest["remain_sec"] = 0;
      login["USR_QUEST"].append(quest);
    }
    server_.setReply("/login", login);
    ASSERT_TRUE(startFromTitle()) << c.stored;
    EXPECT_EQ(GameData::sharedDirector()->tutorialStep, c.resumed) << c.stored;
    // Step 2 plays the first dungeon again from the house.
    EXPECT_EQ(house() != nullptr, c.resumed == eTutorialStep_BasecampWelcome) << c.stored;
    hub_ = nullptr;
  }
}

// Lines come one at a time, each alone in the middle of the window, and the hub hears of
// the end once the last one has gone.
TEST_F(TutorialHubTest, TheStoryShowsItsLinesOneAtATimeThenHandsOver) {
  enterTutorialHub(eTutorialStep_Start);
  IntroLayer* story = nullptr;
  for (engine::Node* child : hub()->getChildren()) {
    if (auto* intro = dynamic_cast<IntroLayer*>(child)) story = intro;
  }
  ASSERT_NE(story, nullptr);
  engine::RefPtr<IntroLayer> held(story);
  ASSERT_EQ(story->getStrips().size(), 5u);
  std::vector<engine::ProgressTimer*> seen;
  for (int frame = 0; frame < 40 * 30 && popupKind() < 0; ++frame) {
    int attached = 0;
    for (const auto& strip : story->getStrips()) attached += strip->getParent() != nullptr;
    ASSERT_LE(attached, 1) << frame;
    if (engine::ProgressTimer* line = story->getCurrentLine()) {
      if (seen.empty() || seen.back() != line) seen.push_back(line);
    }
    runFor(kFrame);
  }
  ASSERT_EQ(seen.size(), 5u);
  for (size_t n = 0; n < seen.size(); ++n) EXPECT_EQ(seen[n], story->getStrips()[n].get());
  // No platform account: the login offer follows the story, and the story is gone.
  EXPECT_EQ(popupKind(), PopupType_PlatformConnectSuggest);
  EXPECT_EQ(story->getParent(), nullptr);
  answerPopup(kPopupTagNo);
}

TEST_F(TutorialHubTest, TheHiddenGestureOpensNothingInAReleaseBuild) {
  EXPECT_FALSE(DeveloperGesture::kEnabled);
  enterTutorialHub(eTutorialStep_HomeQuestRecieve);
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const engine::Vec2 corner(win.width - 5.0f, win.height - 5.0f);
  for (int n = 1; n < DeveloperGesture::kTaps; ++n) tapAt(corner);
  EXPECT_EQ(hub()->getGesture().getProgress(), DeveloperGesture::kTaps - 1);
  tapAt(corner);
  runFor(0.5);
  EXPECT_EQ(hub()->getGesture().getProgress(), 0);
  EXPECT_EQ(dynamic_cast<OptionLayer*>(hub()->getCurrentLayer()), nullptr);

  DeveloperGesture gesture;
  const struct {
    engine::Vec2 point;
    bool completes;
  } taps[] = {{{955, 635}, false}, {{955, 635}, false}, {{10, 10}, false},
              {{950, 630}, false}, {{950, 630}, false}, {{950, 630}, false},
              {{950, 630}, false}, {{950, 630}, true},  {{950, 630}, false}};
  for (const auto& t : taps) EXPECT_EQ(gesture.tap(t.point, {960, 640}), t.completes);
}

}  // namespace
}  // namespace tutorialtest
