// The tutorial's laboratory and capsule house against the local game server, through
// real touches: the laboratory quests that move the step, the tabs and circles each step
// leaves, the help scripts of the fusion and enchant windows, and the last capsule draw
// that ends the tutorial in the normal hub.
#include <json/value.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "TutorialTest.h"
#include "basecamp/BasecampGotchaCapsule.h"
#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInvenLayer.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "framework/CommonPopup.h"
#include "framework/HighLightLayer.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/Tutorial_Basecamp_Gotcha.h"
#include "tutorial/Tutorial_Basecamp_Lab.h"
#include "tutorial/Tutorial_Basecamp_Lab_Enchant.h"
#include "tutorial/Tutorial_Basecamp_Lab_Fusion.h"
#include "tutorial/Tutorial_Scene_Basecamp.h"
#include "world/EventLayer.h"

namespace tutorialtest {
namespace {

using Lab = Tutorial_Basecamp_Lab;
using Hub = Tutorial_Scene_Basecamp;
using Progress = std::vector<std::pair<int, int>>;

constexpr int kLabQuestPlace = 3;
constexpr int kRefusedState = 903;

class TutorialLabTest : public TutorialTest {
 protected:
  void SetUp() override {
    assets_.writePicture("inventory_panel_2.png", 340, 380);
    assets_.writePicture("thumb_blank.png", 64, 64);
    assets_.writePicture("icon_slot_big.png", 120, 120);
    assets_.writePicture("icon_slot_small.png", 50, 50);
    assets_.writePicture("common_panel.png", 260, 110);
    TutorialTest::SetUp();
    // Where the tutorial's end leads.
    Scene_Basecamp::registerScene();
    for (int quest : {10032, Lab::kFusionQuest, Lab::kEnchantQuest, Lab::kCapsuleQuest}) {
      QuestData row;
      row.quest_id = quest;
      row.quest_type = 1;
      row.start_locate = kLabQuestPlace;
      row.finish_locate = kLabQuestPlace;
      DataSheet::getInstance()->m_questDataMap[quest] = row;
    }
    // One line each, so that a test sees which help script plays.
    for (int event : {5101, 5102, 5103, 5104}) {
      EventData script;
      script.event_id = event;
      script.lines[1].event_id = event;
      script.lines[1].text_sequence = 1;
      script.lines[1].text_npc = "guide";
      DataSheet::getInstance()->m_eventDataMap[event] = script;
    }
  }

  void TearDown() override {
    PopupManager::sharedDirector()->clearAllPopup();
    if (MonsterInvenLayer::pSingleton) MonsterInvenLayer::pSingleton->removeFromParent();
    TutorialTest::TearDown();
  }

  // The sample player logs in with these quests and two more monsters off every team: a
  // fusion base (seq 7) and its material (seq 8).
  void logInWith(const Progress& quests) {
    Json::Value login = withQuests(server_.sampleReply("/login"), quests);
    for (const auto& [seq, monId, level] : {std::tuple<int, int, int>{7, 101, 5}, {8, 104, 2}}) {
      Json::Value monster = login["USR_MON"][0];
      monster["seq"] = seq;
      monster["mon_id"] = monId;
      monster["mon_lv"] = level;
      monster["mon_min_exp"] = level * 100;
      monster["mon_exp"] = level * 100 + 20;
      monster["mon_max_exp"] = (level + 1) * 100;
      login["USR_MON"].append(monster);
    }
    server_.setReply("/login", login);
    GameData* data = GameData::sharedDirector();
    NetworkManager::sharedDirector()->Send_Data(Request_Login, 0, Json::Value(Json::objectValue));
    ASSERT_TRUE(waitForRequest("/login"));
    ASSERT_NE(data->userInfo.account, 0);
  }

  CommonLayer* window() const { return hub() ? hub()->getCurrentLayer() : nullptr; }
  Lab* lab() const { return dynamic_cast<Lab*>(window()); }

  Lab* openLab() {
    tap(hub()->buildingButton(Hub::Button_Laboratory));
    runFor(0.5);
    return lab();
  }

  void closeWindow() {
    tap(dynamic_cast<CommonFrameLayer*>(window())->getCloseButton());
    runFor(0.5);
  }

