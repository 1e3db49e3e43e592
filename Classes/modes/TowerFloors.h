#pragma once
// The tower's floor rules, apart from its screen: which ten floors a section holds,
// where their icons stand, what a floor shows and what a tap on it does, and the
// floor rule of the packaged "tower_data.json". The normal tower has floors 1 to 50 in
// five sections, the hard tower floors 51 to 150 in ten; a tower's top picture stands
// one section above its last.
#include <json/value.h>

#include "engine/base/Types.h"

struct UsrTowerInfo;

namespace TowerFloors {

constexpr int kFloorsPerSection = 10;
constexpr int kHardFirstFloor = 51;

int sectionCount(bool hard);
// The section that holds the player's current floor, within the tower's sections.
int sectionOfFloor(int currentFloor, bool hard);
// The floor of icon `index` (0 to 9) in `section`.
int floorAt(int section, int index, bool hard);
// The floor as its tower numbers it (the hard tower's 51 is its 1).
int shownNumber(int floor, bool hard);
// Where icon `index` stands in the section's node.
engine::Vec2 iconPosition(int section, int index);

enum class FloorLook {
  Locked,     // above the current floor
  Current,    // the current floor, not cleared yet
  RewardBox,  // the current floor, cleared, its reward not taken
  Cleared,    // below the current floor, or cleared with its reward taken
};
FloorLook lookOf(int floor, const UsrTowerInfo& tower);

enum class TapAnswer {
  ClaimReward,    // "/towerReward"
  HardTowerShut,  // the hard tower opens after floor 50 of the normal one
  Nothing,
  NeedKeys,  // the key recharge popup
  AskFloor,  // "/towerInfo"
};
TapAnswer answerTap(int floor, const UsrTowerInfo& tower, bool hard, int keys);

// The first rule of `restrictive` whose "code" is `code`; null when none matches, which
// restricts nothing.
Json::Value ruleFor(const Json::Value& restrictive, int code);
// The floor's team cost limit: its rule's "cost", or `normalLimit` for 0 or no rule.
int costLimit(const Json::Value& rule, int normalLimit);
// The packaged "tower_data.json"'s "restrictive" array; empty when the file is missing
// or is not that JSON.
Json::Value readRestrictive();

}  // namespace TowerFloors
