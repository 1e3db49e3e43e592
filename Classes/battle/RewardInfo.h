#pragma once
// One reward found on a dungeon walk, as the result screen lists it: its framed icon,
// its kind (1 gold, 2 gems, 3 honour, 4 monster, 5 item, 6 rune, 7 stamina), the
// item id (monster, item or rune id; 0 for the others) and the value (an amount; the
// level for a monster).
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

class RewardInfo : public engine::Ref {
 public:
  enum Kind { Gold = 1, Gem = 2, Honour = 3, Monster = 4, Item = 5, Rune = 6, Stamina = 7 };

  static RewardInfo* create();

  engine::RefPtr<engine::Sprite> icon;
  int kind = 0;
  int itemId = 0;
  int value = 0;

 private:
  RewardInfo() = default;
};
