// The floating numbers: digits cut from a number font, the row centred, and the
// counting of strong and weak hits from the amount before the element bonus.
#include <gtest/gtest.h>

#include <string>

#include "battle/ActionNumber2.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/PackagedAssets.h"
#include "support/TestEnvironment.h"

namespace {

// One simulated step, at sixty frames a second.
constexpr float kFrame = 1.0f / 60.0f;

// Gives each test a small number font written on the spot and a running scene. Numbers have to
// hang in that scene for their animations to advance with the frames.
class SceneNumberTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A font of ten digits, each 10 wide and 20 high.
    assets_.writePicture("num_test.png", 100, 20);
    // Each digit's entry gives its left and right edge in the picture: digit 4 gets start 40 and
    // end 50, which the first test finds again as the rectangle at x 40, 10 wide.
    std::string json = R"({"height": 20, "values": [)";
    for (int digit = 0; digit < 10; ++digit) {
      json += (digit ? "," : "") + std::string(R"({"number": )") + std::to_string(digit) +
              R"(, "start": )" + std::to_string(digit * 10) + R"(, "end": )" +
              std::to_string(digit * 10 + 10) + "}";
    }
    json += "]}";
    assets_.write("num_test.json", json);
    scene_ = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene_);
  }

  // Passes on the null that create returns for a font it cannot find, so nothing is added to the
  // scene then.
  ActionNumber2* number(const std::string& text, float spacing) {
    ActionNumber2* made = ActionNumber2::create(text, "num_test", spacing);
    if (made) scene_->addChild(made);
    return made;
  }

  test::TestEnvironment env_;
  test::PackagedAssets assets_;
  engine::Scene* scene_ = nullptr;
};

TEST_F(SceneNumberTest, TheRowIsCutFromTheFontAndCentred) {
  ActionNumber2* two = number("47", -2.0f);
  ASSERT_NE(two, nullptr);
  const auto& digits = two->getInnerLayer()->getChildren();
  ASSERT_EQ(digits.size(), 2u);
  EXPECT_EQ(static_cast<engine::Sprite*>(digits[0])->getTextureRect(), engine::Rect(40, 0, 10, 20));
  EXPECT_EQ(static_cast<engine::Sprite*>(digits[1])->getTextureRect(), engine::Rect(70, 0, 10, 20));
  // The second digit starts at 10 - 2 = 8, and the row then ends at 8 + 10 - 2 = 16, the value
  // used below.
  EXPECT_FLOAT_EQ(digits[1]->getPositionX(), 8.0f) << "10 wide, 2 closer";
  // Two digits: x = 16 after the row; the layer moves by -((16 + 2) / 2 x 1 x 0.5).
  EXPECT_FLOAT_EQ(two->getInnerLayer()->getPositionX(), -4.5f);

  ActionNumber2* one = number("5", -2.0f);
  EXPECT_FLOAT_EQ(one->getInnerLayer()->getPositionX(), 0.0f) << "a single digit is not moved";

  EXPECT_EQ(ActionNumber2::create("1", "num_missing", 0.0f), nullptr);
}

TEST_F(SceneNumberTest, StrongAndWeakHitsCountToTheDamageDealt) {
  const struct {
    eFontActionType type;
    int from;
    int to;
    float countingSeconds;
    float countingStarts;  // after the number appeared
  } cases[] = {
      {eFontAction_Strong, static_cast<int>(150 * 0.6666667f), 150, 10.0f / 30.0f, 9.0f / 30.0f},
      {eFontAction_Weak, 100, 50, 11.0f / 30.0f, 9.0f / 30.0f},
  };
  EXPECT_EQ(cases[0].from, 100) << "150 x 0.6666667 in single precision";
  for (const auto& c : cases) {
    // The number is made without text; startAction puts the starting amount in.
    ActionNumber2* shown = number("", -2.0f);
    shown->startAction(c.type, c.from, c.to, -2.0f);
    EXPECT_EQ(shown->getText(), std::to_string(c.from));
    EXPECT_FLOAT_EQ(shown->getCountingDuration(), c.countingSeconds);
    // Stops halfway through the counting. For the strong hit that is 0.3 + 0.333 x 0.5, about
    // 0.467 s after the number appeared.
    engine::runFor(c.countingStarts + c.countingSeconds * 0.5f, kFrame);
    const int midway = std::stoi(shown->getText());
    // Strict bounds rule out a number that has not started or has already jumped to its end.
    // Minimum and maximum are needed because the weak hit counts down.
    EXPECT_GT(midway, std::min(c.from, c.to));
    EXPECT_LT(midway, std::max(c.from, c.to));
    // Half plus 0.6 is 1.1 times the counting time, about two frames past the end, so rounding of
    // the frame steps does not matter.
    engine::runFor(c.countingSeconds * 0.6f, kFrame);
    EXPECT_EQ(shown->getText(), std::to_string(c.to));
  }
}

TEST_F(SceneNumberTest, EveryAnimationRemovesItsNumber) {
  for (eFontActionType type :
       {eFontAction_Plain, eFontAction_Strong, eFontAction_Weak, eFontAction_Heal}) {
    ActionNumber2* shown = number("", -2.0f);
    // Equal start and end leave nothing to count, so only the animation and its removal are
    // tested.
    shown->startAction(type, 30, 30, -2.0f);
    EXPECT_EQ(shown->getParent(), scene_);
    // Two seconds have to outlast every animation. The number may be gone by then, so the check
    // asks the scene and no longer touches the pointer.
    engine::runFor(2.0, kFrame);
    EXPECT_TRUE(scene_->getChildren().empty()) << "type " << type;
  }
}

}  // namespace
