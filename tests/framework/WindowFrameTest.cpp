// The three window frames on a running scene: how each kind stacks over the window
// below and hands the current layer back, the close button that clears the chain, the
// two panels' slides and the top bar's layout, the quest marks of a quest giver, and a
// quest accepted and rewarded at its mark with the local game server answering.
#include <chrono>
#include <functional>

#include "GameServer.h"
#include "RunningSceneTest.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/Touch.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/CommonFrame2Layer.h"
#include "framework/CommonFrameLayer.h"
#include "framework/CommonTwoFrameLayer.h"
#include "framework/MenuTopUi.h"
#include "framework/RequestChannel.h"
#include "network/NetworkManager.h"
#include "support/FixtureTables.h"
#include "support/WallClockPump.h"
#include "world/EnterEventLayer.h"
#include "world/EventLayer.h"
#include "world/QuestCompleteLayer.h"
#include "world/QuestDetailBox.h"

namespace frameworktest {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The location number of the test window. A quest gets its mark there when start_locate in its
// table row equals it.
constexpr int kGiver = 2;

// A building's window: its quest giver's marks take its touches.
class GiverWindow : public CommonFrameLayer {
 public:
  GiverWindow() = default;
  bool init() override {
    if (!CommonFrameLayer::init(nullptr, engine::Color3B(255, 255, 255))) return false;
    setQuestLocation(kGiver);
    // Four places for the marks, in the 960-wide coordinates that the marks test scales down to
    // the 640-wide design.
    questMarkPos({150, 300}, {300, 300}, {450, 300}, {600, 300});
    m_enterEvent->regEventID(1);
    m_enterEvent->regEventID(2);
    return true;
  }
  // The way from a tap to a quest: the window hands the raw touch position on, and
  // questButtonTouch finds the mark under it.
  void onTouchEnded(engine::Touch* touch) override { questButtonTouch(touch->getLocation()); }
};

class PanelWindow : public CommonTwoFrameLayer {
 public:
  explicit PanelWindow(int type) : type_(type) {}
  bool init() override {
    return CommonTwoFrameLayer::init(nullptr, engine::Color3B(255, 255, 255), type_);
  }
  int comeIns = 0;
  // Counts the end of the slide-in and still runs the base step, so the window behaves as it would
  // without the counter.
  void comeInEnd() override {
    ++comeIns;
    CommonTwoFrameLayer::comeInEnd();
  }

 private:
  int type_;
};

class Board : public CommonFrame2Layer {
 public:
  // Replaces the base drawing and does not call it; the call is just counted.
  void drawFrame() override { ++draws; }
  int draws = 0;
};

template <typename Window, typename... Args>
Window* make(Args... args) {
  // The window is handed over autoreleased. A test that looks at it after it has left the scene
  // and frames have run must hold it in a RefPtr.
  auto* window = new Window(args...);
  return engine::autoreleasedOrNull(window, window->init());
}

// A hub-like scene: replies go on to its open window, as every scene's do.
class HubScene : public CommonScene {
 public:
  static HubScene* create() { return engine::createAndInit<HubScene>(); }
  bool keyBackClicked() override { return false; }
};

class WindowFrameTest : public RunningSceneTest {
 protected:
  CommonLayer* below_ = nullptr;
  // Opens the window that the tested frames are stacked on; below_ is a plain pointer and relies
  // on the scene to keep that window alive.
  void openBelow() {
    below_ = make<GiverWindow>();
    below_->activity(0);
  }
};

TEST_F(WindowFrameTest, EachFrameKindCoversOrKeepsTheWindowBelowAndHandsItBack) {
  const struct {
    const char* kind;
    std::function<CommonLayer*()> open;
    // A board leaves the window below visible and instead raises the top bar's touch counter by
    // one; the other two kinds hide it and leave the counter at 0.
    bool belowStaysInSight;
    bool raisesTopBarCounter;
  } kinds[] = {
      {"frame", [] { return make<GiverWindow>(); }, false, false},
      {"two panels", [] { return make<PanelWindow>(3); }, false, false},
      {"board", [] { return make<Board>(); }, true, true},
  };
  openBelow();
  // Every kind opens over the same lower window, so a kind that fails to give back visibility,
  // touches or the counter also spoils the rounds after it.
  for (const auto& kind : kinds) {
    engine::RefPtr<CommonLayer> window(kind.open());  // held: it is looked at after it left
    window->activity(0);
    engine::runFor(0.3, kFrame);
    EXPECT_EQ(scene_->getCurrentLayer(), window.get()) << kind.kind;
    EXPECT_EQ(below_->isVisible(), kind.belowStaysInSight) << kind.kind;
    // Touches go off below even under a board, where the window can still be seen.
    EXPECT_FALSE(below_->isTouchEnabled()) << kind.kind;
    EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), kind.raisesTopBarCounter ? 1 : 0)
        << kind.kind;
    pressBack();
    engine::runFor(0.3, kFrame);
    EXPECT_EQ(window->getParent(), nullptr) << kind.kind;
    EXPECT_EQ(scene_->getCurrentLayer(), below_) << kind.kind;
    EXPECT_TRUE(below_->isVisible()) << kind.kind;
    EXPECT_TRUE(below_->isTouchEnabled()) << kind.kind;
    // Back at 0 for the board too: its raise on opening has to be matched by one release on
    // closing.
    EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 0) << kind.kind;
  }
}

