#pragma once
// The dungeon walk (scene id 3): its maps, its object list and the walk it keeps in
// the stored settings across a battle. The walk's display, stepping and HUD build on
// this.
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "framework/CommonScene.h"
#include "world/DungeonObjectPlacement.h"
#include "world/ObjectInfo.h"

namespace engine {
class Layer;
class TMXTiledMap;
}  // namespace engine

class Scene_Dungeon : public CommonScene {
 public:
  static Scene_Dungeon* scene();
  static Scene_Dungeon* create();

  bool keyBackClicked() override { return false; }

  // Loads the area map and, invisible on it, the dungeon map of the selected dungeon
  // with its background objects. A missing or refused map leaves both maps null.
  virtual void drawTiledMap();
  // The object list: the saved walk when there is one (less the spot of the fight
  // just won), else a fresh placement on the dungeon map; boxes without content
  // vanish.
  void initObjectData();
  // The player layer on the area map at the player tile.
  void drawCharacter();

  // Keeps the walk in the stored settings (keys 12 to 16), the player tile taken
  // anew from the player layer.
  void saveCurrentData();
  // False when no walk is saved, or the saved one is incomplete or unreadable.
  bool loadCurrentData();

  // The draws of the map variant and the box order; lrand48 unless replaced.
  void setRandomSource(DungeonRandom random) { random_ = std::move(random); }

  engine::TMXTiledMap* getAreaMap() const { return areaMap_.get(); }
  engine::TMXTiledMap* getDungeonMap() const { return dungeonMap_.get(); }
  engine::Layer* getPlayerLayer() const { return playerLayer_.get(); }
  const std::vector<ObjectInfo>& getObjectList() const { return objects_; }
  const engine::Vec2& getPlayerTile() const { return playerTile_; }
  int getCameFromDirection() const { return cameFrom_; }
  int getNextGroupIndex() const { return nextGroupIndex_; }

 protected:
  Scene_Dungeon();
  bool init() override;

 private:
  void drawBackgroundObjects();

  DungeonRandom random_;
  engine::RefPtr<engine::Layer> mapLayer_;
  engine::RefPtr<engine::TMXTiledMap> areaMap_;
  engine::RefPtr<engine::TMXTiledMap> dungeonMap_;
  engine::RefPtr<engine::Layer> playerLayer_;
  std::vector<ObjectInfo> objects_;
  engine::Vec2 playerTile_;
  int cameFrom_ = 0;
  int nextGroupIndex_ = 0;
};