  // Taps the quest mark of `questId` and waits for the server's answer.
  void acceptAtQuestMark(int questId) {
    engine::Node* mark = lab()->getQuestMarkLayer()->getChildByTag(questId);
    ASSERT_NE(mark, nullptr) << questId;
    tap(mark);
    ASSERT_TRUE(waitForRequest("/questAccept", ++accepts_));
    runFor(0.5);
    EXPECT_EQ(lastBody("/questAccept")["quest_id"].asInt(), questId);
  }

  void setQuestAcceptState(int state) {
    Json::Value reply = server_.sampleReply("/questAccept");
    reply["RESULT"]["state"] = state;
    reply["RESULT"]["err_msg"] = state == 0 ? "" : "refused";
    server_.setReply("/questAccept", reply);
  }

  // Where the lab's circle shows, in the lab's design space.
  engine::Vec2 circledAt() const {
    const float scale = engine::Director::getInstance()->getWinSize().width / 640.0f;
    return lab()->getCircle().getLayer()->getSpotSprite()->getPosition() * (1.0f / scale);
  }

  void expectCircleAt(const engine::Vec2& point) const {
    ASSERT_TRUE(lab()->getCircle().isShown());
    EXPECT_NEAR(circledAt().x, point.x, 0.5f);
    EXPECT_NEAR(circledAt().y, point.y, 0.5f);
  }

  std::vector<int> visibleTabs() const {
    std::vector<int> shown;
    for (int tag = 0; tag < Lab::kTabCount; ++tag) {
      if (lab()->getTab(tag)->isVisible()) shown.push_back(tag);
    }
    return shown;
  }

  // The tab pressed and its window slid in.
  CommonLayer* openTab(int tab) {
    tap(lab()->getTab(tab));
    runFor(0.8);
    return window();
  }

  static int playingScript() {
    EventLayer* events = EventLayer::sharedDirector();
    const EventDetailData* row = events->isEventPlaying() ? events->getCurrentRow() : nullptr;
    return row ? row->event_id : 0;
  }

  // Taps through the playing script.
  static void finishScript() {
    for (int guard = 0; EventLayer::sharedDirector()->isEventPlaying() && guard < 100; ++guard) {
      tapAt({480.0f, 100.0f});
      runFor(0.3);
    }
    ASSERT_FALSE(EventLayer::sharedDirector()->isEventPlaying());
  }

  static void tapListCard(int seq) {
    MonsterBox* card = MonsterInvenLayer::getInstance()->getCard(seq);
    ASSERT_NE(card, nullptr) << seq;
    tapAt(card->getParent()->convertToWorldSpace(card->getPosition()));
    runFor(0.1);
  }

  static void pressPopup(int tag) {
    const CommonPopup* top = PopupManager::sharedDirector()->currentPopup();
    ASSERT_NE(top, nullptr);
    tap(top->getMenu()->getChildByTag(tag));
    runFor(0.3);
  }

  // The window's button pressed and confirmed; once the server has done the quest, the
  // window's closing script plays.
  void confirmAndExpectScript(const engine::Node* button, int popup, const std::string& path,
                              int questId, int script) {
    tap(button);
    runFor(0.3);
    ASSERT_EQ(popupKind(), popup);
    pressPopup(kPopupTagYes);
    ASSERT_TRUE(waitForRequest(path));
    runFor(0.5);
    EXPECT_TRUE(TutorialStep::questAt(questId, 2, 2));
    EXPECT_EQ(playingScript(), script);
    finishScript();
  }

  static int step() { return GameData::sharedDirector()->tutorialStep; }

