// Scissor clipping as touches see it, and the pressure a touch carries.
#include <gtest/gtest.h>

#include <vector>

#include "EngineTestFixture.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"

namespace enginetest {
namespace {

using engine::Vec2;

// Claims every touch and keeps the pressure of each event.
class PressureLayer : public engine::Layer {
 public:
  // The layer notes the start and the moves of a touch but not its end, so the length of forces
  // tells how many of those events got through.
  static PressureLayer* create() { return engine::createAndInit<PressureLayer>(); }
  bool onTouchBegan(engine::Touch* touch) override {
    forces.push_back(touch->getForce());
    return true;
  }
  void onTouchMoved(engine::Touch* touch) override { forces.push_back(touch->getForce()); }
  std::vector<float> forces;
};

class ClippingTest : public EngineTest {
 protected:
  // Clip position (50, 50) and size 100 x 50 are in the holder's units; the scale of 2 doubles
  // both, which gives the window in world units.
  void SetUp() override {
    EngineTest::SetUp();
    scene_ = runScene();
    // A 200 x 100 window at (100, 100), scaled by 2 inside its parent.
    holder_ = engine::Node::create();
    holder_->setScale(2);
    scene_->addChild(holder_);
    clip_ = engine::Node::create();
    clip_->setContentSize({100, 50});
    clip_->setPosition(50, 50);
    clip_->setClippingEnabled(true);
    holder_->addChild(clip_);
  }
  engine::TouchDispatcher* touches() { return engine::TouchDispatcher::getInstance(); }

  engine::Scene* scene_ = nullptr;
  engine::Node* holder_ = nullptr;
  engine::Node* clip_ = nullptr;
};

TEST_F(ClippingTest, TheScissorFollowsTheTransformAndClipsTheWholeSubtree) {
  // In world units the window spans x from 100 to 300 and y from 100 to 200. The points below are
  // tested against these bounds, not against the cell's own place or size.
  EXPECT_EQ(clip_->getScissorRect(), engine::Rect(100, 100, 200, 100));
  engine::Node* row = engine::Node::create();
  engine::Node* cell = engine::Node::create();
  row->addChild(cell);
  clip_->addChild(row);
  EXPECT_TRUE(cell->isInsideClipping({150, 150}));
  EXPECT_TRUE(cell->isInsideClipping({300, 200})) << "edges are inside";
  EXPECT_FALSE(cell->isInsideClipping({99, 150}));
  EXPECT_FALSE(cell->isInsideClipping({150, 201}));
  // A rectangle of its own replaces the content size as the clip, so a point that was inside a
  // moment ago now falls out.
  clip_->setClippingRect({0, 0, 10, 10});
  EXPECT_FALSE(cell->isInsideClipping({150, 150}));
  clip_->setClippingEnabled(false);
  EXPECT_TRUE(cell->isInsideClipping({150, 150}));
  EXPECT_TRUE(holder_->isInsideClipping({999, 999})) << "an ancestor is not clipped by a child";
}

TEST_F(ClippingTest, ATouchOutsideTheClipReachesNeitherLayersNorMenuItemsInside) {
  PressureLayer* inside = PressureLayer::create();
  inside->setTouchEnabled(true);
  clip_->addChild(inside);
  engine::Menu* menu = engine::Menu::create();
  // With the menu at the clip's origin, the item's position counts in clip units: 100 + 2 * 50
  // puts its centre at (200, 200) in the world.
  menu->setPosition(0, 0);
  clip_->addChild(menu);
  int pressed = 0;
  // A placeholder item centred on the clip's top edge (world y = 200).
  auto* item = engine::MenuItemImage::create("missing.png", "missing.png",
                                             [&pressed](engine::Ref*) { ++pressed; });
  item->setPosition(50, 50);
  menu->addChild(item);

  touches()->tap({200, 205});  // on the item's half above the clip
  EXPECT_EQ(pressed, 0);
  EXPECT_TRUE(inside->forces.empty());
  touches()->tap({200, 195});  // the part of the item inside
  EXPECT_EQ(pressed, 1);
  touches()->tap({120, 120});
  // One and not two: the tap that pressed the item was taken by the menu and did not go on to the
  // layer. This third tap misses the item and reaches the layer.
  EXPECT_EQ(inside->forces.size(), 1u) << "the layer behind the menu gets touches inside the clip";
}

TEST_F(ClippingTest, PressureTravelsWithTheTouchBeganAndEachMove) {
  PressureLayer* layer = PressureLayer::create();
  layer->setTouchEnabled(true);
  scene_->addChild(layer);
  touches()->touchBegan(3, {10, 10}, 3.5f);
  touches()->touchMoved(3, {12, 10}, 1.25f);
  // A move given without pressure reports 0 and does not keep the 1.25 of the move before. The end
  // of the touch adds no entry, hence three values.
  touches()->touchMoved(3, {14, 10});
  touches()->touchEnded(3, {14, 10});
  EXPECT_EQ(layer->forces, (std::vector<float>{3.5f, 1.25f, 0.0f}));
}

}  // namespace
}  // namespace enginetest
