#pragma once
// Both sides of a deck battle: the player's registered deck and the opponent's deck
// ("ENEMY_DECK"), each as table monsters at their levels with their table skills. The
// leader stands in slot 0, the members after it.
#include <vector>

#include "core/MonCreateData.h"

class GameData;

namespace DeckBattleSides {

// One block per side slot; a slot without a monster row stays an empty block.
std::vector<MonCreateData> friendBlocks(const GameData& data,
                                        const MonCreateData::RandomDraw& draw);
std::vector<MonCreateData> enemyBlocks(const GameData& data, const MonCreateData::RandomDraw& draw);

}  // namespace DeckBattleSides
