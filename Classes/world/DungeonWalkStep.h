#pragma once
// How the dungeon walk goes on from a tile: down the corridor, back out of a dead
// end, or a stop at a junction where a direction must be chosen.
#include "engine/base/Types.h"
#include "world/DungeonDirection.h"
#include "world/DungeonRoad.h"

struct WalkStep {
  enum Kind {
    Move,      // one tile in `direction`
    Junction,  // two or more open directions: the player or auto-walk chooses
    Stuck,     // a tile without any road beside it
  };
  Kind kind = Stuck;
  int direction = kNoDirection;
  // The came-from direction after the step (for a junction, as it stands).
  int cameFrom = kNoDirection;
};

// The next step from `tile` entered from `cameFrom`. At a dead end the walk turns
// round at once: the way back becomes the only open direction.
WalkStep nextWalkStep(const DungeonRoad& road, const engine::Vec2& tile, int cameFrom);

// The step in a chosen direction.
WalkStep chosenWalkStep(int direction);
