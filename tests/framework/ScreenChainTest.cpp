// The current-layer chain, touch switching through the scene, the back key, requests
// and replies, and the busy indicator, which all meet in one running scene.
#include <string>
#include <vector>

#include "FrameworkTest.h"
#include "core/DataSheet.h"
#include "engine/base/RefPtr.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/Touch.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "core/GameUtil.h"
#include "framework/CommonPopup.h"
#include "framework/DataLoadingIndicate.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "support/LogCapture.h"
#include "world/EventLayer.h"

namespace frameworktest {
namespace {

// A window that records the touches it takes.
class TouchWindow : public CommonLayer {
 public:
  // Windows can only be made here, since the constructor is private. init() runs before the
  // pointer is handed out, and its result decides through autoreleasedOrNull what the caller gets.
  // The caller owns no reference, so a test puts the window on screen at once with activity().
  static TouchWindow* create(std::string name, std::vector<std::string>* log) {
    auto* window = new TouchWindow(std::move(name), log);
    return engine::autoreleasedOrNull(window, window->init());
  }
  // Logs before claiming the touch, so the vector holds one entry per touch that reached this
  // window, in order of arrival. That is how a test tells which of two stacked windows took a tap.
  bool onTouchBegan(engine::Touch*) override {
    log_->push_back(name_);
    return true;
  }

 private:
  TouchWindow(std::string name, std::vector<std::string>* log)
      : name_(std::move(name)), log_(log) {}
  std::string name_;
  // Borrowed from the test body: the vector must outlive every touch sent to the window.
  std::vector<std::string>* log_;
};

// Starts each test with a fresh scene already running, so that activity() has a chain to join. The
// pointer to the scene is plain and holds no reference of its own.
class ScreenChainTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    scene_ = TestScene::create();
    run(scene_);
  }
  TestScene* scene_ = nullptr;
};

// Two windows are stacked and closed in reverse. The current layer goes a, b, a, null, and at each
// step just one of scene, a and b takes touch.
TEST_F(ScreenChainTest, AWindowCoversTheOneBelowAndHandsControlBackWhenItLeaves) {
  TestWindow* a = TestWindow::create();
  a->activity(0);
  EXPECT_EQ(scene_->getCurrentLayer(), a);
  EXPECT_FALSE(scene_->isTouchEnabled()) << "the scene under a window takes no touch";
  EXPECT_TRUE(a->isTouchEnabled());

  TestWindow* b = TestWindow::create();
  // Opening b leaves a linked as its previous layer but hides it and turns its touch off; that
  // link is what close() follows back.
  b->activity(0);
  EXPECT_EQ(scene_->getCurrentLayer(), b);
  EXPECT_EQ(b->getPreviousLayer(), a);
  EXPECT_FALSE(a->isVisible());
  EXPECT_FALSE(a->isTouchEnabled());

  b->close();
  EXPECT_EQ(scene_->getCurrentLayer(), a);
  EXPECT_TRUE(a->isVisible());
  EXPECT_TRUE(a->isTouchEnabled());
  // Coming back to the front counts as one reactivation. The first activity() does not count, and
  // neither does a's own close below, so the number stays 1.
  EXPECT_EQ(a->reActivities, 1);

  a->close();
  EXPECT_EQ(scene_->getCurrentLayer(), nullptr);
  EXPECT_TRUE(scene_->isTouchEnabled());
  EXPECT_EQ(a->reActivities, 1);
}

// The chain is a, b, c, with c in front. When b goes, c must be relinked to a; a link still
// pointing at b would make c's close hand control to a window that has left.
TEST_F(ScreenChainTest, AWindowRemovedWhileCoveredLeavesNoLinkBehind) {
  TestWindow* a = TestWindow::create();
  a->activity(0);
  TestWindow* b = TestWindow::create();
  b->activity(0);
  TestWindow* c = TestWindow::create();
  c->activity(0);

  // Taken out with removeFromParent() instead of close(), so the repair cannot depend on the
  // window being closed the regular way. A frame is run before the links are read.
  b->removeFromParent();  // the middle of the chain goes first
  engine::runFrames(1);
  EXPECT_EQ(scene_->getCurrentLayer(), c);
  EXPECT_EQ(c->getPreviousLayer(), a);
  c->close();
  EXPECT_EQ(scene_->getCurrentLayer(), a);
  EXPECT_TRUE(a->isVisible());
}

