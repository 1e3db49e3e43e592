#pragma once
// The two rows of six rarity stars of the monster views: a back star for each point
// of rarity the monster's evolution line reaches at its last form, a front star for
// each point the shown form has.
#include "engine/base/Types.h"

struct monData;
namespace engine {
class Node;
class Sprite;
}  // namespace engine

class RarityStars {
 public:
  static constexpr int kStarCount = 6;
  static constexpr float kStep = 16.0f;

  // The stars join `parent` at x = left + 16 i, at height y, all hidden.
  void build(engine::Node* parent, float left, float y);
  void show(const monData& row);

  engine::Sprite* back(int i) const { return m_back[i]; }
  engine::Sprite* front(int i) const { return m_front[i]; }

 private:
  engine::Sprite* m_back[kStarCount] = {};
  engine::Sprite* m_front[kStarCount] = {};
};
