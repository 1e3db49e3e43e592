/*
 * Checks how a view fits a design area into a frame, and how the director's window size follows
 * the view. A table of frame and design sizes goes through the SHOW_ALL policy, and the resulting
 * scale, viewport and visible size are compared. The second test puts its own view into the
 * running director, which the fixture shares, so it has to put the earlier view back before it
 * ends.
 */
#include "EngineTestFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/director/GLView.h"

namespace enginetest {
namespace {

using engine::GLView;
using engine::ResolutionPolicy;

TEST(GLViewTest, ShowAllFitsTheWholeDesignAreaWithOneScale) {
  struct Case {
    const char* what;
    float frameW, frameH, designW, designH;
    float scale;
    engine::Rect viewport;
  };
  const Case cases[] = {
      {"exact double", 960, 640, 480, 320, 2.0f, {0, 0, 960, 640}},
      {"16:9 at the height-fixed design",
       1920,
       1080,
       1920.0f / (1080.0f / 320.0f),
       320,
       3.375f,
       {0, 0, 1920, 1080}},
      {"4:3 frame, 3:2 design: bars top and bottom",
       1024,
       768,
       480,
       320,
       1024.0f / 480.0f,
       {0, 42.6667f, 1024, 682.6667f}},
      {"portrait frame, landscape design",
       800,
       1280,
       480,
       320,
       800.0f / 480.0f,
       {0, 373.3333f, 800, 533.3333f}},
      {"wide frame: bars on the sides", 1000, 320, 480, 320, 1.0f, {260, 0, 480, 320}},
  };
  for (const Case& c : cases) {
    engine::RefPtr<GLView> view = GLView::create(c.frameW, c.frameH);
    view->setDesignResolutionSize(c.designW, c.designH, ResolutionPolicy::SHOW_ALL);
    EXPECT_FLOAT_EQ(view->getScaleX(), c.scale) << c.what;
    EXPECT_FLOAT_EQ(view->getScaleY(), c.scale) << c.what;
    const engine::Rect& v = view->getViewportRect();
    EXPECT_NEAR(v.origin.x, c.viewport.origin.x, 1e-3) << c.what;
    EXPECT_NEAR(v.origin.y, c.viewport.origin.y, 1e-3) << c.what;
    EXPECT_NEAR(v.size.width, c.viewport.size.width, 1e-3) << c.what;
    EXPECT_NEAR(v.size.height, c.viewport.size.height, 1e-3) << c.what;
    EXPECT_EQ(view->getVisibleSize(), engine::Size(c.designW, c.designH)) << c.what;
  }
}

using DirectorDisplayTest = EngineTest;

TEST_F(DirectorDisplayTest, WinSizeIsTheDesignSizeOnceSet) {
  engine::GLView* kept = director()->getOpenGLView();
  // This reference keeps the earlier view alive while another one takes its place, so that it can
  // be set again below.
  kept->retain();
  engine::RefPtr<GLView> view = GLView::create(1024, 768);
  director()->setOpenGLView(view.get());
  EXPECT_EQ(director()->getWinSize(), engine::Size(1024, 768));
  view->setDesignResolutionSize(480, 360, ResolutionPolicy::SHOW_ALL);
  EXPECT_EQ(director()->getWinSize(), engine::Size(480, 360));
  EXPECT_EQ(engine::Scene::create()->getContentSize(), engine::Size(480, 360));

  view->setDesignResolutionSize(0, 360, ResolutionPolicy::SHOW_ALL);
  EXPECT_EQ(director()->getWinSize(), engine::Size(480, 360)) << "a bad size is refused";

  director()->setOpenGLView(kept);
  kept->release();
}

}  // namespace
}  // namespace enginetest
