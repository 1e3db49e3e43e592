#pragma once
// The monster card of the social boards (a friend's leader, a profile's team, a mail's
// monster reward): the monster's portrait from its table id, placed by its lower left
// corner. Null when the id has no table row.
#include "engine/base/Types.h"

namespace engine {
class Node;
}

namespace ProfileCard {

engine::Node* create(int monId, float scale, const engine::Vec2& lowerLeft);
// The same card centred on `centre`.
engine::Node* createCentred(int monId, float scale, const engine::Vec2& centre);

}  // namespace ProfileCard
