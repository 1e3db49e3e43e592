/*
 * Makes the picture and the amount of a reward as separate nodes, which the caller places and adds
 * to its own parent. create picks the picture and its scale together by reward type and leaves the
 * monster case to monsterCard.
 */
#include "world/RewardIcon.h"

#include <string>

#include "basecamp/MonsterBox.h"
#include "core/DataSheet.h"
#include "core/TableLookup.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"

namespace RewardIcon {

engine::Node* create(int type, int item, const RewardScales& scales) {
  const DataSheet& tables = *DataSheet::getInstance();
  engine::Node* picture = nullptr;
  // Starts with the scale shared by the plain icons; cards, parts and runes replace it in their
  // own case.
  float scale = scales.plain;
  switch (type) {
    case Type_Gold:
      picture = engine::Sprite::create("icon_gold.png");
      break;
    case Type_Gem:
      picture = engine::Sprite::create("icon_jewelry.png");
      break;
    case Type_SocialPoint:
      picture = engine::Sprite::create("icon_social_pt.png");
      break;
    case Type_Stamina:
      picture = engine::Sprite::create("main_icon_stamina.png");
      break;
    case Type_Monster:
      picture = RewardIcon::monsterCard(item);
      scale = scales.card;
      break;
    case Type_Part:
      // A part missing from the table leaves the picture null, which the caller sees as nothing to
      // show.
      if (const PartData* part = findTableRow(tables.m_partDataMap, item)) {
        picture = engine::Sprite::create(part->part_icon + ".png");
        scale = scales.part;
      }
      break;
    case Type_Rune:
      picture = engine::Sprite::create("rune_img_mini_qustion.png");
      scale = scales.rune;
      break;
    default:
      break;
  }
  if (picture) picture->setScale(scale);
  return picture;
}

MonsterBox* monsterCard(int monId) {
  MonsterBox* card = MonsterBox::create();
  if (!card) return nullptr;
  card->setMonsterID(monId, 1, 0, 1, 1, 1, 1);
  // The card looks its monster up when given the id, so only afterwards can it be asked whether
  // the table had one.
  if (!card->getMonData()) return nullptr;
  card->setShowBottomType(MonsterBox::Bottom_None);
  return card;
}

engine::Node* amount(int value) {
  engine::LabelAtlas* digits =
      engine::LabelAtlas::create(std::to_string(value), "numberset_a.png", 9.0f, 21.0f, '+');
  digits->setAnchorPoint({0.5f, 0.5f});
  return digits;
}

bool showsValue(int type) {
  // The range runs from 1 to 7 with 4 cut out: 3 and 5 show an amount, while 4, 0 and 8 do not.
  return type >= Type_Gold && type <= Type_Stamina && type != Type_Monster;
}

}  // namespace RewardIcon
