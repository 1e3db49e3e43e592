#include "world/Scene_Dungeon.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "core/BattleType.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/tilemap/TMXLayer.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "world/DungeonDirection.h"
#include "world/DungeonSavedWalk.h"

namespace {

bool debugLogs() { return GameData::sharedDirector()->debugLevel > 0; }

// The area map's and the dungeon map's file names of the selected dungeon; empty
// names when its records are missing.
std::pair<std::string, std::string> mapFileNames(const DungeonRandom& random) {
  const GameData* data = GameData::sharedDirector();
  std::string areaName;
  std::string dungeonName;
  if (data->battleType == eBattleType_SpecialDungeon) {
    const auto& special = data->specialDungeonInfo;
    const auto area = special.areas.find(data->areaNo);
    if (area != special.areas.end()) areaName = area->second.area_file_name + ".tmx";
    const auto [first, last] = special.dungeons.equal_range(data->areaNo);
    for (auto dungeon = first; dungeon != last; ++dungeon) {
      if (dungeon->second.dungeon_no == data->dungeonNo) {
        dungeonName = dungeon->second.tmx_meta_id + ".tmx";
        break;
      }
    }
  } else {
    const DataSheet* sheet = DataSheet::getInstance();
    const auto area = sheet->m_areaDataMap.find(data->areaNo);
    if (area != sheet->m_areaDataMap.end()) areaName = area->second.area_file_name + ".tmx";
    const auto dungeon = sheet->m_dungeonDataMap.find(data->dungeonNo);
    if (dungeon != sheet->m_dungeonDataMap.end()) {
      const long variant = random() % 2 + 1;
      dungeonName = dungeon->second.metaName + "_" + std::to_string(variant) + ".tmx";
    }
  }
  return {areaName, dungeonName};
}

template <typename Records>
std::vector<int> keysOf(const Records& records) {
  std::vector<int> keys;
  for (const auto& record : records) keys.push_back(record.first);
  return keys;
}

DungeonObjectPlacement::BoxContents boxContents() {
  const GameData* data = GameData::sharedDirector();
  return {keysOf(data->dungeonEvents), keysOf(data->dungeonBags), keysOf(data->dungeonTreasures)};
}

// The depth that lets a picture at `y` pass in front of those above it on the map.
int depthOnMap(const engine::TMXTiledMap* map, float y, float lift) {
  return static_cast<int>(2 * map->getContentSize().height - y - lift);
}

}  // namespace

Scene_Dungeon::Scene_Dungeon() : random_([] { return lrand48(); }) {}

Scene_Dungeon* Scene_Dungeon::scene() { return create(); }

Scene_Dungeon* Scene_Dungeon::create() {
  auto* scene = new Scene_Dungeon();
  return engine::autoreleasedOrNull(scene, scene->init());
}

bool Scene_Dungeon::init() {
  if (!CommonScene::init()) return false;
  engine::Layer* worldLayer = engine::Layer::create();
  mapLayer_ = engine::Layer::create();
  if (!worldLayer || !mapLayer_) return false;
  worldLayer->addChild(mapLayer_.get(), 0);
  addChild(worldLayer);
  return true;
}

void Scene_Dungeon::drawTiledMap() {
  const auto [areaName, dungeonName] = mapFileNames(random_);
  if (debugLogs()) {
    engine::logDebug("strAreaName : %s", areaName.c_str());
    engine::logDebug("strDungeonName : %s", dungeonName.c_str());
  }
  if (areaMap_) areaMap_->removeFromParent();
  areaMap_ = nullptr;
  dungeonMap_ = nullptr;
  engine::TMXTiledMap* area = areaName.empty() ? nullptr : engine::TMXTiledMap::create(areaName);
  engine::TMXTiledMap* dungeon =
      dungeonName.empty() ? nullptr : engine::TMXTiledMap::create(dungeonName);
  if (!area || !dungeon) {
    engine::logError("Scene_Dungeon: no map for area %d, dungeon %d",
                     GameData::sharedDirector()->areaNo, GameData::sharedDirector()->dungeonNo);
    return;
  }
  areaMap_ = area;
  dungeonMap_ = dungeon;
  for (engine::TMXTiledMap* map : {area, dungeon}) {
    map->setAnchorPoint(engine::Vec2(0, 0));
    map->setPosition(0, 0);
  }
  mapLayer_->addChild(area);
  dungeon->setVisible(false);
  area->addChild(dungeon);
  drawBackgroundObjects();
}

