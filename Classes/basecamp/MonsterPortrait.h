#pragma once
// The monster's card on the summary popup and the detail page: its icon in the frame
// of its attribute, centred on the node's origin.
struct monData;
namespace engine {
class Node;
}

namespace MonsterPortrait {

engine::Node* create(const monData& row);
// Grey tints the icon and its frame with (100, 100, 100); off gives them back white.
void setGray(engine::Node* card, bool gray);

}  // namespace MonsterPortrait
