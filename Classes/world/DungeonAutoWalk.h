#pragma once
// The dungeon walk's choice at a junction when it walks by itself: head for the
// nearest box, heal or revival point still unopened, keep off the corridor that leads
// to the boss while such targets remain, avoid corridors that end blind, and remember
// the directions already taken at each junction so as not to circle.
#include <array>
#include <vector>

#include "engine/base/Types.h"
#include "world/DungeonDirection.h"
#include "world/DungeonRoad.h"
#include "world/ObjectInfo.h"

// A junction of the walk and the directions auto-walk has chosen there.
struct _crossRoad {
  engine::Vec2 tile;
  std::array<bool, kDirectionCount> taken{};
};

class DungeonAutoWalk {
 public:
  // Where checkDeadEnd's corridor leads.
  static constexpr int kDeadEnd = 0;
  static constexpr int kReachesOn = 1;  // the target or a junction

  // Forgets the boss road and the junctions (a new map).
  void clear();
  // Forgets the junctions only: the walk reached a new target.
  void clearJunctions() { crossRoads_.clear(); }

  // The boss road: the End tile and the corridor leading away from it, up to and
  // including the first tile that is not a plain corridor tile.
  void setBossRoad(const DungeonRoad& road, const engine::Vec2& endTile);
  bool checkBossRoad(const engine::Vec2& tile) const;
  const std::vector<engine::Vec2>& getBossRoad() const { return bossRoad_; }
  const std::vector<_crossRoad>& getCrossRoads() const { return crossRoads_; }

  // kReachesOn when the corridor from `start` (entered from `cameFrom`) reaches
  // `target` or a junction, or runs round a loop without either; kDeadEnd when it ends
  // blind.
  static int checkDeadEnd(const DungeonRoad& road, engine::Vec2 start, int cameFrom,
                          const engine::Vec2& target);

  // The direction to take from the junction `tile`, whose open directions are `open`,
  // and records it in the junction's memory. kNoDirection when every open direction
  // leads blind onto the boss road (possible only where a loop runs through the boss
  // corridor); nothing is recorded then.
  int getAutoMoveDirection(const DungeonRoad& road, const engine::Vec2& tile,
                           const OpenDirections& open, const std::vector<ObjectInfo>& objects,
                           const engine::Vec2& bossTile);

 private:
  engine::Vec2 target(const std::vector<ObjectInfo>& objects, const engine::Vec2& tile,
                      const engine::Vec2& bossTile) const;
  _crossRoad* findCrossRoad(const engine::Vec2& tile);

  std::vector<engine::Vec2> bossRoad_;
  std::vector<_crossRoad> crossRoads_;
};
