#pragma once
// The four walk directions of the dungeon walk and their steps in tiles. On the
// isometric screen 0 points up-left, 1 down-left, 2 down-right and 3 up-right.
#include <array>

#include "engine/base/Types.h"

constexpr int kDirectionCount = 4;
constexpr int kNoDirection = -1;

// Which of the four directions lead on from a tile.
using OpenDirections = std::array<bool, kDirectionCount>;

inline engine::Vec2 directionStep(int direction) {
  static const engine::Vec2 kSteps[kDirectionCount] = {engine::Vec2(-1, 0), engine::Vec2(0, 1),
                                                       engine::Vec2(1, 0), engine::Vec2(0, -1)};
  return kSteps[direction];
}

inline int oppositeDirection(int direction) { return (direction + 2) % kDirectionCount; }

inline int countOpen(const OpenDirections& open) {
  int count = 0;
  for (const bool isOpen : open) count += isOpen ? 1 : 0;
  return count;
}
