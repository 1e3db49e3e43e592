// Angles, touch readings and the pause of a whole subtree.
#include <gtest/gtest.h>

#include "core/GameUtil.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace {

using engine::Touch;
using engine::Vec2;

// Angles are in degrees from the positive x axis, with 3.14 as the divisor. A quarter turn is
// 1.570796 * 180 / 3.14 = 90.046 and a half turn about 180.09, so exact comparisons with 90 or 180
// fail; only a zero angle is exact.
TEST(TouchGeometryTest, AnglesUseTheGamesPi) {
  EXPECT_NEAR(GameUtil::getAngle({0, 0}, {0, 1}), 90.0 * 3.14159265 / 3.14, 1e-3);
  EXPECT_NEAR(GameUtil::getAngle({0, 0}, {0, 1}), 90.046f, 1e-3);
  EXPECT_EQ(GameUtil::getAngle({0, 0}, {1, 0}), 0.0f);
  EXPECT_NEAR(GameUtil::getAngle({5, 5}, {4, 5}), 180.0 * 3.14159265 / 3.14, 1e-3);
}

TEST(TouchGeometryTest, AScrollIsTwoPointsFromTheStart) {
  struct Case {
    Vec2 moves[2];
    bool scroll;
  };
  // The previous place counts: the last move is not yet part of it.
  const Case cases[] = {{{{11, 11}, {11, 11}}, true},
                        {{{11.5f, 10}, {11.5f, 10}}, false},
                        {{{10, 10}, {14, 10}}, false},
                        {{{8, 10}, {8, 10}}, true}};
  // After two moves the previous place is the first move. Its offsets count together: (11,11)
  // gives 1 + 1 = 2 and scrolls, while (11.5,10) gives 1.5 and does not.
  for (const Case& c : cases) {
    Touch touch(1, {10, 10});
    touch.moveTo(c.moves[0]);
    touch.moveTo(c.moves[1]);
    EXPECT_EQ(GameUtil::scrollCheck({&touch}), c.scroll) << c.moves[0].x << "," << c.moves[1].x;
  }
  EXPECT_FALSE(GameUtil::scrollCheck({}));
  Touch touch(1, {10, 10});
  touch.moveTo({12, 13});
  EXPECT_EQ(GameUtil::getFirstTouchPoint({&touch}), Vec2(12, 13));
  EXPECT_EQ(GameUtil::getPreTouchPoint({&touch}), Vec2(10, 10));
  EXPECT_EQ(GameUtil::getFirstTouchPoint({}), Vec2());
}

}  // namespace
