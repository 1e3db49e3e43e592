#pragma once
// A dungeon laid out by hand for the walk's tests: one text per row from the top, '.'
// for no road and any other letter for road, some of them also marking an object:
//   @ the avatar   E the boss     B an unopened treasure box   b another player's bag
//   H an unused heal point        h a used one
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Types.h"
#include "world/DungeonRoad.h"
#include "world/ObjectInfo.h"

namespace walktest {

struct WalkGrid {
  DungeonRoad road;
  std::vector<ObjectInfo> objects;  // in row order, left to right
  engine::Vec2 avatar;
  engine::Vec2 boss;
};

inline WalkGrid readGrid(const std::vector<std::string>& rows) {
  WalkGrid grid;
  int width = 0;
  for (const std::string& row : rows) width = std::max(width, static_cast<int>(row.size()));
  std::vector<bool> road(static_cast<std::size_t>(width) * rows.size(), false);
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
      const char mark = rows[y][x];
      road[static_cast<std::size_t>(y) * width + x] = mark != '.';
      const engine::Vec2 tile(x, y);
      const auto add = [&](int type, int type2) {
        grid.objects.push_back({type, tile, ObjectInfo::tagFor(x, y, width), type2, 1});
      };
      switch (mark) {
        case '@':
          grid.avatar = tile;
          break;
        case 'E':
          grid.boss = tile;
          add(ObjectType_End, 0);
          break;
        case 'B':
          add(ObjectType_Box, BoxContent_Treasure);
          break;
        case 'b':
          add(ObjectType_Box, BoxContent_Bag);
          break;
        case 'H':
          add(ObjectType_Heal, kPointUnused);
          break;
        case 'h':
          add(ObjectType_Heal, kPointUsed);
          break;
        default:
          break;
      }
    }
  }
  grid.road = DungeonRoad(width, static_cast<int>(rows.size()), std::move(road));
  return grid;
}

}  // namespace walktest
