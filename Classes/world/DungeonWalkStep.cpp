/*
 * Picks the walk's next step by counting the open directions around a tile.
 */
#include "world/DungeonWalkStep.h"

namespace {

int firstOpen(const OpenDirections& open) {
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    if (open[direction]) return direction;
  }
  return kNoDirection;
}

}  // namespace

WalkStep chosenWalkStep(int direction) {
  // Walking one way means entering the next tile from the opposite side.
  return {WalkStep::Move, direction, oppositeDirection(direction)};
}

WalkStep nextWalkStep(const DungeonRoad& road, const engine::Vec2& tile, int cameFrom) {
  OpenDirections open = road.openDirections(tile, cameFrom);
  // Turning cameFrom round reopens the way back, which it had closed. Without a known cameFrom
  // there is nothing to turn.
  if (countOpen(open) == 0 && cameFrom != kNoDirection) {
    cameFrom = oppositeDirection(cameFrom);
    open = road.openDirections(tile, cameFrom);
  }
  switch (countOpen(open)) {
    case 0:
      return {WalkStep::Stuck, kNoDirection, cameFrom};
    case 1:
      return chosenWalkStep(firstOpen(open));
    default:
      return {WalkStep::Junction, kNoDirection, cameFrom};
  }
}