TEST_F(WindowFrameTest, TheCloseButtonClosesTheWholeChainTheBackKeyOnlyTheTop) {
  GiverWindow* windows[3];
  for (auto*& window : windows) {
    window = make<GiverWindow>();
    window->setCommonCloseButton(true);
    window->activity(0);
  }
  // The back key takes away the top window alone, and the middle one becomes current again.
  pressBack();
  EXPECT_EQ(windows[2]->getParent(), nullptr);
  EXPECT_EQ(scene_->getCurrentLayer(), windows[1]);
  // Fills the place of the window just closed, so that the close button is pressed on a full chain
  // of three.
  GiverWindow* third = make<GiverWindow>();
  third->setCommonCloseButton(true);
  third->activity(0);
  tapCentreOf(third->getCloseButton());
  for (CommonLayer* window :
       {static_cast<CommonLayer*>(windows[0]), static_cast<CommonLayer*>(windows[1]),
        static_cast<CommonLayer*>(third)}) {
    EXPECT_EQ(window->getParent(), nullptr);
  }
  // With the chain gone there is no current layer, and the scene itself takes touches again.
  EXPECT_EQ(scene_->getCurrentLayer(), nullptr);
  EXPECT_TRUE(scene_->isTouchEnabled());
}

TEST_F(WindowFrameTest, PanelsSlideInAndOutAndTheTopBarKeepsTheirLayoutWhileOpen) {
  MenuTopUi* bar = MenuTopUi::sharedDirector();
  const struct {
    int panelType;
    bool barShownBefore;
    bool slidesIn;
    // Types 0, 5 and 1 switch the bar to layout 2 or 3, type 1 even when the bar was hidden
    // before. Type 2 hides it, and type 6 leaves it at the layout 1 it was added with.
    int typeWhileOpen;  // -1 hidden
  } cases[] = {{0, true, true, 2},
               {5, true, true, 3},
               {2, true, true, -1},
               {6, true, false, 1},
               {1, false, true, 2}};
  for (const auto& c : cases) {
    // Each round starts from layout 1, which is the value expected back once the window is
    // destroyed.
    bar->addTo(scene_, MenuTopUi::kZOrder, 1);
    bar->setVisible(c.barShownBefore);
    engine::RefPtr<PanelWindow> window = make<PanelWindow>(c.panelType);
    const float halfWidth = window->getDesignSize().width / 2.0f;
    window->activity(5);
    // The 5 given to activity does not become the z order of a two-panel window; it stays at 0.
    EXPECT_EQ(window->getLocalZOrder(), 0);
    // Touches stay off while the panels move and are on again by the time comeInEnd has been
    // counted.
    EXPECT_FALSE(window->isTouchEnabled());
    engine::runFor(0.25, kFrame);
    EXPECT_EQ(window->comeIns, 1);
    EXPECT_TRUE(window->isTouchEnabled());
    // Sliding panels come to rest at 0. Those of type 6 keep their outer places, half a width to
    // the left and to the right.
    EXPECT_FLOAT_EQ(window->getLeftPanel()->getPositionX(), c.slidesIn ? 0.0f : -halfWidth)
        << c.panelType;
    EXPECT_FLOAT_EQ(window->getRightPanel()->getPositionX(), c.slidesIn ? 0.0f : halfWidth)
        << c.panelType;
    EXPECT_EQ(bar->isVisible() ? bar->getType() : -1, c.typeWhileOpen) << c.panelType;

    // Closing turns touches off at once, but the window leaves its parent only after the
    // slide-out, hence the frames before the next checks.
    window->close();
    EXPECT_FALSE(window->isTouchEnabled());
    engine::runFor(0.25, kFrame);
    EXPECT_EQ(window->getParent(), nullptr) << c.panelType;
    // Measures the way travelled from the open position, which is half a width in both cases: from
    // 0 to -halfWidth for a sliding type, from -halfWidth to -2 * halfWidth for type 6.
    EXPECT_FLOAT_EQ(window->getLeftPanel()->getPositionX() - (c.slidesIn ? 0.0f : -halfWidth),
                    -halfWidth);
    window = nullptr;  // destroyed: the bar's layout comes back
    EXPECT_EQ(bar->isVisible(), c.barShownBefore) << c.panelType;
    // A hidden bar has no layout worth comparing, so the case that began hidden checks visibility
    // alone.
    if (c.barShownBefore) {
      EXPECT_EQ(bar->getType(), 1) << c.panelType;
    }
  }
}

