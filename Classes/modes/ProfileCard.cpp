/*
 * Builds a monster card after checking its id against the table, and places it by its centre or,
 * by moving the centred card half its scaled size, by its lower left corner.
 */
#include "modes/ProfileCard.h"

#include "basecamp/MonsterBox.h"
#include "core/TableLookup.h"

namespace ProfileCard {

MonsterBox* createCentred(int monId, int level, int enchantLevel, float scale,
                          const engine::Vec2& centre) {
  if (monId < 1 || !findMonsterRow(monId)) return nullptr;
  MonsterBox* card = MonsterBox::create();
  if (!card) return nullptr;
  card->setMonsterID(monId, level, enchantLevel, 1, 1, 1, 1);
  card->setScale(scale);
  card->setPosition(centre);
  return card;
}

MonsterBox* create(int monId, int level, int enchantLevel, float scale,
                   const engine::Vec2& lowerLeft) {
  MonsterBox* card = createCentred(monId, level, enchantLevel, scale, lowerLeft);
  if (!card) return nullptr;
  const engine::Size size = card->getContentSize();
  // The content size leaves the scale out, so a card 100 wide at scale 0.8 has its centre 40 right
  // of the corner.
  card->setPosition(lowerLeft.x + size.width * scale / 2, lowerLeft.y + size.height * scale / 2);
  return card;
}

}  // namespace ProfileCard
