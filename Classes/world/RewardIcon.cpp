#include "world/RewardIcon.h"

#include <string>

#include "basecamp/MonsterPortrait.h"
#include "core/DataSheet.h"
#include "core/TableLookup.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"

namespace RewardIcon {

engine::Node* create(int type, int item, const RewardScales& scales) {
  const DataSheet& tables = *DataSheet::getInstance();
  engine::Node* picture = nullptr;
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
      if (const monData* row = findTableRow(tables.m_monDataMap, item)) {
        picture = MonsterPortrait::create(*row);
        scale = scales.card;
      }
      break;
    case Type_Part:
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
  if (picture) {
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setScale(scale);
  }
  return picture;
}

engine::Node* amount(int value) {
  engine::LabelAtlas* digits =
      engine::LabelAtlas::create(std::to_string(value), "numberset_a.png", 9.0f, 21.0f, '+');
  digits->setAnchorPoint({0.5f, 0.5f});
  return digits;
}

bool showsValue(int type) {
  return type >= Type_Gold && type <= Type_Stamina && type != Type_Monster;
}

}  // namespace RewardIcon
