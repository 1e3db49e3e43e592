// The auto-walk's choice at a junction, on grids laid out by hand: the nearest
// unopened target, the boss road, ties, blind corridors and the junction memory.
#include "world/DungeonAutoWalk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/WalkGrid.h"

namespace {

using engine::Vec2;

// One junction and the answer expected there. In the rows '@' is the avatar, '#' road, 'E' the
// End, 'B' an unopened box, 'b' a bag, and 'H' and 'h' an unused and a used heal point. In the
// first case the avatar at (2, 0) has a box two steps to the left and one six steps to the right,
// so the answer is 0; turning the left one into a bag makes it 2.
struct ChoiceCase {
  const char* name;
  // The position in a string is x and the row number is y, growing downwards.
  std::vector<std::string> rows;
  // The direction that leads back, not the one the avatar was heading in: 1 closes the tile below
  // it. kNoDirection closes none.
  int cameFrom;
  // Replayed in this order before the real question is asked.
  std::vector<int> triedHere;  // directions already taken at the avatar's junction
  int expected;
};

// Directions: 0 left (x - 1), 1 down (y + 1), 2 right (x + 1), 3 up (y - 1).
const ChoiceCase kChoices[] = {
    {"the corridor of the nearer box",
     {"B#@#####B",  //
      "..#......",  //
      "..E......"},
     kNoDirection,
     {},
     0},
    {"a bag is no target",
     {"b#@#####B",  //
      "..#......",  //
      "..E......"},
     kNoDirection,
     {},
     2},
    {"an unused heal point is a target",
     {"H#@#####B",  //
      "..#......",  //
      "..E......"},
     kNoDirection,
     {},
     0},
    {"a used heal point is not",
     {"h#@#####B",  //
      "..#......",  //
      "..E......"},
     kNoDirection,
     {},
     2},
    {"with every box opened, the boss corridor",
     {"##@######",  //
      "..#......",  //
      "..E......"},
     kNoDirection,
     {},
     1},
    {"a box on the boss road is no target",
     {"##@######",  //
      "..B......",  //
      "..E......"},
     kNoDirection,
     {},
     1},
    {"a tie goes to the lower direction",
     {"...",  //
      "#@#",  //
      "#.#",  //
      "#E#"},
     kNoDirection,
     {},
     0},
    {"a direction tried here gives way to an untried one",
     {"...",  //
      "#@#",  //
      "#.#",  //
      "#E#"},
     kNoDirection,
     {0},
     2},
    {"all tried: the highest tried direction",
     {"...",  //
      "#@#",  //
      "#.#",  //
      "#E#"},
     kNoDirection,
     {0, 2},
     2},
    {"all blind: the highest blind direction off the boss road",
     {"..#..",  //
      "##@##",  //
      "..#..",  //
      "B###E"},
     1,
     {},
     3},
    {"the way back is never chosen",
     {"..#..",  //
      "B#@##",  //
      "..#..",  //
      "..#.E"},
     0,
     {},
     3},
    {"a ring without a junction is no dead end",
     {"@##..",  //
      "#.#.E",  //
      "###.."},
     kNoDirection,
     {},
     2},
};

TEST(DungeonAutoWalkTest, ChoosesTheDirectionAtAJunction) {
  for (const ChoiceCase& choice : kChoices) {
    const walktest::WalkGrid grid = walktest::readGrid(choice.rows);
    DungeonAutoWalk walk;
    // Must come before the first question, since the choice treats the boss road apart from other
    // corridors.
    walk.setBossRoad(grid.road, grid.boss);
    // The way back is already closed in this set, so a box lying that way cannot attract the walk.
    const OpenDirections open = grid.road.openDirections(grid.avatar, choice.cameFrom);
    // The memory is filled through the public call itself: with a single direction open the walk
    // has to take it, and remembers having done so. For {0, 2} this makes two calls, after which
    // both directions count as tried.
    for (const int tried : choice.triedHere) {
      // Taken earlier: asked once with only that direction open.
      OpenDirections only{};
      only[tried] = true;
      ASSERT_EQ(walk.getAutoMoveDirection(grid.road, grid.avatar, only, grid.objects, grid.boss),
                tried)
          << choice.name;
    }
    // Asked on the same walk object, so the directions replayed above influence this answer.
    EXPECT_EQ(walk.getAutoMoveDirection(grid.road, grid.avatar, open, grid.objects, grid.boss),
              choice.expected)
        << choice.name;
  }
}

TEST(DungeonAutoWalkTest, TheBossRoadRunsFromTheEndToTheFirstJunction) {
  // The expected tiles run from the End outwards and include the junction where the road stops.
  struct BossRoadCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<Vec2> expected;
  };
  // In the first grid the road leaves the End at (4, 2), bends at (2, 2) and stops at (2, 0),
  // which has road to its left, right and below. In the second the End itself has three
  // neighbours, so the road stops at once.
  const BossRoadCase cases[] = {
      {"a corridor with a bend",
       {"#@###",  //
        "..#..",  //
        "..##E"},
       {Vec2(4, 2), Vec2(3, 2), Vec2(2, 2), Vec2(2, 1), Vec2(2, 0)}},
      {"the End at a junction holds it alone",
       {"#E#",  //
        ".#."},
       {Vec2(1, 0)}},
      {"the End alone on the map",
       {"...",  //
        ".E."},
       {Vec2(1, 1)}},
  };
  for (const BossRoadCase& bossRoad : cases) {
    const walktest::WalkGrid grid = walktest::readGrid(bossRoad.rows);
    DungeonAutoWalk walk;
    walk.setBossRoad(grid.road, grid.boss);
    // Compares the order of the tiles as well; the loop below asks for membership alone.
    EXPECT_EQ(walk.getBossRoad(), bossRoad.expected) << bossRoad.name;
    for (const Vec2& tile : bossRoad.expected)
      EXPECT_TRUE(walk.checkBossRoad(tile)) << bossRoad.name;
  }
}

