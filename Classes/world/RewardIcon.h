#pragma once
// The picture of a reward row (quests, achievements, collections): gold, gems, social
// points and stamina as their icons, a monster as its card, a part as its table
// picture, a rune as the unknown-rune picture. Each screen gives its own scales.
class MonsterBox;
namespace engine {
class Node;
}

struct RewardScales {
  float plain = 1.0f;  // gold, gems, social points, stamina
  float card = 1.0f;   // a monster
  float part = 1.0f;
  float rune = 1.0f;
};

namespace RewardIcon {

enum Type {
  Type_Gold = 1,
  Type_Gem = 2,
  Type_SocialPoint = 3,
  Type_Monster = 4,
  Type_Part = 5,
  Type_Rune = 6,
  Type_Stamina = 7,
};

// The picture, centred on its position (sprites by their anchor, a card by its
// layout); null for another type, or for a monster or
// part that the tables lack.
engine::Node* create(int type, int item, const RewardScales& scales);
// Whether a reward of that type shows its amount (every known type but a monster).
bool showsValue(int type);
// The card of a table monster at level 1 without a bottom line; null for a monster the
// table lacks.
MonsterBox* monsterCard(int monId);
// An amount in the digit atlas, centred on its position.
engine::Node* amount(int value);

}  // namespace RewardIcon
