#include "tutorial/Tutorial_DungeonSelectLayer.h"

Tutorial_DungeonSelectLayer* Tutorial_DungeonSelectLayer::create(int battleType, int side) {
  auto* layer = new Tutorial_DungeonSelectLayer();
  return engine::autoreleasedOrNull(layer, layer->init(battleType, side));
}
