// The spotlight, grey sprites and the sideways-sliding text and layer holders, on
// simulated frames.
#include <gtest/gtest.h>

#include "RunningSceneTest.h"
#include "engine/director/FrameLoop.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "framework/GraySprite.h"
#include "framework/HighLightLayer.h"
#include "framework/LabelTTFScroll.h"
#include "framework/LayerScroll.h"

namespace frameworktest {
namespace {

// Serves as the outline colour in one marquee test, where a width of 0 means no outline, and as
// the text colour in the other.
constexpr engine::Color3B kWhite(255, 255, 255);

using SmallWidgetsTest = RunningSceneTest;

// The spot jumps to its target at once, while dimming and size are animated. Opacity falls from
// 255 to 128 and scale from 2 to 0.8 within a quarter of a second.
TEST_F(SmallWidgetsTest, TheSpotlightDimsPointsAndRemovesItself) {
  HighLightLayer* spot = HighLightLayer::create();
  scene_->addChild(spot);
  EXPECT_EQ(spot->getDimLayer()->getOpacity(), 255);
  EXPECT_EQ(spot->getSpotSprite()->getScale(), 2.0f);
  spot->setTargetPos({300, 200}, 0.8f);
  EXPECT_EQ(spot->getSpotSprite()->getPosition(), engine::Vec2(300, 200));
  engine::runFor(0.25);
  EXPECT_EQ(spot->getDimLayer()->getOpacity(), 128);
  EXPECT_FLOAT_EQ(spot->getSpotSprite()->getScale(), 0.8f);
  EXPECT_EQ(spot->getSpotSprite()->getBlendFunc(),
            (engine::BlendFunc{engine::GL_DST_COLOR, engine::GL_ONE}));
  // hideLayer() ends by taking the layer out of the scene, which would drop the last reference.
  // Held here so that its final state can be read, and released at the end.
  spot->retain();
  spot->hideLayer();
  engine::runFor(0.1);
  // Still attached after 0.1 s: removal waits for the fade to finish and is checked at 0.25 s.
  EXPECT_EQ(spot->getParent(), scene_);
  engine::runFor(0.15);
  EXPECT_EQ(spot->getParent(), nullptr);
  EXPECT_EQ(spot->getDimLayer()->getOpacity(), 0);
  EXPECT_EQ(spot->getSpotSprite()->getScale(), 0.0f);
  spot->release();
}

// The shader name is the state that drawing uses, so it is checked next to isGrey(), and switching
// back must clear the flag again.
TEST_F(SmallWidgetsTest, AGreySpriteSwitchesItsShader) {
  GraySprite* sprite = GraySprite::create("card.png", engine::Rect(0, 0, 20, 30));
  EXPECT_EQ(sprite->getContentSize(), engine::Size(20, 30));
  EXPECT_STREQ(sprite->getShaderProgram().c_str(), engine::Sprite::kShaderPositionTextureColor);
  sprite->setGray(true);
  EXPECT_STREQ(sprite->getShaderProgram().c_str(), engine::Sprite::kShaderGrey);
  EXPECT_TRUE(sprite->isGrey());
  sprite->setGray(false);
  EXPECT_FALSE(sprite->isGrey());
}

// The text moves 50 points a second: -50 after one second and -300 after six, when its 300 points
// have just left the box on the left. It then jumps to 100, the box's width, and is at 50 a second
// later.
TEST_F(SmallWidgetsTest, AWideTextSlidesLeftAndReentersFromTheRight) {
  // 25 characters at size 20 are 300 points wide.
  LabelTTFScroll* marquee =
      LabelTTFScroll::create(std::string(25, 'x'), "font.ttf", 20, 100, {255, 0, 0}, kWhite, 0);
  scene_->addChild(marquee);
  engine::Label* label = marquee->getLabel();
  EXPECT_EQ(label->getColor(), engine::Color3B(255, 0, 0));
  EXPECT_FALSE(label->hasOutline());
  EXPECT_EQ(marquee->getContentSize(), engine::Size(100, 24));
  EXPECT_TRUE(marquee->getWindow()->isClippingEnabled());
  engine::runFor(1.0);
  EXPECT_NEAR(label->getPositionX(), -50, 1.0f);
  engine::runFor(5.0);
  EXPECT_NEAR(label->getPositionX(), -300, 1.0f);
  // The wait is limited to 0.1 s, so a text that pauses off screen before coming back would fail.
  ASSERT_TRUE(engine::runUntil([label] { return label->getPositionX() > 0; }, 0.1));
  EXPECT_EQ(label->getPositionX(), 100) << "back in from the box's right edge";
  engine::runFor(1.0);
  EXPECT_NEAR(label->getPositionX(), 50, 1.0f);

  marquee->setVisible(false);
  // Compared exactly afterwards, as a hidden marquee must not move even by a fraction.
  const float hidden = label->getPositionX();
  engine::runFor(1.0);
  EXPECT_EQ(label->getPositionX(), hidden) << "a hidden marquee rests";
}

// At 12 points a character the five letters take 60 of the 100 allowed, so nothing slides and the
// holder shrinks to the label's size. The layer holder follows the same rule: 400 in 150 slides,
// 100 in 150 rests.
TEST_F(SmallWidgetsTest, ANarrowTextOrLayerStandsStill) {
  LabelTTFScroll* marquee =
      LabelTTFScroll::create("short", "font.ttf", 20, 100, kWhite, {0, 0, 0}, 2);
  scene_->addChild(marquee);
  EXPECT_TRUE(marquee->getLabel()->hasOutline());
  EXPECT_EQ(marquee->getLabel()->getOutlineColor(), engine::Color4B(0, 0, 0, 255));
  EXPECT_EQ(marquee->getLabel()->getColor(), kWhite);
  EXPECT_EQ(marquee->getContentSize(), marquee->getLabel()->getContentSize());
  engine::runFor(2.0);
  EXPECT_EQ(marquee->getLabel()->getPositionX(), 0);
  EXPECT_FALSE(marquee->isScrolling());

  engine::LayerColor* wide = engine::LayerColor::create({0, 0, 0, 255}, 400, 30);
  LayerScroll* holder = LayerScroll::create(wide, 150);
  scene_->addChild(holder);
  EXPECT_TRUE(holder->isScrolling());
  engine::runFor(1.0);
  EXPECT_NEAR(wide->getPositionX(), -50, 1.0f);
  engine::LayerColor* narrow = engine::LayerColor::create({0, 0, 0, 255}, 100, 30);
  // setLayer() drops the holder's reference to the old layer, so it is kept alive here for the
  // question about its parent.
  wide->retain();
  holder->setLayer(narrow, 150);
  EXPECT_EQ(wide->getParent(), nullptr) << "the layer held before is let go";
  wide->release();
  EXPECT_EQ(narrow->getParent(), holder->getWindow());
  EXPECT_FALSE(holder->isScrolling());
  engine::runFor(1.0);
  // The new layer starts at 0 and does not inherit the offset the wide one had reached.
  EXPECT_EQ(narrow->getPositionX(), 0);
}

}  // namespace
}  // namespace frameworktest
