#pragma once
// The rules of a monster's rune board: 4 by 4 cells numbered 0 to 15 row by row from the
// top left, each free, covered by a fitted rune or closed. A rune of one of six shapes
// stands under its anchor, the shape's top-left cell; shapes that reach right never wrap
// into the next row. The fitting screen and the local game server both judge by these.
#include <array>
#include <functional>
#include <vector>

#include "engine/base/Types.h"

namespace RuneBoard {

constexpr int kColumns = 4;
constexpr int kRows = 4;
constexpr int kCellCount = kColumns * kRows;
constexpr float kCellSize = 48.0f;
// Where cell 0 stands on the fitting screen's board.
constexpr engine::Vec2 kOrigin(88.0f, 176.0f);

enum CellState { Cell_Free = 0, Cell_Covered = 1, Cell_Closed = 2 };
using Cells = std::array<int, kCellCount>;

enum TileKind {
  Tile_One = 10001,
  Tile_TwoDown = 10002,
  Tile_TwoAcross = 10003,
  Tile_ThreeDown = 10004,
  Tile_ThreeAcross = 10005,
  Tile_Square = 10006,
};

// The three room checks of getEmptySlotMaxCnt.
enum Room { Room_Down = 0, Room_Across = 1, Room_Square = 2 };

struct Shape {
  int tileKind;
  int across;               // columns the shape spans
  int down;                 // rows the shape spans
  engine::Vec2 iconOffset;  // from the anchor cell to the icon's centre
};

// The shape of a tile kind; null for a kind that is none of the six.
const Shape* shapeOf(int tileKind);

// The cells a rune of `tileKind` covers from `anchor`, in row order; empty when the kind is
// unknown or the shape would leave the board or wrap across a row.
std::vector<int> coveredCells(int tileKind, int anchor);

// The board of a monster: cells closed where the slot is not open, and covered under
// every fitted rune, whose shape `tileOf` gives from its seq (a rune of unknown shape
// covers its anchor cell alone).
Cells boardOf(const bool (&openSlots)[kCellCount], const int (&fittedRunes)[kCellCount],
              const std::function<int(int)>& tileOf);

// Kind 0 the longest run of free cells down a column, kind 1 across a row (runs end with
// the row), kind 2 2 when some 2 by 2 square is free, else 0.
int getEmptySlotMaxCnt(const Cells& cells, int room);
// Whether a rune of `tileKind` fits anywhere.
bool equipEnableRune(const Cells& cells, int tileKind);
// Whether a rune of `tileKind` fits at `anchor`: every cell of its shape exists and is free.
bool equipEnableIndex(const Cells& cells, int tileKind, int anchor);
// The first anchor (0 to 15) where the rune fits; -1 for none.
int firstFittingAnchor(const Cells& cells, int tileKind);

// Where cell `cell` stands on the board.
engine::Vec2 cellPosition(int cell);
// The anchor, among those where the rune fits, whose cell stands nearest to `point`; the
// first of equals wins; -1 when the rune fits nowhere.
int nearestFittingAnchor(const Cells& cells, int tileKind, const engine::Vec2& point);

}  // namespace RuneBoard