class QuestMarkTest : public WindowFrameTest {
 protected:
  void SetUp() override {
    WindowFrameTest::SetUp();
    Json::Value events = test::FixtureTables::rows("DT_EVENT");
    Json::Value quests = test::FixtureTables::rows("DT_QUEST");
    // The tables have to be in place before a test opens a window or copies a row with at(), which
    // throws for an id that is not there.
    ASSERT_TRUE(DataSheet::getInstance()->DataLoadEvent(&events));
    ASSERT_TRUE(DataSheet::getInstance()->DataLoadQuest(&quests));
  }
  // Puts the quest straight into the player's list and replaces an entry with the same id. The
  // tests show progress 0 as npc_exon, 1 as npc_qoff, 2 as npc_qon and 3 without a mark.
  static void playerQuest(int questId, int progress) {
    QuestDetailInfo quest;
    quest.quest_id = questId;
    quest.progress = progress;
    GameData::sharedDirector()->questInfo.questList[questId] = quest;
  }
  // Marks are tagged with their quest id. The result is null when the quest has no mark, so a test
  // that goes on to use it relies on the mark being there.
  static engine::SkeletonAnimation* mark(const CommonFrameLayer* window, int questId) {
    return dynamic_cast<engine::SkeletonAnimation*>(
        window->getQuestMarkLayer()->getChildByTag(questId));
  }
};

TEST_F(QuestMarkTest, MarksOfTheGiversQuestsFillFourPlacesThenMoveRight) {
  // A copy of quest 1's row serves as the template; ids 11 to 16 keep its start_locate and so
  // belong to this giver.
  QuestData row = DataSheet::getInstance()->m_questDataMap.at(1);
  for (int id = 11; id <= 16; ++id) {
    row.quest_id = id;
    row.quest_type = id == 16 ? 2 : 1;
    DataSheet::getInstance()->m_questDataMap[id] = row;
    // Progress runs 0, 1, 2, 0, 1 for ids 11 to 15, so each mark animation turns up. Quest 16 is
    // ready to hand in with type 2, which selects npc_qon_day.
    playerQuest(id, id == 16 ? 2 : (id - 11) % 3);
  }
  row.start_locate = kGiver + 1;  // another giver's
  row.quest_id = 17;
  DataSheet::getInstance()->m_questDataMap[17] = row;
  playerQuest(17, 0);
  playerQuest(18, 0);  // no table row
  playerQuest(3, 3);   // rewarded: no mark

  GiverWindow* window = make<GiverWindow>();
  window->activity(0);
  // Exactly the six quests 11 to 16: 17 belongs elsewhere, 18 has no row and 3 is already
  // rewarded.
  ASSERT_EQ(window->getQuestMarkLayer()->getChildrenCount(), 6u);
  // Two thirds: the first place, 150, lands at 100 in design units. The fifth mark reuses that
  // place moved right by 90, so 240 becomes 160.
  const float toDesign = 640.0f / 960.0f;
  const struct {
    int quest;
    float x;
    const char* animation;
  } marks[] = {{11, 150, "npc_exon"}, {12, 300, "npc_qoff"},      {13, 450, "npc_qon"},
               {14, 600, "npc_exon"}, {15, 150 + 90, "npc_qoff"}, {16, 300 + 90, "npc_qon_day"}};
  for (const auto& expected : marks) {
    engine::SkeletonAnimation* shown = mark(window, expected.quest);
    ASSERT_NE(shown, nullptr) << expected.quest;
    EXPECT_FLOAT_EQ(shown->getPositionX(), expected.x * toDesign) << expected.quest;
    EXPECT_EQ(shown->getCurrentAnimation(), expected.animation) << expected.quest;
  }
}