void Scene_Dungeon::drawBackgroundObjects() {
  const engine::TMXObjectGroup* group = areaMap_->getObjectGroup("BackgroundObject");
  if (!group) return;
  const float tileHeight = areaMap_->getTileSize().height;
  for (const engine::TMXObject& object : group->getObjects()) {
    engine::Sprite* picture = engine::Sprite::create(object.name);
    if (!picture) continue;
    const engine::Vec2 pixel(static_cast<float>(static_cast<int>(object.x)),
                             static_cast<float>(static_cast<int>(object.y)));
    picture->setPosition(GameUtil::locationFromMapPixelPoint(pixel, areaMap_.get()));
    picture->setAnchorPoint(engine::Vec2(0.5f, 0));
    areaMap_->addChild(picture,
                       depthOnMap(areaMap_.get(), picture->getPosition().y,
                                  tileHeight * 0.5f + picture->getContentSize().width * 0.25f));
  }
}

void Scene_Dungeon::initObjectData() {
  objects_.clear();
  if (!dungeonMap_) return;
  if (loadCurrentData()) {
    if (GameData::sharedDirector()->getDungeonEnterState() == TileMapEnterState_AfterWin) {
      DungeonObjectPlacement::removeFirstOnTile(objects_, playerTile_);
    }
  } else {
    DungeonObjectPlacement::MapObjects placed = DungeonObjectPlacement::scanMap(dungeonMap_.get());
    objects_ = std::move(placed.objects);
    if (placed.hasStart) playerTile_ = placed.startTile;
    DungeonObjectPlacement::fillBoxes(objects_, placed.boxSlots, boxContents(), random_);
    cameFrom_ = kNoDirection;
  }
  DungeonObjectPlacement::removeBoxesWithoutContent(objects_, boxContents());
  if (engine::TMXLayer* meta = dungeonMap_->getLayer(DungeonObjectPlacement::kMetaLayerName)) {
    meta->setVisible(false);
  }
}

void Scene_Dungeon::drawCharacter() {
  if (!areaMap_) return;
  if (playerLayer_) playerLayer_->removeFromParent();
  playerLayer_ = engine::Layer::create();
  if (!playerLayer_) return;
  playerLayer_->setPosition(GameUtil::locationFromTilePos(playerTile_, areaMap_.get(), true));
  areaMap_->addChild(playerLayer_.get(), depthOnMap(areaMap_.get(), playerLayer_->getPosition().y,
                                                    areaMap_->getTileSize().height * 0.25f));
}

void Scene_Dungeon::saveCurrentData() {
  if (debugLogs()) engine::logDebug("Scene_Dungeon::saveCurrentData begin");
  if (playerLayer_ && areaMap_) {
    playerTile_ = GameUtil::tilePosFromObjectPosition(playerLayer_->getPosition(), areaMap_.get());
  }
  DungeonWalkState state{playerTile_, cameFrom_, nextGroupIndex_, objects_};
  if (!DungeonSavedWalk::save(*engine::UserDefault::getInstance(), state)) {
    engine::logWarning("Scene_Dungeon: the walk could not be stored");
  }
  if (debugLogs()) engine::logDebug("Scene_Dungeon::saveCurrentData end");
}

bool Scene_Dungeon::loadCurrentData() {
  if (debugLogs()) engine::logDebug("Scene_Dungeon::loadCurrentData begin");
  DungeonWalkState state;
  if (DungeonSavedWalk::load(*engine::UserDefault::getInstance(), state) !=
      DungeonSavedWalk::LoadResult::Loaded) {
    if (debugLogs()) engine::logDebug("Scene_Dungeon::loadCurrentData failed");
    return false;
  }
  playerTile_ = state.playerTile;
  cameFrom_ = state.cameFrom;
  nextGroupIndex_ = state.nextGroupIndex;
  objects_ = std::move(state.objects);
  if (debugLogs()) engine::logDebug("Scene_Dungeon::loadCurrentData end");
  return true;
}
