// The wireframe snapshot of a small scene: its shapes are the visible nodes'
// rectangles in their world transforms, and the picture drawn from them has the
// outlines where the nodes are.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Wireframe.h"
#include "WireframePainter.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/TestEnvironment.h"

namespace {

// Design 200x100 points on a 400x200 surface: two pixels a point, y down.
const engine::Size kDesign(200, 100);
constexpr int kWidth = 400;
constexpr int kHeight = 200;

engine::Vec2 surfacePoint(const engine::Node& node, float x, float y) {
  const engine::Vec2 world = node.convertToWorldSpace(engine::Vec2(x, y));
  return engine::Vec2(world.x * 2, kHeight - world.y * 2);
}

struct Fixture {
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  engine::Node* panel = engine::Node::create();
  engine::Sprite* picture = engine::Sprite::create("fixture_box.png");  // a 64-point placeholder
  engine::Label* label = engine::Label::createWithTTF("HP 120", "fonts/default.ttf", 12);
  engine::Node* hidden = engine::Node::create();
  engine::Node* underHidden = engine::Node::create();

  Fixture() {
    panel->setContentSize(engine::Size(120, 60));
    panel->setPosition(10, 20);
    scene->addChild(panel);
    picture->setPosition(40, 30);  // centred by its anchor
    picture->setScale(0.5f);
    panel->addChild(picture);
    label->setColor(engine::Color3B(255, 0, 0));
    label->setPosition(100, 80);
    scene->addChild(label);
    hidden->setContentSize(engine::Size(30, 30));
    hidden->setPosition(150, 5);
    hidden->setVisible(false);
    underHidden->setContentSize(engine::Size(10, 10));
    hidden->addChild(underHidden);
    scene->addChild(hidden);
  }
};

// The pixel that holds the point; a one-pixel line on a whole coordinate covers half
// of the pixels on either side.
uint32_t pixelAt(cairo_surface_t* image, double x, double y) {
  const unsigned char* row =
      cairo_image_surface_get_data(image) +
      static_cast<int>(std::floor(y)) * cairo_image_surface_get_stride(image);
  return reinterpret_cast<const uint32_t*>(row)[static_cast<int>(std::floor(x))] & 0xffffff;
}

TEST(WireframeSnapshotTest, ShapesAreTheVisibleNodesWhereTheNodeTreePutsThem) {
  test::TestEnvironment env;
  Fixture fixture;
  const std::vector<WireframeShape> shapes = wireframeOf(*fixture.scene, kDesign, kWidth, kHeight);
  // The scene, the panel, the picture and the label; nothing of the hidden subtree.
  ASSERT_EQ(shapes.size(), 4u);
  EXPECT_EQ(shapes[0].depth, 0);

  const WireframeShape& panel = shapes[1];
  EXPECT_EQ(panel.kind, WireframeShape::Kind::Node);
  const engine::Vec2 panelCorner = surfacePoint(*fixture.panel, 0, 0);
  EXPECT_FLOAT_EQ(panel.corners[0].x, panelCorner.x);
  EXPECT_FLOAT_EQ(panel.corners[0].y, panelCorner.y);
  EXPECT_FLOAT_EQ(panel.corners[2].x, 20 + 240.0f);
  EXPECT_FLOAT_EQ(panel.corners[2].y, kHeight - (40 + 120.0f));

  const WireframeShape& picture = shapes[2];
  EXPECT_EQ(picture.kind, WireframeShape::Kind::Picture);
  EXPECT_EQ(picture.text, "fixture_box.png");
  EXPECT_EQ(picture.depth, 2);
  const engine::Size size = fixture.picture->getContentSize();
  for (int i = 0; i < 4; ++i) {
    const float x = (i == 1 || i == 2) ? size.width : 0;
    const float y = i >= 2 ? size.height : 0;
    const engine::Vec2 expected = surfacePoint(*fixture.picture, x, y);
    EXPECT_NEAR(picture.corners[i].x, expected.x, 1e-3) << "corner " << i;
    EXPECT_NEAR(picture.corners[i].y, expected.y, 1e-3) << "corner " << i;
  }
  // Half of 64 points is 32 points, 64 pixels, around (10 + 40, 20 + 30) points.
  EXPECT_NEAR(picture.corners[2].x - picture.corners[0].x, 64, 1e-3);
  EXPECT_NEAR(picture.corners[0].x, (50 - 16) * 2, 1e-3);

  const WireframeShape& label = shapes[3];
  EXPECT_EQ(label.kind, WireframeShape::Kind::Label);
  EXPECT_EQ(label.text, "HP 120");
  EXPECT_EQ(label.color, engine::Color3B(255, 0, 0));
}

TEST(WireframeSnapshotTest, ThePictureHasOutlinesWhereTheNodesAreAndNothingForHiddenOnes) {
  test::TestEnvironment env;
  Fixture fixture;
  const std::string file = env.writablePath() + "fixture.png";
  std::string error;
  ASSERT_TRUE(paintWireframe(wireframeOf(*fixture.scene, kDesign, kWidth, kHeight), kWidth, kHeight,
                             file, error))
      << error;

  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> image(
      cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy);
  ASSERT_EQ(cairo_surface_status(image.get()), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_image_surface_get_width(image.get()), kWidth);
  ASSERT_EQ(cairo_image_surface_get_height(image.get()), kHeight);
  const uint32_t ground = pixelAt(image.get(), 5, 100);

  // The panel's left edge, half way up, and the picture's bottom edge, half way along.
  const engine::Vec2 panelEdge = surfacePoint(*fixture.panel, 0, 30);
  EXPECT_NE(pixelAt(image.get(), panelEdge.x, panelEdge.y), ground);
  const engine::Size size = fixture.picture->getContentSize();
  const engine::Vec2 pictureEdge = surfacePoint(*fixture.picture, size.width / 2, 0);
  const uint32_t pictureLine = pixelAt(image.get(), pictureEdge.x, pictureEdge.y);
  EXPECT_NE(pictureLine, ground);
  EXPECT_GT(pictureLine & 0xff, (pictureLine >> 16) & 0xff) << "pictures are outlined in blue";
  // Inside the picture, below its name, is empty ground.
  const engine::Vec2 inside = surfacePoint(*fixture.picture, size.width / 2, size.height / 4);
  EXPECT_EQ(pixelAt(image.get(), inside.x, inside.y), ground);
  // The hidden node and its child draw nothing.
  const engine::Vec2 hiddenEdge = surfacePoint(*fixture.hidden, 0, 15);
  EXPECT_EQ(pixelAt(image.get(), hiddenEdge.x, hiddenEdge.y), ground);

  // The label's text is written in its colour, from its top left corner.
  const engine::Vec2 labelTopLeft =
      surfacePoint(*fixture.label, 0, fixture.label->getContentSize().height);
  int red = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 60; ++x) {
      const uint32_t pixel = pixelAt(image.get(), labelTopLeft.x + x, labelTopLeft.y + y);
      if (((pixel >> 16) & 0xff) > 0xa0 && (pixel & 0xff) < 0x60) ++red;
    }
  }
  EXPECT_GT(red, 10) << "no text in the label's colour";
}

}  // namespace
