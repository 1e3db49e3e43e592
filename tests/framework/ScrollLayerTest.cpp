// The scroll view driven as a player drives it: real touches through the dispatcher,
// forwarded by the owning screen, on simulated frames of 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RunningSceneTest.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "framework/ScrollLayer.h"

namespace frameworktest {
namespace {

using engine::Vec2;

// Ten rows of 100 make a content 1000 high in a view of 300. The content's y is the height of its
// top edge in the view, so it runs from 300, with the top row showing, to 1000, with the last row
// at the foot.
constexpr int kRows = 10;
constexpr float kRowHeight = 100;

// A screen holding a list: it forwards its touches to the scroll view, and a touch
// that began on the list and did not scroll taps the row under it.
class ListScreen : public engine::Layer {
 public:
  static ListScreen* create() { return engine::createAndInit<ListScreen>(); }

  // Claims the touch even when it lands off the list, so that the moves and the end still arrive
  // here. Whether the list took it is remembered for the release.
  bool onTouchBegan(engine::Touch* touch) override {
    list->touchBegan(touch->getLocation());
    onList_ = list->isTouching();
    return true;
  }
  // The list gets both the present and the previous point and works out the step from them; this
  // screen keeps no position of its own.
  void onTouchMoved(engine::Touch* touch) override {
    list->touchMoved(touch->getLocation(), touch->getPreviousLocation());
  }
  // touchEnded() answers true when the touch was a scroll, and then no row is tapped. It is called
  // first in the condition, so the list hears of the release even if the touch began outside it.
  void onTouchEnded(engine::Touch* touch) override {
    const Vec2 at = touch->getLocation();
    if (list->touchEnded(at, touch->getPreviousLocation()) || !onList_) return;
    // Row boxes are in the content's own coordinates, so the point is converted first. That takes
    // the scroll offset into account.
    const Vec2 inContent = list->getContentLayer()->convertToNodeSpace(at);
    for (engine::Node* row : list->getContentLayer()->getChildren()) {
      if (row->getBoundingBox().containsPoint(inContent)) tapped.push_back(row->getTag());
    }
  }

  // Must be set before the first touch, since all three handlers use it unchecked.
  ScrollLayer* list = nullptr;
  std::vector<int> tapped;

 private:
  bool onList_ = false;
};

class ScrollLayerTest : public RunningSceneTest {
 protected:
  void SetUp() override {
    RunningSceneTest::SetUp();
    screen_ = ListScreen::create();
    // Without this the dispatcher would have no reason to offer the screen any touch, and the list
    // is reached only through the screen.
    screen_->setTouchEnabled(true);
    scene_->addChild(screen_);
  }

  // A vertical list of ten rows 100 high in a 200 x 300 view at (100, 100).
  ScrollLayer* verticalList() {
    ScrollLayer* list = ScrollLayer::scrollViewWithRect(engine::Rect(100, 100, 200, 300));
    list->setContentLayerSize({200, kRows * kRowHeight});
    for (int i = 0; i < kRows; ++i) {
      engine::Node* row = engine::Node::create();
      row->setContentSize({200, kRowHeight});
      // y grows upwards, so row 0 is placed at 900 and row 9 at 0. The tag is the row's number
      // counted from the top, which the tests use to name rows.
      row->setPosition(0, (kRows - 1 - i) * kRowHeight);
      list->getContentLayer()->addChild(row, 0, i);
    }
    screen_->addChild(list);
    // The screen forwards to the list made last; a test that builds several removes the old one
    // itself.
    screen_->list = list;
    return list;
  }

  // Down at `from`, then one frame per step, then up after `framesBeforeRelease`
  // frames, with a last step of `releaseStep`.
  static void drag(Vec2 from, const std::vector<Vec2>& steps, int framesBeforeRelease = 0,
                   Vec2 releaseStep = Vec2()) {
    // A frame is run before each move, so every step falls in a frame of its own, which the
    // inertia and flick rules depend on. With framesBeforeRelease at 0 the finger lifts in the
    // same frame as the last move.
    auto* touches = engine::TouchDispatcher::getInstance();
    touches->touchBegan(1, from);
    Vec2 at = from;
    for (const Vec2& step : steps) {
      engine::runFrames(1);
      at += step;
      touches->touchMoved(1, at);
    }
    engine::runFrames(framesBeforeRelease);
    // The release step goes into the end event alone, with no move for it. The tests can therefore
    // vary the last step without dragging the content further.
    touches->touchEnded(1, at + releaseStep);
  }
  static std::vector<Vec2> repeated(Vec2 step, int times) { return std::vector<Vec2>(times, step); }