// The quest requests go to the local game server.
class QuestRequestTest : public QuestMarkTest {
 protected:
  void SetUp() override {
    QuestMarkTest::SetUp();
    // The server must be running before its address is taken, and the address must be set before a
    // tap sends a request.
    ASSERT_TRUE(server_.start());
    GameData::sharedDirector()->versionInfo.request_addr = server_.address();
    RequestChannel::install(NetworkManager::sharedDirector());
    hub_ = HubScene::create();
    run(hub_);
    // One frame lets the switch to the hub take effect; the assertion after it makes sure the
    // windows will open on the hub and not on the base test's scene.
    engine::runFrames(1, kFrame);
    ASSERT_EQ(CommonLayer::getRunningScene(), hub_);
  }
  void TearDown() override {
    // Requests still under way are let finish while the server can answer them. The result is
    // ignored, so after 20 seconds the teardown goes on anyway.
    pumpUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; });
    server_.stop();
    QuestMarkTest::TearDown();
  }
  // Replies arrive over a real connection, so the wait is limited by wall-clock time while frames
  // keep running.
  static bool pumpUntil(const std::function<bool()>& done,
                        std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    return test::pumpUntil(done, kFrame, limit);
  }
  static void tapMark(const engine::SkeletonAnimation* shown) {
    // Aims at the point (0, 32) in the mark's own space, since the origin itself need not lie
    // within the area that reacts.
    const engine::Vec2 at = shown->convertToWorldSpace({0.0f, 32.0f});
    tap(at.x, at.y);
  }
  // Taps through the playing script.
  static void finishScript() {
    EventLayer* events = EventLayer::sharedDirector();
    // At most 30 taps with two seconds of frames before each, about a minute of game time. A
    // script that never ends does not hang the test; the caller's check of isEventPlaying fails
    // instead.
    for (int taps = 0; taps < 30 && events->isEventPlaying(); ++taps) {
      engine::runFor(2.0, kFrame);
      tap(480.0f, 400.0f);
    }
  }
  // Looks at the hub's direct children only and gives the first of the wanted type, or null.
  template <typename Layer>
  Layer* childOfHub() const {
    for (engine::Node* child : hub_->getChildren()) {
      if (auto* layer = dynamic_cast<Layer*>(child)) return layer;
    }
    return nullptr;
  }

  GameServer server_{TROVASK_SAMPLE_DATA_DIR};
  HubScene* hub_ = nullptr;
};

TEST_F(QuestRequestTest, AQuestAcceptedAtItsMarkPlaysItsScriptAndThenShowsItsDetails) {
  playerQuest(1, 0);
  GiverWindow* window = make<GiverWindow>();
  window->activity(0);
  engine::runFrames(1, kFrame);
  tapMark(mark(window, 1));
  // The tap has just sent the request; with touches off, a second tap cannot send it again.
  EXPECT_FALSE(window->isTouchEnabled()) << "waits for the reply";
  EventLayer* events = EventLayer::sharedDirector();
  // The script starts only after the reply has been handled, so this one wait covers both the
  // request and the progress change checked below.
  ASSERT_TRUE(pumpUntil([events] { return events->isEventPlaying(); }));
  ASSERT_EQ(server_.received().back().path, "/questAccept");
  EXPECT_EQ(server_.received().back().data["quest_id"].asInt(), 1);
  EXPECT_EQ(GameData::sharedDirector()->questInfo.questList.at(1).progress, 1);
  EXPECT_EQ(events->getCurrentRow()->event_id, 1) << "the quest's start script";
  EXPECT_NE(events->getQuestBanner(), nullptr);
  // The marks are hidden while the script plays, yet the mark already carries the animation for
  // progress 1 and is right when it reappears.
  EXPECT_FALSE(window->getQuestMarkLayer()->isVisible());
  EXPECT_EQ(mark(window, 1)->getCurrentAnimation(), "npc_qoff");

  finishScript();
  ASSERT_FALSE(events->isEventPlaying());
  EXPECT_TRUE(window->getQuestMarkLayer()->isVisible());
  EXPECT_NE(window->getEnterEvent()->getShownEventId(), 0) << "a new character shows";
  // The details box opens over the giver's window and becomes the hub's current layer.
  auto* details = dynamic_cast<QuestDetailBox*>(hub_->getCurrentLayer());
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->getQuestId(), 1);
  // The choice made by the tap is cleared once the details are open.
  EXPECT_EQ(window->getSelectedQuestId(), 0);
}

