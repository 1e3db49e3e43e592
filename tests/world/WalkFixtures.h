#pragma once
// The walk's map fixtures: a 7 x 5 dungeon map ("walk_meta_1.tmx") and its area map
// ("walk_area.tmx"). Laid out as the dungeon map marks them (x across, y down):
//
//     S # # B . . .      S start, E the boss, B boxes, M a fixed encounter spot,
//     . . # . . . .      H heal, R revival, # plain road; (6, 4) is marked "box",
//     B # M # R H .      which names no object.
//     . . # . . # .
//     . . E . . B .
#include <string>

namespace walktest {

const std::string kMapsDir = std::string(TROVASK_FIXTURES_DIR) + "/tilemaps";
const std::string kDungeonMap = kMapsDir + "/walk_meta_1.tmx";
const std::string kAreaMap = kMapsDir + "/walk_area.tmx";
constexpr int kMapWidth = 7;

}  // namespace walktest
