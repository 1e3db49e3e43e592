#pragma once
// The dungeon list of the tutorial: the island view opens it while the tutorial step
// is not 0. Its step-driven locks and circles come with the tutorial's dungeon steps.
#include "world/DungeonSelectLayer.h"

class Tutorial_DungeonSelectLayer : public DungeonSelectLayer {
 public:
  static Tutorial_DungeonSelectLayer* create(int battleType, int side);

 private:
  Tutorial_DungeonSelectLayer() = default;
};