TEST_F(QuestRequestTest, AQuestRewardedAtItsMarkPlaysItsFinishScriptAndThenTheBanner) {
  // Progress 2 makes the same tap ask for the reward instead of accepting the quest.
  playerQuest(1, 2);
  GiverWindow* window = make<GiverWindow>();
  window->activity(0);
  engine::runFrames(1, kFrame);
  ASSERT_EQ(mark(window, 1)->getCurrentAnimation(), "npc_qon");
  tapMark(mark(window, 1));
  EventLayer* events = EventLayer::sharedDirector();
  ASSERT_TRUE(pumpUntil([events] { return events->isEventPlaying(); }));
  EXPECT_EQ(server_.received().back().path, "/questReward");
  EXPECT_EQ(GameData::sharedDirector()->questInfo.questList.at(1).progress, 3);
  EXPECT_EQ(events->getCurrentRow()->event_id, 2) << "the quest's finish script";
  EXPECT_EQ(events->getQuestBanner(), nullptr);
  // The window keeps the rewarded quest's id while the finish script plays; the banner that
  // follows shows the same quest.
  EXPECT_EQ(window->getFinishedQuestId(), 1);

  finishScript();
  ASSERT_FALSE(events->isEventPlaying());
  auto* banner = childOfHub<QuestCompleteLayer>();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->getQuestId(), 1);
  EXPECT_EQ(childOfHub<QuestDetailBox>(), nullptr);
  // The banner holds one count on the top bar, and its button gives it back along with the current
  // layer.
  EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 1) << "the banner's";
  banner->menuButtonClicked(nullptr);
  EXPECT_EQ(hub_->getCurrentLayer(), window);
  EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 0);
}

// Without a script the marks come back at once: an accepted quest opens nothing, a
// handed-in one its banner.
TEST_F(QuestRequestTest, AQuestWithoutItsScriptShowsItsMarksAgainAndTheBannerOfAReward) {
  // Quest 5 is quest 2 with start_event 0, so accepting it has no script to play.
  QuestData row = DataSheet::getInstance()->m_questDataMap.at(2);
  row.quest_id = 5;
  row.start_event = 0;
  DataSheet::getInstance()->m_questDataMap[5] = row;
  playerQuest(5, 0);
  playerQuest(2, 2);  // quest 2 has no finish script
  GiverWindow* window = make<GiverWindow>();
  window->activity(0);
  engine::runFrames(1, kFrame);

  tapMark(mark(window, 5));
  // There is no script to wait for here, so the change of progress marks the reply.
  ASSERT_TRUE(pumpUntil(
      [] { return GameData::sharedDirector()->questInfo.questList.at(5).progress == 1; }));
  // Two more frames give anything the reply set off time to appear before the test claims that
  // nothing opened.
  engine::runFrames(2, kFrame);
  EXPECT_FALSE(EventLayer::sharedDirector()->isEventPlaying());
  EXPECT_EQ(hub_->getCurrentLayer(), window) << "no details without the script";
  EXPECT_TRUE(window->getQuestMarkLayer()->isVisible());
  EXPECT_EQ(window->getSelectedQuestId(), 0);

  // This tap works only because the first reply turned the window's touches back on.
  tapMark(mark(window, 2));
  ASSERT_TRUE(pumpUntil(
      [] { return GameData::sharedDirector()->questInfo.questList.at(2).progress == 3; }));
  engine::runFrames(2, kFrame);
  EXPECT_FALSE(EventLayer::sharedDirector()->isEventPlaying());
  EXPECT_TRUE(window->getQuestMarkLayer()->isVisible());
  auto* banner = childOfHub<QuestCompleteLayer>();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->getQuestId(), 2);
  banner->menuButtonClicked(nullptr);
  // The frames let the banner leave; after that the window must be current and accept touches
  // again.
  engine::runFrames(2, kFrame);
  EXPECT_EQ(hub_->getCurrentLayer(), window);
  EXPECT_TRUE(window->isTouchEnabled());
}

}  // namespace
}  // namespace frameworktest
