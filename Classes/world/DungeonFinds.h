#pragma once
// What the dungeon walk has found so far, as the found list keeps it (kind and key
// pairs, in order of finding): the monster groups beaten, the treasures, the event
// rewards and the bags; and what the found-items box makes of it: the gold and gems
// counted and the pictures drawn.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace DungeonFinds {

enum Kind { Kind_Monster = 0, Kind_Treasure = 1, Kind_Event = 2, Kind_Bag = 3 };
enum RewardType {
  Reward_Gold = 1,
  Reward_Gem = 2,
  Reward_Social = 3,
  Reward_Monster = 4,
  Reward_Part = 5,
  Reward_Rune = 6,
  Reward_Stamina = 7,
};

using FoundList = std::vector<std::pair<int, int>>;

bool contains(const FoundList& found, int kind, int key);
// The last pair of that kind.
std::optional<std::pair<int, int>> lastOf(const FoundList& found, int kind);

// One picture of the found-items box.
struct Picture {
  std::string name;
  float scale = 1.0f;
  bool monsterBall = false;   // a group's drop: drawn higher in the box
  std::optional<int> amount;  // drawn under the picture
};

struct Tally {
  int gold = 0;
  int gems = 0;
  std::vector<Picture> pictures;
};

// The rewards of the game state's current visit: groups count their "drop_gold" or
// draw their dropped monster's ball; treasures and events add gold and gems or draw
// their reward; bags and records that are gone count nothing.
Tally tally(const FoundList& found);

// The picture of a reward of that type and item; empty for gold, gems and unknown types.
Picture rewardPicture(int type, int item, int value);

}  // namespace DungeonFinds
