/*
 * Answers where a rune can stand by working on a plain array of cell states. boardOf builds that
 * array from the open slots and fitted runes, and the other checks read it without changing it.
 * Placement rests on coveredCells, which turns a shape and an anchor into cell numbers or an empty
 * list, so a caller must treat empty as refusal. The anchor searches try each cell through
 * equipEnableIndex, while equipEnableRune answers from free runs and squares without naming a
 * place.
 */
#include "basecamp/RuneBoard.h"

#include <algorithm>

namespace RuneBoard {

namespace {

// Each icon offset is half a cell, 24, for each column or row beyond the first: three across gives
// 48 to the right, and rows going down give negative y.
constexpr Shape kShapes[] = {
    {Tile_One, 1, 1, {0.0f, 0.0f}},          {Tile_TwoDown, 1, 2, {0.0f, -24.0f}},
    {Tile_TwoAcross, 2, 1, {24.0f, 0.0f}},   {Tile_ThreeDown, 1, 3, {0.0f, -48.0f}},
    {Tile_ThreeAcross, 3, 1, {48.0f, 0.0f}}, {Tile_Square, 2, 2, {24.0f, -24.0f}},
};

// The starting distance of the snap: farther than any point of the screen.
constexpr float kFarDistance = 9999999.0f;

bool isFree(const Cells& cells, int column, int row) {
  return cells[static_cast<size_t>(row * kColumns + column)] == Cell_Free;
}

}  // namespace

const Shape* shapeOf(int tileKind) {
  for (const Shape& shape : kShapes) {
    if (shape.tileKind == tileKind) return &shape;
  }
  return nullptr;
}

std::vector<int> coveredCells(int tileKind, int anchor) {
  const Shape* shape = shapeOf(tileKind);
  if (!shape || anchor < 0 || anchor >= kCellCount) return {};
  const int column = anchor % kColumns;
  const int row = anchor / kColumns;
  // Without this check, plain cell numbers would run into the next row: a two-across shape at
  // anchor 3 would cover 3 and 4, but column 3 + 2 exceeds 4, so it is refused.
  if (column + shape->across > kColumns || row + shape->down > kRows) return {};
  std::vector<int> cells;
  for (int down = 0; down < shape->down; ++down) {
    for (int across = 0; across < shape->across; ++across)
      cells.push_back(anchor + down * kColumns + across);
  }
  return cells;
}

Cells boardOf(const bool (&openSlots)[kCellCount], const int (&fittedRunes)[kCellCount],
              const std::function<int(int)>& tileOf) {
  Cells cells{};
  for (int i = 0; i < kCellCount; ++i) cells[i] = openSlots[i] ? Cell_Free : Cell_Closed;
  for (int anchor = 0; anchor < kCellCount; ++anchor) {
    if (fittedRunes[anchor] == 0) continue;
    std::vector<int> covered = coveredCells(tileOf(fittedRunes[anchor]), anchor);
    // A shape that would leave the board also falls back to its anchor, so a fitted rune still
    // blocks at least one cell.
    if (covered.empty()) covered.push_back(anchor);
    // Covering comes after the open and closed pass, so it overwrites a closed cell as well.
    for (int cell : covered) cells[static_cast<size_t>(cell)] = Cell_Covered;
  }
  return cells;
}

int getEmptySlotMaxCnt(const Cells& cells, int room) {
  int longest = 0;
  switch (room) {
    case Room_Down:
    case Room_Across: {
      const bool down = room == Room_Down;
      const int lines = down ? kColumns : kRows;
      const int length = down ? kRows : kColumns;
      for (int line = 0; line < lines; ++line) {
        int run = 0;
        for (int step = 0; step < length; ++step) {
          const bool free = down ? isFree(cells, line, step) : isFree(cells, step, line);
          // Covered and closed cells both break the run; free, free, covered, free counts 1, 2, 0,
          // 1 and leaves a longest run of 2.
          run = free ? run + 1 : 0;
          longest = std::max(longest, run);
        }
      }
      return longest;
    }
    case Room_Square:
      // The loops stop one short of the last row and column because each square is tested from its
      // top-left cell.
      for (int row = 0; row + 1 < kRows; ++row) {
        for (int column = 0; column + 1 < kColumns; ++column) {
          if (isFree(cells, column, row) && isFree(cells, column + 1, row) &&
              isFree(cells, column, row + 1) && isFree(cells, column + 1, row + 1))
            return 2;
        }
      }
      return 0;
    default:
      return 0;
  }
}

bool equipEnableRune(const Cells& cells, int tileKind) {
  switch (tileKind) {
    case Tile_One:
      return std::find(cells.begin(), cells.end(), Cell_Free) != cells.end();
    case Tile_TwoDown:
      return getEmptySlotMaxCnt(cells, Room_Down) >= 2;
    case Tile_TwoAcross:
      return getEmptySlotMaxCnt(cells, Room_Across) >= 2;
    case Tile_ThreeDown:
      return getEmptySlotMaxCnt(cells, Room_Down) >= 3;
    case Tile_ThreeAcross:
      return getEmptySlotMaxCnt(cells, Room_Across) >= 3;
    case Tile_Square:
      return getEmptySlotMaxCnt(cells, Room_Square) == 2;
    default:
      return false;
  }
}

bool equipEnableIndex(const Cells& cells, int tileKind, int anchor) {
  const std::vector<int> covered = coveredCells(tileKind, anchor);
  if (covered.empty()) return false;
  return std::all_of(covered.begin(), covered.end(),
                     [&cells](int cell) { return cells[static_cast<size_t>(cell)] == Cell_Free; });
}

int firstFittingAnchor(const Cells& cells, int tileKind) {
  for (int anchor = 0; anchor < kCellCount; ++anchor) {
    if (equipEnableIndex(cells, tileKind, anchor)) return anchor;
  }
  return -1;
}

// Rows go down as y falls: cell 5 is column 1, row 1, so it stands at (88 + 48, 176 - 48) = (136,
// 128).
engine::Vec2 cellPosition(int cell) {
  return kOrigin + engine::Vec2(static_cast<float>(cell % kColumns) * kCellSize,
                                -static_cast<float>(cell / kColumns) * kCellSize);
}

int nearestFittingAnchor(const Cells& cells, int tileKind, const engine::Vec2& point) {
  int nearest = -1;
  // Distances are compared squared, which keeps their order without a square root, so the starting
  // value is squared too.
  float nearestDistance = kFarDistance * kFarDistance;
  for (int anchor = 0; anchor < kCellCount; ++anchor) {
    if (!equipEnableIndex(cells, tileKind, anchor)) continue;
    const engine::Vec2 apart = cellPosition(anchor) - point;
    const float distance = apart.x * apart.x + apart.y * apart.y;
    if (distance < nearestDistance) {
      nearest = anchor;
      nearestDistance = distance;
    }
  }
  return nearest;
}

}  // namespace RuneBoard
