#pragma once
// The monster card of the social boards (a friend's leader, a profile's team, a mail's
// monster reward) from a monster-table id with its levels, skill levels 1. Null when
// the id has no table row.
#include "engine/base/Types.h"

class MonsterBox;

namespace ProfileCard {

// The card centred on `centre`.
MonsterBox* createCentred(int monId, int level, int enchantLevel, float scale,
                          const engine::Vec2& centre);
// The card with its lower left corner at `lowerLeft`.
MonsterBox* create(int monId, int level, int enchantLevel, float scale,
                   const engine::Vec2& lowerLeft);

}  // namespace ProfileCard
