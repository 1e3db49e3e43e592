/*
 * Creates both star rows once, hidden, and afterwards only switches their visibility, so build
 * must run before show, which uses the stored sprites unchecked.
 */
#include "basecamp/RarityStars.h"

#include "basecamp/MonsterEvolutionLine.h"
#include "core/MonData.h"
#include "engine/scene/Sprite.h"

void RarityStars::build(engine::Node* parent, float left, float y) {
  for (int i = 0; i < kStarCount; ++i) {
    const engine::Vec2 at(left + kStep * i, y);
    m_back[i] = engine::Sprite::create("rare_star_back.png");
    m_front[i] = engine::Sprite::create("rare_star.png");
    for (engine::Sprite* star : {m_back[i], m_front[i]}) {
      star->setPosition(at);
      star->setVisible(false);
      parent->addChild(star);
    }
  }
}

// A form of rarity 3 whose last form has 5 shows front stars 0 to 2 over back stars 0 to 4.
void RarityStars::show(const monData& row) {
  const int reachable = MonsterEvolutionLine::lastForm(row).getRare();
  for (int i = 0; i < kStarCount; ++i) {
    m_back[i]->setVisible(i < reachable);
    m_front[i]->setVisible(i < row.getRare());
  }
}
