/*
 * Picks the way at a junction by settling on a goal tile and then testing each open direction
 * against it. The boss road has to be set before the first choice, because its tiles hide the
 * objects lying on them from the goal search and are barred as a last resort. Each choice is
 * stored with its junction, so a later visit prefers a direction not yet taken until the junctions
 * are cleared.
 */
#include "world/DungeonAutoWalk.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Distances start out beyond any on a map, so the first one counts.
constexpr float kFarAway = 10000.0f;

float distance(const engine::Vec2& a, const engine::Vec2& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// A corridor visits each tile from each side at most once unless it runs in a loop
// without a junction; past this many steps it does.
std::size_t loopBound(const DungeonRoad& road) {
  // A 10 by 10 map gives 10 * 10 * 4 + 1 = 401 steps. The cast comes first so that the whole
  // product is computed as size_t.
  return static_cast<std::size_t>(road.getWidth()) * road.getHeight() * kDirectionCount + 1;
}

int onlyOpen(const OpenDirections& open) {
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    if (open[direction]) return direction;
  }
  return kNoDirection;
}

}  // namespace

void DungeonAutoWalk::clear() {
  bossRoad_.clear();
  crossRoads_.clear();
}

void DungeonAutoWalk::setBossRoad(const DungeonRoad& road, const engine::Vec2& endTile) {
  bossRoad_.clear();
  engine::Vec2 tile = endTile;
  bossRoad_.push_back(tile);
  // No side is excluded at the End tile. If it opens two or more ways, or none, the boss road
  // stays this single tile.
  OpenDirections open = road.openDirections(tile, kNoDirection);
  for (std::size_t steps = loopBound(road); countOpen(open) == 1 && steps > 0; --steps) {
    const int direction = onlyOpen(open);
    tile = tile + directionStep(direction);
    bossRoad_.push_back(tile);
    open = road.openDirections(tile, oppositeDirection(direction));
  }
}

bool DungeonAutoWalk::checkBossRoad(const engine::Vec2& tile) const {
  return std::find(bossRoad_.begin(), bossRoad_.end(), tile) != bossRoad_.end();
}

int DungeonAutoWalk::checkDeadEnd(const DungeonRoad& road, engine::Vec2 start, int cameFrom,
                                  const engine::Vec2& target) {
  for (std::size_t steps = loopBound(road); steps > 0; --steps) {
    // Tested before the openings are counted, so a box at the blind end of a corridor still counts
    // as reached.
    if (start == target) return kReachesOn;
    const OpenDirections open = road.openDirections(start, cameFrom);
    const int count = countOpen(open);
    if (count == 0) return kDeadEnd;
    if (count > 1) return kReachesOn;
    const int direction = onlyOpen(open);
    start = start + directionStep(direction);
    cameFrom = oppositeDirection(direction);
  }
  return kReachesOn;
}

engine::Vec2 DungeonAutoWalk::target(const std::vector<ObjectInfo>& objects,
                                     const engine::Vec2& tile, const engine::Vec2& bossTile) const {
  // Unopened treasures and event rewards and unused heal and revival points; bags
  // are opened by hand only.
  const ObjectInfo* nearest = nullptr;
  float best = kFarAway;
  for (const ObjectInfo& object : objects) {
    if (object.type2 == BoxContent_None || object.type2 == BoxContent_Bag) continue;
    if (checkBossRoad(object.tile)) continue;
    const float away = distance(tile, object.tile);
    // Strictly nearer, so of two equally distant objects the earlier in the list wins.
    if (away < best) {
      best = away;
      nearest = &object;
    }
  }
  return nearest ? nearest->tile : bossTile;
}

_crossRoad* DungeonAutoWalk::findCrossRoad(const engine::Vec2& tile) {
  for (_crossRoad& crossRoad : crossRoads_) {
    if (crossRoad.tile == tile) return &crossRoad;
  }
  return nullptr;
}

int DungeonAutoWalk::getAutoMoveDirection(const DungeonRoad& road, const engine::Vec2& tile,
                                          const OpenDirections& open,
                                          const std::vector<ObjectInfo>& objects,
                                          const engine::Vec2& bossTile) {
  const engine::Vec2 goal = target(objects, tile, bossTile);
  _crossRoad* memory = findCrossRoad(tile);
  int fallback = kNoDirection;
  int best = kNoDirection;
  float bestDistance = kFarAway;
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    if (!open[direction]) continue;
    const engine::Vec2 next = tile + directionStep(direction);
    if (checkDeadEnd(road, next, oppositeDirection(direction), goal) == kDeadEnd) {
      // A blind corridor is kept only as a last resort, and not even that when its first tile is
      // on the boss road. With the boss tile as the goal, a corridor that runs to it counts as
      // reaching on and does not land here.
      if (!checkBossRoad(next)) fallback = direction;
    } else if (memory && memory->taken[direction]) {
      fallback = direction;
    } else if (distance(next, goal) < bestDistance) {
      bestDistance = distance(next, goal);
      best = direction;
    }
  }
  const int chosen = best != kNoDirection ? best : fallback;
  if (chosen == kNoDirection) return kNoDirection;
  // A junction is stored only once a direction is chosen. The pointer is good until the next
  // push_back, which may move the elements.
  if (!memory) {
    crossRoads_.push_back(_crossRoad{tile, {}});
    memory = &crossRoads_.back();
  }
  memory->taken[chosen] = true;
  return chosen;
}