// The scene and its current layer are switched as a pair. The two ways of switching are mixed on
// purpose: off through setTouchEnabled, on again through callback_allTouchEnable.
TEST_F(ScreenChainTest, SwitchingTheScenesTouchSwitchesItsCurrentLayerToo) {
  TestWindow* a = TestWindow::create();
  a->activity(0);
  scene_->setTouchEnabled(false);
  EXPECT_FALSE(a->isTouchEnabled());
  scene_->callback_allTouchEnable(true);
  EXPECT_TRUE(a->isTouchEnabled());
  EXPECT_TRUE(scene_->isTouchEnabled());
}

// Both windows would claim the same point, so the log shows whether the covered one is skipped.
// The expected vectors have one entry each, which also rules out a tap being delivered twice.
TEST_F(ScreenChainTest, OnlyTheCurrentLayerTakesTouches) {
  std::vector<std::string> log;
  TouchWindow* first = TouchWindow::create("first", &log);
  first->activity(0);
  TouchWindow* second = TouchWindow::create("second", &log);
  second->activity(1);
  tap(10, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"second"}));

  // Without the clear, the entry from the first tap would still stand in front of the second
  // result.
  log.clear();
  second->close();
  tap(10, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

// Three presses walk down the order: popup, then window, then the scene's own handler. After each
// press the next candidate is checked to be untouched, so one press cannot close two things.
TEST_F(ScreenChainTest, TheBackKeyClosesExactlyOneThingTopPopupFirst) {
  // Held, so that it can still be asked about once the back key has closed it.
  engine::RefPtr<TestWindow> window = TestWindow::create();
  window->activity(0);
  PopupManager::sharedDirector()->pushPopup(scene_, PopupType_YesNo16, "quit?");
  engine::runFor(0.3);

  pressBack();
  // Back answers the question with No: the scene receives the pair (16, kPopupTagNo), kind first
  // and button second.
  EXPECT_EQ(scene_->buttons, (std::vector<std::pair<int, int>>{{16, kPopupTagNo}}));
  EXPECT_TRUE(PopupManager::sharedDirector()->isPopupEmpty());
  EXPECT_EQ(window->getParent(), scene_) << "the window under the popup stays";

  pressBack();
  EXPECT_EQ(window->getParent(), nullptr);
  EXPECT_EQ(scene_->backPresses, 0);

  pressBack();
  EXPECT_EQ(scene_->backPresses, 1) << "with nothing open the scene's own handler runs";
}

// Each blocking condition is set up alone and undone before the next, so a refusal can have one
// cause only. A null layer is accepted and leaves just the global conditions, busy and popup, to
// decide.
TEST_F(ScreenChainTest, TheBackKeyGateRefusesWhileBusyOrAPopupIsOpenOrTheLayerIsOff) {
  TestWindow* window = TestWindow::create();
  window->activity(0);
  EXPECT_TRUE(GameUtil::keyBackClickedEnable(window));
  EXPECT_TRUE(GameUtil::keyBackClickedEnable(nullptr));

  DataLoadingIndicate::getInstance()->startDataLoading(true);
  EXPECT_FALSE(GameUtil::keyBackClickedEnable(nullptr));
  pressBack();
  EXPECT_EQ(window->getParent(), scene_) << "the back key does nothing while busy";
  // The start above must be matched here, or the busy state would also explain the refusals
  // further down.
  DataLoadingIndicate::getInstance()->endDataLoading();

  PopupManager::sharedDirector()->pushPopup(scene_, PopupType_Message, "hello");
  EXPECT_FALSE(GameUtil::keyBackClickedEnable(window));
  // The popup goes before the window is hidden, so that only the window's visibility can make the
  // last check fail.
  PopupManager::sharedDirector()->popPopup(false);

  window->setVisible(false);
  EXPECT_FALSE(GameUtil::keyBackClickedEnable(window));
}

// The same request and reply run twice, first without a script and then with one set. Replies are
// fed in by hand through callback_network, so the state between request and reply can be looked
// at.
TEST_F(ScreenChainTest, ARequestTurnsTouchOffUntilItsReplyUnlessAScriptPlays) {
  TestWindow* window = TestWindow::create();
  window->activity(0);
  Json::Value parameters;
  parameters["quest_id"] = 7;
  window->send_network(55, 0, parameters);
  // Touch goes off in send_network itself, before any reply, so a second tap cannot send the
  // request twice.
  EXPECT_FALSE(window->isTouchEnabled());
  ASSERT_EQ(sender_.sent.size(), 1u);
  EXPECT_EQ(sender_.sent[0].requestId, 55);
  EXPECT_EQ(sender_.sent[0].parameters["quest_id"].asInt(), 7);
  window->callback_network(55, 0);
  EXPECT_TRUE(window->isTouchEnabled());

  // A script must be in the data sheet before setEventID finds it: id 3 is entered and accepted,
  // while 99 has no entry and is refused below.
  EventData script;
  script.event_id = 3;
  script.lines[1].event_id = 3;
  DataSheet::getInstance()->m_eventDataMap[3] = script;
  ASSERT_TRUE(EventLayer::sharedDirector()->setEventID(3));
  window->send_network(55, 0, parameters);
  window->callback_network(55, 0);
  EXPECT_FALSE(window->isTouchEnabled()) << "touch waits for the script's end";
  EXPECT_FALSE(EventLayer::sharedDirector()->setEventID(99)) << "an unknown script";
}

// Attaching and detaching are each done twice. The bar's counter still reads 1 and then 0, so
// repeated calls do not stack and a surplus removeUI() cannot take away somebody else's block.
TEST_F(ScreenChainTest, TheEventLayerKeepsItsScreenAndTheTopBarOffWhileAttached) {
  TestWindow* window = TestWindow::create();
  window->activity(0);
  EventLayer* events = EventLayer::sharedDirector();
  events->addTo(scene_, nullptr, 20);
  events->addTo(scene_, nullptr, 20);
  EXPECT_FALSE(window->isTouchEnabled());
  EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 1);
  events->removeUI();
  events->removeUI();
  EXPECT_TRUE(window->isTouchEnabled());
  EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 0);
}

