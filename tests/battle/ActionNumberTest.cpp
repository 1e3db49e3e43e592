// The first floating number: each type's animation on simulated frames of 1/30 s,
// the counting of the counting types, and the removal at the end.
#include <gtest/gtest.h>

#include <string>

#include "battle/ActionNumber.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/director/GLView.h"
#include "engine/scene/Scene.h"

namespace {

// Taken from the class under test, so that one simulated step is one frame of the animation and
// the frame counts below come out exact.
constexpr float kFrame = ActionNumber::kFrame;

class ActionNumberTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* director = engine::Director::getInstance();
    // The view is made only if the director has none yet; the reset then clears what an earlier
    // test left running.
    if (!director->getOpenGLView()) director->setOpenGLView(engine::GLView::create(960, 640));
    director->resetForTesting();
    stage_ = engine::Scene::create();
    director->runWithScene(stage_);
    engine::runFrames(1, kFrame);
  }
  void TearDown() override { engine::Director::getInstance()->resetForTesting(); }

  ActionNumber* numberAt(float x, float y) {
    ActionNumber* number = ActionNumber::create("", "numberset_b.png", 13, 18, '0');
    number->setPosition(x, y);
    stage_->addChild(number);
    return number;
  }

  engine::Scene* stage_ = nullptr;
};

TEST_F(ActionNumberTest, EachTypeRunsItsFramesThenTheLabelRemovesItself) {
  // endY is written as the sum of the moves: the first row ends at 100 - 5.325 + 40 = 134.675, the
  // second at 147.
  const struct {
    _FontActionType type;
    int frames;         // the whole animation
    int countingStart;  // frames before the counting starts; -1 never
    float endY;         // from y = 100
    float endScale;
  } cases[] = {
      {FontAction_Pop, 24, -1, 100 - 5.325f + 40, 1.0f},
      {FontAction_ShakeCount, 37, 9, 100 + 22 + 25, 1.7f},
      {FontAction_ShrinkCount, 38, 9, 100 - 7, 0.6f},
      {FontAction_Rise, 27, -1, 100 + 15, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    ActionNumber* number = numberAt(50, 100);
    // The stage drops its reference when the number removes itself; without this one the checks
    // after the end would read a freed object. release() below pairs with it.
    number->retain();
    number->startAction(c.type, 0, 300);
    EXPECT_EQ(number->getString(), "0");
    // The starting scale is set by startAction() itself, before any frame has run.
    EXPECT_FLOAT_EQ(number->getScale(), c.type == FontAction_Rise ? 1.0f : 1.7f);
    int shownEnd = -1;
    // Stops one frame short, 23 of 24 for the first row, so that the single frame after the loop
    // must do the removal.
    for (int frame = 1; frame < c.frames; ++frame) {
      engine::runFrames(1, kFrame);
      const int shown = std::stoi(number->getString());
      // Frame 9 itself must still show 0 when the counting starts after 9 frames; frame 10 is the
      // first that may differ.
      if (c.countingStart < 0 || frame <= c.countingStart) {
        ASSERT_EQ(shown, 0) << "frame " << frame;
      } else if (shown == 300 && shownEnd < 0) {
        // Notes the first frame that shows the end value, 19 for the shake type, which gives 19 -
        // 9 = 10. The values on the way there are not checked.
        shownEnd = frame;
      } else if (shownEnd >= 0) {
        ASSERT_EQ(shown, 300) << "frame " << frame << ": the end value is kept";
      }
    }
    ASSERT_NE(number->getParent(), nullptr) << "still on stage a frame before the end";
    engine::runFrames(1, kFrame);
    EXPECT_EQ(number->getParent(), nullptr) << "removed at the end";
    if (c.countingStart >= 0) {
      EXPECT_EQ(number->getString(), "300");
      if (c.type == FontAction_ShakeCount) {
        EXPECT_EQ(shownEnd - c.countingStart, 10) << "frames of counting";
      }
    }
    EXPECT_NEAR(number->getPositionY(), c.endY, 1e-3);
    EXPECT_NEAR(number->getScale(), c.endScale, 1e-4);
    EXPECT_EQ(number->getOpacity(), 0);
    number->release();
  }
}

TEST_F(ActionNumberTest, CountingRunsBetweenTheValuesEitherWay) {
  ActionNumber* number = numberAt(0, 0);
  number->startAction(FontAction_ShakeCount, 300, -30);
  // 9 frames pass before the counting, then 5 of its 10 at 33 a frame: 300 - 165 = 135.
  engine::runFrames(9 + 5, kFrame);
  EXPECT_EQ(number->getString(), "135") << "half way: 300 - 330 / 2";
  engine::runFrames(5, kFrame);
  EXPECT_EQ(number->getString(), "-30");
}

TEST_F(ActionNumberTest, AnUnknownTypeOnlyShowsItsStartValue) {
  ActionNumber* number = numberAt(0, 0);
  number->startAction(static_cast<_FontActionType>(7), 42, 99);
  EXPECT_EQ(number->getString(), "42");
  EXPECT_EQ(number->getNumberOfRunningActions(), 0);
  // Longer than the longest animation above, 38 frames, so a removal would have shown by now.
  engine::runFrames(60, kFrame);
  EXPECT_EQ(number->getString(), "42");
  EXPECT_NE(number->getParent(), nullptr);
}

}  // namespace
