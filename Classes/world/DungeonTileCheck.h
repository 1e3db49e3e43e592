#pragma once
// What happens when the dungeon walk arrives on a tile: a random encounter on a road
// spot, the boss, a box, a heal or revival point, or nothing, and the walk goes on.
#include <cstddef>
#include <vector>

#include "engine/base/Types.h"
#include "world/DungeonObjectPlacement.h"
#include "world/ObjectInfo.h"

struct EncounterRule {
  static constexpr float kDefaultRate = 25.0f;

  float rate = kDefaultRate;  // percent, against a draw of 0 to 99
  int groupCount = 0;         // monster groups of the entry reply
  int bossIndex = -1;         // the boss group's row index; never a random encounter

  // The rule of the selected dungeon: its table row's "mon_rate" when it has a row,
  // and the entry reply's groups.
  static EncounterRule ofSelectedDungeon();
};

struct TileCheck {
  enum Action {
    None,  // walk on
    Encounter,
    Boss,
    Box,
    Heal,
    Revival,
  };
  Action action = None;
  // The object acted on, as a position in the list (none for None).
  std::size_t object = 0;
  // The monster group to fight (Encounter and Boss).
  int group = -1;
  // An unopened box or unused point was reached: the auto-walk's junctions start anew.
  bool clearJunctions = false;
};

// Scans the objects on `tile` in list order. Bags are passed over while auto-walk is
// on, used heal and revival points always. `nextGroupIndex` moves past the boss
// group, and one on after a random encounter, as the spots are scanned.
TileCheck checkTile(const std::vector<ObjectInfo>& objects, const engine::Vec2& tile, bool autoWalk,
                    const EncounterRule& rule, int& nextGroupIndex, const DungeonRandom& random);