// Busy jobs are counted: two starts need two ends before touches pass again. The window's log is
// the witness, as it stays empty until the second end.
TEST_F(ScreenChainTest, WhileBusyNoTouchReachesAnyLayerAndEndsBalance) {
  std::vector<std::string> log;
  TouchWindow::create("window", &log)->activity(0);
  DataLoadingIndicate* busy = DataLoadingIndicate::getInstance();
  ASSERT_EQ(busy->getParent(), scene_);

  busy->startDataLoading(true);
  busy->startDataLoading(false);
  EXPECT_TRUE(busy->getDimLayer()->isVisible()) << "only the first start decides the dimming";
  // The second start must not add another animation on top of the one already turning the wheel.
  EXPECT_EQ(busy->getWheel()->getNumberOfRunningActions(), 1);
  tap(100, 100);
  EXPECT_TRUE(log.empty());

  // Two starts less one end leaves one job, so the indicator stays up and the tap is still
  // swallowed.
  busy->endDataLoading();
  EXPECT_NE(busy->getDataLoading(), 0) << "one job still pending";
  tap(100, 100);
  EXPECT_TRUE(log.empty());

  busy->endDataLoading();
  EXPECT_EQ(busy->getDataLoading(), 0);
  tap(100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"window"}));

  test::LogCapture logs;
  busy->endDataLoading();  // an end without a start
  // The surplus end is logged and the count held at 0. At -1 the next start would only bring it
  // back to 0 and the indicator would not show.
  EXPECT_EQ(busy->getCount(), 0);
  EXPECT_TRUE(logs.mentions("without a pending job"));
  busy->startDataLoading(false);
  EXPECT_NE(busy->getDataLoading(), 0) << "the next start shows it again";
  // With the count back at 0 this start is a first one again, so its false decides the dimming.
  EXPECT_FALSE(busy->getDimLayer()->isVisible());
  busy->endDataLoading();
  EXPECT_EQ(busy->getDataLoading(), 0);
}

// A pop at 0 leaves the counter at 0 and writes a log line. After that two pushes need two pops:
// touch is off at 2 and at 1, and on again at 0.
TEST_F(ScreenChainTest, TheTopBarCounterNeverGoesBelowZero) {
  MenuTopUi* bar = MenuTopUi::sharedDirector();
  test::LogCapture logs;
  bar->popTouchDisable();
  EXPECT_EQ(bar->getTouchDisableCount(), 0);
  EXPECT_TRUE(bar->isTouchEnabled());
  bar->pushTouchDisable();
  bar->pushTouchDisable();
  EXPECT_FALSE(bar->isTouchEnabled());
  bar->popTouchDisable();
  EXPECT_FALSE(bar->isTouchEnabled());
  bar->popTouchDisable();
  EXPECT_TRUE(bar->isTouchEnabled());
  EXPECT_TRUE(logs.mentions("MenuTopUi::popTouchDisable m_TouchDisableCount 0"));
}

}  // namespace
}  // namespace frameworktest
