#include "modes/ProfileCard.h"

#include "basecamp/MonsterPortrait.h"
#include "core/TableLookup.h"
#include "engine/scene/Node.h"

namespace ProfileCard {

engine::Node* createCentred(int monId, float scale, const engine::Vec2& centre) {
  const monData* row = monId > 0 ? findMonsterRow(monId) : nullptr;
  if (!row) return nullptr;
  engine::Node* card = MonsterPortrait::create(*row);
  card->setScale(scale);
  card->setPosition(centre);
  return card;
}

engine::Node* create(int monId, float scale, const engine::Vec2& lowerLeft) {
  engine::Node* card = createCentred(monId, scale, lowerLeft);
  if (!card) return nullptr;
  const engine::Size size = card->getContentSize();
  const engine::Vec2 anchor = card->getAnchorPoint();
  card->setPosition(lowerLeft.x + size.width * scale * anchor.x,
                    lowerLeft.y + size.height * scale * anchor.y);
  return card;
}

}  // namespace ProfileCard