TEST(DungeonAutoWalkTest, ACorridorEndsBlindOrReachesOn) {
  // The direction passed to checkDeadEnd is the way back: heading left passes 2, heading down
  // passes 3.
  const walktest::WalkGrid grid = walktest::readGrid({
      "#####.",  //
      "..#.#.",  //
      "..#.##",  //
  });
  // None of the corridors followed below gets to this tile, so a kReachesOn with it as target
  // comes from a junction.
  const Vec2 farEnd(0, 0);
  // From (3, 0) heading left: a junction at (2, 0).
  EXPECT_EQ(DungeonAutoWalk::checkDeadEnd(grid.road, Vec2(3, 0), 2, farEnd),
            DungeonAutoWalk::kReachesOn);
  // From (2, 1) heading down: blind at (2, 2).
  EXPECT_EQ(DungeonAutoWalk::checkDeadEnd(grid.road, Vec2(2, 1), 3, farEnd),
            DungeonAutoWalk::kDeadEnd);
  // The same corridor with its end as the target.
  EXPECT_EQ(DungeonAutoWalk::checkDeadEnd(grid.road, Vec2(2, 1), 3, Vec2(2, 2)),
            DungeonAutoWalk::kReachesOn);
  // Round the bend from (4, 0) down to the blind end at (5, 2).
  EXPECT_EQ(DungeonAutoWalk::checkDeadEnd(grid.road, Vec2(4, 0), 0, farEnd),
            DungeonAutoWalk::kDeadEnd);
}

TEST(DungeonAutoWalkTest, TheJunctionMemoryKeepsEachChoiceUntilCleared) {
  const walktest::WalkGrid grid = walktest::readGrid({
      "...",  //
      "#@#",  //
      "#.#",  //
      "#E#",  //
  });
  DungeonAutoWalk walk;
  walk.setBossRoad(grid.road, grid.boss);
  // Computed once and reused, so the answers below can differ through the memory alone.
  const OpenDirections open = grid.road.openDirections(grid.avatar, kNoDirection);
  // Round the loop and back: each time the other way, then both tried.
  EXPECT_EQ(walk.getAutoMoveDirection(grid.road, grid.avatar, open, grid.objects, grid.boss), 0);
  // Left is now marked as taken, so the untried right is chosen.
  EXPECT_EQ(walk.getAutoMoveDirection(grid.road, grid.avatar, open, grid.objects, grid.boss), 2);
  EXPECT_EQ(walk.getAutoMoveDirection(grid.road, grid.avatar, open, grid.objects, grid.boss), 2);
  // Three questions at one tile share a single record.
  ASSERT_EQ(walk.getCrossRoads().size(), 1u);
  EXPECT_EQ(walk.getCrossRoads()[0].tile, grid.avatar);
  // Indexed by direction: left and right were taken, down and up are not.
  EXPECT_EQ(walk.getCrossRoads()[0].taken, (std::array<bool, 4>{true, false, true, false}));

  // A new target: every direction may be tried again; the boss road stays.
  walk.clearJunctions();
  EXPECT_TRUE(walk.getCrossRoads().empty());
  EXPECT_EQ(walk.getAutoMoveDirection(grid.road, grid.avatar, open, grid.objects, grid.boss), 0);
  EXPECT_TRUE(walk.checkBossRoad(grid.boss));
  // Unlike clearJunctions(), this drops the boss road too, so setBossRoad() is needed before the
  // next walk.
  walk.clear();
  EXPECT_TRUE(walk.getCrossRoads().empty());
  EXPECT_FALSE(walk.checkBossRoad(grid.boss));
}

}  // namespace