  int accepts_ = 0;
};

// Step 6: no tab; a refused accept keeps step and circle; the accepted fusion quest makes
// step 7 and points at the fusion tab, which shows when the laboratory opens again. The
// fusion window explains itself when it slides in and again once the fusion did the quest.
TEST_F(TutorialLabTest, TheFusionQuestOpensTheFusionTabAndItsWindowExplainsItself) {
  logInWith({{10032, 3}, {Lab::kFusionQuest, 0}});
  enterTutorialHub(eTutorialStep_HomeQuestRecieve);
  ASSERT_NE(openLab(), nullptr);
  EXPECT_TRUE(visibleTabs().empty());
  expectCircleAt(lab()->questPoint());
  const HighLightLayer* circle = lab()->getCircle().getLayer();

  setQuestAcceptState(kRefusedState);
  acceptAtQuestMark(Lab::kFusionQuest);
  EXPECT_EQ(step(), eTutorialStep_HomeQuestRecieve);
  EXPECT_EQ(lab()->getCircle().getLayer(), circle) << "the circle stays";
  PopupManager::sharedDirector()->clearAllPopup();

  setQuestAcceptState(0);
  acceptAtQuestMark(Lab::kFusionQuest);
  EXPECT_EQ(step(), eTutorialStep_LabQuestRecieve_Fusion);
  EXPECT_TRUE(visibleTabs().empty()) << "hidden until the laboratory opens again";
  expectCircleAt(lab()->tabCentre(Lab::Tab_Fusion));

  closeWindow();
  ASSERT_NE(openLab(), nullptr);
  EXPECT_EQ(visibleTabs(), std::vector<int>{Lab::Tab_Fusion});
  expectCircleAt(lab()->tabCentre(Lab::Tab_Fusion));
  auto* fusion = dynamic_cast<Tutorial_Basecamp_Lab_Fusion*>(openTab(Lab::Tab_Fusion));
  ASSERT_NE(fusion, nullptr);
  EXPECT_EQ(playingScript(), Tutorial_Basecamp_Lab_Fusion::kSlidInEvent);
  finishScript();

  tapListCard(7);
  tapListCard(8);
  ASSERT_EQ(fusion->getMaterials(), std::vector<int>{8});
  confirmAndExpectScript(fusion->getFusionButton(), PopupType_Fusion, "/monsterFusion",
                         Lab::kFusionQuest, Tutorial_Basecamp_Lab_Fusion::kQuestDoneEvent);
  EXPECT_EQ(step(), eTutorialStep_LabQuestRecieve_Fusion);
}

// Step 10 offers fusion only; the enchant quest makes step 11, and from then on the
// enchant tab shows with its window's scripts. Rune and evolution never show.
TEST_F(TutorialLabTest, TheEnchantQuestOpensTheEnchantTabAndItsWindowExplainsItself) {
  monData& row = DataSheet::getInstance()->m_monDataMap[101];
  row.max_mon_lv = 5;
  row.enchant_need = 3;
  row.enchant_part[0] = 1;
  row.enchant_part[1] = 2;
  logInWith({{Lab::kFusionQuest, 3}, {Lab::kEnchantQuest, 0}});
  enterTutorialHub(eTutorialStep_Battle4);
  ASSERT_NE(openLab(), nullptr);
  EXPECT_EQ(visibleTabs(), std::vector<int>{Lab::Tab_Fusion});
  expectCircleAt(lab()->questPoint());
  acceptAtQuestMark(Lab::kEnchantQuest);
  EXPECT_EQ(step(), eTutorialStep_LabQuestRecieve_Enchant);
  expectCircleAt(lab()->tabCentre(Lab::Tab_Enchant));
  EXPECT_EQ(visibleTabs(), std::vector<int>{Lab::Tab_Fusion}) << "no evolution after the accept";

  closeWindow();
  ASSERT_NE(openLab(), nullptr);
  EXPECT_EQ(visibleTabs(), (std::vector<int>{Lab::Tab_Fusion, Lab::Tab_Enchant}));
  expectCircleAt(lab()->tabCentre(Lab::Tab_Enchant));
  const engine::RefPtr<Lab> slidAside(lab());
  auto* enchant = dynamic_cast<Tutorial_Basecamp_Lab_Enchant*>(openTab(Lab::Tab_Enchant));
  ASSERT_NE(enchant, nullptr);
  EXPECT_FALSE(slidAside->getCircle().isShown()) << "the tab's press took the circle away";
  EXPECT_EQ(playingScript(), Tutorial_Basecamp_Lab_Enchant::kSlidInEvent);
  finishScript();

  tapListCard(1);
  ASSERT_EQ(enchant->getSeq(), 1);
  confirmAndExpectScript(enchant->getEnchantButton(), PopupType_Enchant, "/monsterEnhance",
                         Lab::kEnchantQuest, Tutorial_Basecamp_Lab_Enchant::kQuestDoneEvent);
}

// Only the capsule quest's accept in the laboratory opens the capsule house, which offers
// the rare capsule alone. A draw before step 14, or one the server refuses, leaves the
// tutorial running (the refusal offers the social capsule too); the first good draw at
// step 14 ends it, and closing the house leads to the normal hub with step 0.
TEST_F(TutorialLabTest, TheLastDrawEndsTheTutorialInTheNormalHub) {
  logInWith({{Lab::kFusionQuest, 3}, {Lab::kEnchantQuest, 3}, {Lab::kCapsuleQuest, 0}});
  enterTutorialHub(eTutorialStep_MonsterHunter);
  ASSERT_NE(openLab(), nullptr);
  acceptAtQuestMark(Lab::kCapsuleQuest);
  EXPECT_EQ(step(), eTutorialStep_NewMonster);
  closeWindow();

  const Json::Value drawn = server_.sampleReply("/capsuleRare");
  const struct {
    const char* name;
    int step;
    int state;
    bool ends;
  } cases[] = {
      {"a draw before the last step", eTutorialStep_MonsterHunter, 0, false},
      {"a refused draw", eTutorialStep_NewMonster, kRefusedState, false},
      {"the last draw", eTutorialStep_NewMonster, 0, true},
  };
  int draws = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Json::Value reply = drawn;
    reply["RESULT"]["state"] = c.state;
    if (c.state != 0) reply["RESULT"]["err_msg"] = "refused";
    server_.setReply("/capsuleRare", reply);
    // One top-bar lock, as the title leaves it.
    while (MenuTopUi::sharedDirector()->getTouchDisableCount() > 0) {
      MenuTopUi::sharedDirector()->popTouchDisable();
    }
    enterTutorialHub(c.step);
    tap(hub()->buildingButton(Hub::Button_CapsuleHouse));
    runFor(0.5);
    auto* house = dynamic_cast<Tutorial_Basecamp_Gotcha*>(window());
    ASSERT_NE(house, nullptr);
    engine::RefPtr<Tutorial_Basecamp_Gotcha> held(house);
    for (int tag = Basecamp_Gotcha::Button_Social; tag <= Basecamp_Gotcha::Button_Evolution;
         ++tag) {
      EXPECT_EQ(house->getButton(tag)->isVisible(), tag == Basecamp_Gotcha::Button_Rare) << tag;
    }
    tap(house->getButton(Basecamp_Gotcha::Button_Rare));
    auto* popup = dynamic_cast<BasecampGotchaCapsule*>(window());
    ASSERT_NE(popup, nullptr);
    tap(popup->getButton(BasecampGotchaCapsule::Button_One));
    ASSERT_TRUE(waitForRequest("/capsuleRare", ++draws));
    runFor(0.5);
    EXPECT_EQ(step(), c.ends ? eTutorialStep_None : c.step);
    EXPECT_EQ(house->isFinished(), c.ends);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("tutorialEnd", 0), c.ends);
    if (c.state != 0) {
      EXPECT_TRUE(house->getButton(Basecamp_Gotcha::Button_Social)->isVisible());
      PopupManager::sharedDirector()->clearAllPopup();
    }
    if (!c.ends) {
      hub_ = nullptr;
      continue;
    }
    // The reveal plays as usual; only the close leaves.
    EXPECT_TRUE(house->isRevealRunning());
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), hub_.get());
    runFor(12.0);
    tap(house->getButton(Basecamp_Gotcha::Button_Check));
    runFor(0.5);
    while (window() && window() != house) {
      window()->close();
      runFor(0.5);
    }
    // The close lets go of the top-bar lock the tutorial held.
    ASSERT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 1);
    closeWindow();
    EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 0);
    ASSERT_TRUE(pumpUntil([] {
      auto* running = engine::Director::getInstance()->getRunningScene();
      return dynamic_cast<Scene_Basecamp*>(running) && !dynamic_cast<Hub*>(running);
    }));
    EXPECT_EQ(step(), eTutorialStep_None);
  }
}

}  // namespace
}  // namespace tutorialtest
