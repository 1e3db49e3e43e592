#pragma once
// How a tower floor's reward shows: its picture in the reward list or in the claim
// effect, and the list row's text. Gold, gems, social points and stamina show their
// icons, a monster its card, a part its table picture, a rune its grade's picture in
// the list and the unknown rune in the effect. An unknown kind, a monster or part the
// tables lack, or a rune grade outside 1 to 4 shows nothing.
#include <string>

namespace engine {
class Node;
}

namespace TowerRewardLook {

enum class Place { List, Effect };

// Null when the reward shows no picture.
engine::Node* picture(int type, int item, int grade, Place place);
// Empty when the reward shows no text.
std::string listText(int type, int item, int value, int grade);

}  // namespace TowerRewardLook
