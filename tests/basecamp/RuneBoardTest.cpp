// The rune board's rules on tables of boards: the cells of every shape, the room checks,
// where a rune may stand among covered and closed cells, no wrap across a row, the snap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basecamp/RuneBoard.h"

namespace basecamptest {
namespace {

using namespace RuneBoard;

// A board drawn row by row: '.' free, 'r' covered by a rune, '#' closed.
Cells board(const std::string& rows) {
  Cells cells{};
  std::string plain;
  for (char c : rows) {
    if (c != ' ') plain += c;
  }
  EXPECT_EQ(plain.size(), static_cast<size_t>(kCellCount)) << rows;
  for (size_t i = 0; i < cells.size() && i < plain.size(); ++i)
    cells[i] = plain[i] == '.' ? Cell_Free : plain[i] == 'r' ? Cell_Covered : Cell_Closed;
  return cells;
}

const Cells kAllFree = board(".... .... .... ....");

TEST(RuneBoardShape, CoversItsCellsWithinTheBoardAndRow) {
  struct Case {
    int kind;
    int anchor;
    std::vector<int> cells;  // empty: the shape cannot stand there
  };
  const Case cases[] = {
      {Tile_One, 0, {0}},
      {Tile_One, 15, {15}},
      {Tile_TwoDown, 5, {5, 9}},
      {Tile_TwoDown, 11, {11, 15}},
      {Tile_TwoDown, 12, {}},
      {Tile_TwoAcross, 2, {2, 3}},
      {Tile_TwoAcross, 3, {}},  // 3 and 4 are in different rows
      {Tile_ThreeDown, 4, {4, 8, 12}},
      {Tile_ThreeDown, 8, {}},
      {Tile_ThreeAcross, 1, {1, 2, 3}},
      {Tile_ThreeAcross, 2, {}},
      {Tile_ThreeAcross, 6, {}},
      {Tile_Square, 5, {5, 6, 9, 10}},
      {Tile_Square, 3, {}},
      {Tile_Square, 10, {10, 11, 14, 15}},
      {Tile_Square, 14, {}},
      {Tile_One, 16, {}},
      {Tile_One, -1, {}},
      {10007, 0, {}},
      {0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " anchor " << c.anchor);
    EXPECT_EQ(coveredCells(c.kind, c.anchor), c.cells);
    EXPECT_EQ(equipEnableIndex(kAllFree, c.kind, c.anchor), !c.cells.empty());
  }
  struct Offset {
    int kind;
    engine::Vec2 offset;
  };
  const Offset offsets[] = {{Tile_One, {0, 0}},          {Tile_TwoDown, {0, -24}},
                            {Tile_TwoAcross, {24, 0}},   {Tile_ThreeDown, {0, -48}},
                            {Tile_ThreeAcross, {48, 0}}, {Tile_Square, {24, -24}}};
  for (const Offset& o : offsets) {
    ASSERT_NE(shapeOf(o.kind), nullptr) << o.kind;
    EXPECT_EQ(shapeOf(o.kind)->iconOffset, o.offset) << o.kind;
  }
  EXPECT_EQ(shapeOf(10000), nullptr);
}

TEST(RuneBoardRoom, LongestRunsAndSquaresOfFreeCells) {
  struct Case {
    const char* rows;
    int down;
    int across;
    int square;
  };
  const Case cases[] = {
      {".... .... .... ....", 4, 4, 2},
      {"#### #### #### ####", 0, 0, 0},
      {".... #### #### ####", 1, 4, 0},
      // Runs do not continue into the next row: 2 3 | 4 5 is no run of four.
      {"##.. ..## #### ####", 1, 2, 0},
      {"###. .##. .### ####", 2, 1, 0},
      {".r.. .r.. .r.. ####", 3, 2, 2},
      {"r..r r..r #..# ####", 3, 2, 2},
      {".#.# #.#. .#.# #.#.", 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    const Cells cells = board(c.rows);
    EXPECT_EQ(getEmptySlotMaxCnt(cells, Room_Down), c.down);
    EXPECT_EQ(getEmptySlotMaxCnt(cells, Room_Across), c.across);
    EXPECT_EQ(getEmptySlotMaxCnt(cells, Room_Square), c.square);
  }
  EXPECT_EQ(getEmptySlotMaxCnt(kAllFree, 3), 0) << "no such check";
}

TEST(RuneBoardFit, WhereEachShapeMayStand) {
  struct Case {
    const char* rows;
    int kind;
    bool anywhere;
    int first;  // first fitting anchor, -1 none
  };
  const Case cases[] = {
      {"#### #### #### ###.", Tile_One, true, 15},
      {"rrrr rrrr #### ####", Tile_One, false, -1},
      // Cells 0 to 3 open: three down fits nowhere, three across at 0.
      {".... #### #### ####", Tile_ThreeDown, false, -1},
      {".... #### #### ####", Tile_ThreeAcross, true, 0},
      {".... #### #### ####", Tile_TwoDown, false, -1},
      {".... #### #### ####", Tile_Square, false, -1},
      // Free 3, 4, 7, 8: no square and nothing across (each pair spans two rows).
      {"###. .##. .### ####", Tile_Square, false, -1},
      {"###. .##. .### ####", Tile_TwoAcross, false, -1},
      {"###. .##. .### ####", Tile_TwoDown, true, 3},
      {"r... .... .... ....", Tile_Square, true, 1},
      {"rr.. rr.. .... ....", Tile_Square, true, 2},
      {"..r. ..r. rr.. ....", Tile_ThreeDown, true, 3},
      {"r.r. .r.r r.r. ..rr", Tile_TwoAcross, true, 12},
      {".... .... .... ....", 10009, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " kind " << c.kind);
    const Cells cells = board(c.rows);
    EXPECT_EQ(equipEnableRune(cells, c.kind), c.anywhere);
    EXPECT_EQ(firstFittingAnchor(cells, c.kind), c.first);
  }
  const Cells covered = board(".r.. .... ..#. ....");
  EXPECT_FALSE(equipEnableIndex(covered, Tile_TwoAcross, 0)) << "covered cell";
  EXPECT_FALSE(equipEnableIndex(covered, Tile_TwoDown, 6)) << "closed cell";
  EXPECT_TRUE(equipEnableIndex(covered, Tile_TwoDown, 5));
}

TEST(RuneBoardFit, BoardOfAMonsterClosesAndCoversItsCells) {
  bool open[kCellCount] = {};
  for (int i = 0; i < 12; ++i) open[i] = true;
  int fitted[kCellCount] = {};
  fitted[5] = 71;  // a square over 5, 6, 9, 10
  fitted[3] = 72;  // a rune of a shape the tables do not know covers its anchor
  const Cells cells = boardOf(open, fitted, [](int seq) { return seq == 71 ? Tile_Square : 0; });
  EXPECT_EQ(cells, board("...r .rr. .rr. ####"));
}

TEST(RuneBoardSnap, NearestAnchorWhereTheShapeFits) {
  struct Case {
    const char* rows;
    int kind;
    engine::Vec2 point;
    int anchor;
  };
  const engine::Vec2 nudge(5.0f, -3.0f);
  const Case cases[] = {
      // Three across dropped near cell 3 goes to 1, never to 2 or 3.
      {".... .... .... ....", Tile_ThreeAcross, cellPosition(3) + nudge, 1},
      {".... .... .... ....", Tile_ThreeAcross, cellPosition(2), 1},
      {".... .... .... ....", Tile_ThreeAcross, cellPosition(0) + engine::Vec2(-200, 0), 0},
      {".... .... .... ....", Tile_One, cellPosition(10) + nudge, 10},
      {".... .... .... ....", Tile_TwoDown, cellPosition(14), 10},
      {".... .... .... ....", Tile_Square, cellPosition(15) + engine::Vec2(300, -300), 10},
      // Between 1 and 2 at equal distance: the first wins.
      {".... .... .... ....", Tile_One, cellPosition(1) + engine::Vec2(24, 0), 1},
      // Only free cells count: 5 is covered, so a one-cell rune over it goes next door.
      {"#### .r.# #### ####", Tile_One, cellPosition(5) + engine::Vec2(10, 0), 6},
      {"#### #### #### ####", Tile_One, cellPosition(5), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.rows << " kind " << c.kind << " at " << c.point.x << "," << c.point.y);
    EXPECT_EQ(nearestFittingAnchor(board(c.rows), c.kind, c.point), c.anchor);
  }
  EXPECT_EQ(cellPosition(0), engine::Vec2(88, 176));
  EXPECT_EQ(cellPosition(6), engine::Vec2(88 + 96, 176 - 48));
}

}  // namespace
}  // namespace basecamptest