  float contentY() const { return screen_->list->getContentLayerPosition().y; }
  float contentX() const { return screen_->list->getContentLayerPosition().x; }

  ListScreen* screen_ = nullptr;
};

TEST_F(ScrollLayerTest, DragsMoveFlingAndBounceTheList) {
  struct Case {
    const char* name;
    std::vector<Vec2> steps;
    float whileHeld;                // the content's y when the finger lifts
    float settledLow, settledHigh;  // where it comes to rest
  };
  // The held value is 300 plus the steps: six of 10 give 360. Glide adds about 120, so 480 falls
  // inside 470 to 490. Pulling past the top, the first step counts in full because the list is
  // still at its edge, then two thirds are lost: 291, 288, 285. Past the bottom, five full steps
  // reach 1050 and the sixth adds 50, giving 1100.
  const Case cases[] = {
      // 10 points a frame: inertia carries on 0.96 per frame, about 5 x 0.96 / 0.04 more.
      {"fling up", repeated({0, 10}, 6), 360, 470, 490},
      // The horizontal part of a drag is dropped.
      {"diagonal", repeated({7, 10}, 3), 330, 440, 460},
      // Beyond the top a drag moves a third, and the list bounces back exactly.
      {"pull past the top", repeated({0, -9}, 3), 300 - 9 - 3 - 3, 300, 300},
      // Far past the bottom end: back to the bottom, the last row at the view's foot.
      {"past the bottom", repeated({0, 150}, 6), 300 + 150 * 5 + 50, 1000, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollLayer* list = verticalList();
    drag({200, 250}, c.steps);
    // No frame has run since the finger lifted, so this is the place where it let go, before glide
    // or bounce.
    EXPECT_NEAR(contentY(), c.whileHeld, 0.01f);
    engine::runFor(4.0);
    EXPECT_GE(contentY(), c.settledLow);
    EXPECT_LE(contentY(), c.settledHigh);
    EXPECT_EQ(list->getBounceState(), 0);
    // Each case needs a new list standing at 300 with no leftover motion.
    list->removeFromParent();
  }
}

TEST_F(ScrollLayerTest, ABounceClosesASixthOfTheGapEachFrameAndSnapsUnderHalfAPoint) {
  verticalList();
  // The first point moves the list just past its edge to 299, so the three steps of 10 all count a
  // third and bring it to 289. The gap to close is then 11.
  drag({200, 250}, {{0, -1}, {0, -10}, {0, -10}, {0, -10}});
  EXPECT_NEAR(contentY(), 299 - 10, 0.01f) << "30 points past the top move the list 10";
  engine::runFrames(1);
  EXPECT_NEAR(contentY(), 289 + 11.0f / 6, 0.01f);
  float previousGap = 300 - contentY();
  int frames = 0;
  // The exact comparison can end the loop only because the last step sets 300 itself. The limit of
  // 100 frames stops a list that merely creeps closer.
  while (contentY() != 300 && frames < 100) {
    engine::runFrames(1);
    const float gap = 300 - contentY();
    // On the snapping frame the gap is 0 and no longer five sixths of the one before, so it is
    // left out.
    if (gap > 0) {
      EXPECT_NEAR(gap, previousGap * 5 / 6, 0.01f);
    }
    previousGap = gap;
    ++frames;
  }
  EXPECT_EQ(contentY(), 300) << "snapped";
  EXPECT_LT(frames, 20);
}

// The limit is 2 points along the list's own axis. In the first drag x also moves by 1, which does
// not count, and 0.5 + 0.7 + 0.7 stays at 1.9.
TEST_F(ScrollLayerTest, ATapIsToldApartFromADrag) {
  verticalList();
  drag({200, 380}, {{1.0f, 0.5f}, {0, 0.7f}, {0, 0.7f}});  // 1.9 points of y in all
  EXPECT_EQ(screen_->tapped, (std::vector<int>{0})) << "the top row is under (200, 380)";
  drag({200, 380}, {{0, 1.0f}, {0, 1.0f}});
  // The row from the first tap is still in the vector, so a size of 1 means that nothing was
  // added.
  EXPECT_EQ(screen_->tapped.size(), 1u) << "2 points make a drag";
}

// The third row spans 700 to 800 in the content, which puts its lower edge at world y 100. A
// button centred there sticks out on both sides of the clip: 90 is on the button but outside the
// view, 110 is inside both.
TEST_F(ScrollLayerTest, ATouchOutsideTheClipReachesNothingInsideIt) {
  ScrollLayer* list = verticalList();
  // A button on the third row, centred on the view's bottom edge (world y = 100).
  engine::Menu* menu = engine::Menu::create();
  menu->setPosition(0, 0);
  int pressed = 0;
  auto* button = engine::MenuItemImage::create("row_button.png", "row_button.png",
                                               [&pressed](engine::Ref*) { ++pressed; });
  button->setPosition(100, 0);
  menu->addChild(button);
  list->getContentLayer()->getChildByTag(2)->addChild(menu);

  engine::TouchDispatcher::getInstance()->tap({200, 90});
  EXPECT_EQ(pressed, 0);
  // The finger travels up into the view, yet where the touch began decides.
  drag({200, 90}, repeated({0, 20}, 5));
  EXPECT_EQ(contentY(), 300) << "a drag that starts below the view moves nothing";
  EXPECT_TRUE(screen_->tapped.empty());
  // The counterpart to the first tap: the same button does react inside the view, so the earlier 0
  // was due to the clip.
  engine::TouchDispatcher::getInstance()->tap({200, 110});
  EXPECT_EQ(pressed, 1);
}

TEST_F(ScrollLayerTest, RowsOutsideTheViewAreHiddenAndComeBack) {
  ScrollLayer* list = verticalList();
  engine::runFrames(1);
  // Collects the tags of the visible rows in child order, which is top to bottom because
  // verticalList() adds them that way.
  auto shown = [list] {
    std::vector<int> tags;
    for (engine::Node* row : list->getContentLayer()->getChildren()) {
      if (row->isVisible()) tags.push_back(row->getTag());
    }
    return tags;
  };
  // Row i spans y - 100(i + 1) to y - 100i in the view. At y = 300 row 3 lies from -100 to 0 and
  // just touches the lower edge, so it is kept.
  EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3})) << "edges touching the view count";
  list->setContenctLayerPosition({100, 550});
  engine::runFrames(1);
  // At 550 row 2 spans 250 to 350 and row 5 spans -50 to 50. Rows 1 and 6 lie wholly outside.
  EXPECT_EQ(shown(), (std::vector<int>{2, 3, 4, 5}));
  list->setContenctLayerPosition({100, 300});
  engine::runFrames(1);
  EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(ScrollLayerTest, TheScrollBarFollowsTheContentAndHidesWhenAllFits) {
  ScrollLayer* list = verticalList();
  list->setScrollBar("bar.png", "thumb.png");  // 64-point placeholders
  engine::runFrames(1);
  ASSERT_NE(list->getScrollThumb(), nullptr);
  EXPECT_TRUE(list->getScrollBar()->isVisible());
  EXPECT_EQ(list->getScrollBar()->getPosition(), Vec2(200 - 32, 150));
  // The thumb is centred on its position, so 32 is half its height and 3 the margin at the end of
  // the bar.
  EXPECT_EQ(list->getScrollThumb()->getPosition(), Vec2(168, 300 - 32 - 3));
  list->setContenctLayerPosition({100, 5000});  // lowered to the content's height
  EXPECT_EQ(contentY(), 1000);
  // From end to end the thumb travels 300 - 64 - 2 x 3 = 230, so at the bottom it stands at 265 -
  // 230 = 35, again 32 + 3 from the edge.
  EXPECT_EQ(list->getScrollThumb()->getPosition(), Vec2(168, 265 - 230));

  // Smaller than the view in both directions. Each side is raised to the view's, which leaves no
  // room to scroll: bar and thumb hide and a drag has no effect.
  list->setContentLayerSize({50, 120});
  EXPECT_EQ(list->getContentLayerSize(), engine::Size(200, 300)) << "raised to the view";
  engine::runFrames(1);
  EXPECT_FALSE(list->getScrollBar()->isVisible());
  EXPECT_FALSE(list->getScrollThumb()->isVisible());
  drag({200, 250}, repeated({0, 10}, 3));
  engine::runFor(3.0);
  EXPECT_EQ(contentY(), 300) << "nothing scrolls";
}

// The last argument picks what shows after a change of size: 0 keeps the y, 1 shows the top and 2
// the bottom. An unchanged size returns early, so the 1 in the first call does not move the list
// from 600. x follows the width, as half of 260 is 130.
TEST_F(ScrollLayerTest, ANewSizeWithoutMoveCountsTheWidthAndShowsTheAskedEnd) {
  ScrollLayer* list = verticalList();
  list->setContenctLayerPosition({100, 600});
  list->setContentLayerSizeWithoutMove({200, 1000}, 1);
  EXPECT_EQ(contentY(), 600) << "the same size changes nothing";
  list->setContentLayerSizeWithoutMove({260, 1000}, 0);
  EXPECT_EQ(list->getContentLayerSize(), engine::Size(260, 1000)) << "a wider list is a new size";
  EXPECT_EQ(contentY(), 600);
  list->setContentLayerSizeWithoutMove({260, 1400}, 2);
  EXPECT_EQ(list->getContentLayerPosition(), Vec2(130, 1400)) << "the bottom shows";
  list->setContentLayerSizeWithoutMove({260, 1200}, 1);
  EXPECT_EQ(list->getContentLayerPosition(), Vec2(130, 300)) << "the top shows";
}

// All three drags stop at -50, exactly half a page, which alone does not turn it. The last step
// and the frames since the last move therefore decide: 2 points after 2 frames turn the page, the
// same step after 4 frames does not, nor does 1 point at once.
TEST_F(ScrollLayerTest, PagesTurnOnAFlickAndSnapBackAfterAPause) {
  struct Case {
    const char* name;
    int framesBeforeRelease;
    Vec2 releaseStep;
    int page;
    float restX;
  };
  const Case cases[] = {
      {"flick left while moving", 2, {-2, 0}, 1, -100},
      {"release after a pause", 4, {-2, 0}, 0, 0},
      {"too small a last step", 0, {-1, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollLayer* pages =
        ScrollLayer::scrollViewWithRect(engine::Rect(0, 0, 100, 100), ScrollLayer::kHorizontal);
    pages->setPartition(100, 0);
    pages->setContentLayerSize({300, 100});
    screen_->addChild(pages);
    screen_->list = pages;
    drag({50, 50}, repeated({-10, 3}, 5), c.framesBeforeRelease, c.releaseStep);
    EXPECT_EQ(contentX(), -50) << "the vertical part is dropped";
    EXPECT_EQ(pages->getPage(), c.page);
    engine::runFor(3.0);
    EXPECT_EQ(contentX(), c.restX);
    pages->removeFromParent();
  }
}

TEST_F(ScrollLayerTest, DraggingPastHalfAPageTurnsItAndThePagesEndAtTheLast) {
  ScrollLayer* pages =
      ScrollLayer::scrollViewWithRect(engine::Rect(0, 0, 100, 100), ScrollLayer::kHorizontal);
  pages->setPartition(100, 0);
  pages->setContentLayerSize({250, 100});  // a page and a half: the last page is 1
  screen_->addChild(pages);
  screen_->list = pages;
  // The four frames of pause rule out a flick, as in the test above, so the distance alone turns
  // the page.
  drag({90, 50}, repeated({-20, 0}, 10), 4);
  EXPECT_EQ(pages->getPage(), 1);
  engine::runFor(3.0);
  // It rests on a whole page, not at the content's end, which would be 100 - 250 = -150.
  EXPECT_EQ(contentX(), -100);

  ScrollLayer* unpaged =
      ScrollLayer::scrollViewWithRect(engine::Rect(0, 200, 100, 100), ScrollLayer::kHorizontal);
  unpaged->setPartition(0, 3);
  EXPECT_FALSE(unpaged->isPaging()) << "a page width of 0 leaves paging off";
}

}  // namespace
}  // namespace frameworktest
