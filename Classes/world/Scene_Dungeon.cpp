/*
 * Sets up the walk through the selected dungeon. onEnter runs the build steps in order, each
 * resting on the one before: the maps give the road, the saved walk or the map gives the objects
 * and the player's tile, and then the pictures are drawn. They hang on the area map, while the
 * hidden dungeon map only supplies data. playerTile_, cameFrom_, nextGroupIndex_ and objects_ make
 * up the walk that saveCurrentData stores and loadCurrentData brings back. Walking by itself
 * starts only after the scene transition has ended.
 */
#include "world/Scene_Dungeon.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "core/BattleType.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/storage/UserDefault.h"
#include "engine/tilemap/TMXLayer.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "framework/PopupManager.h"
#include "framework/SceneId.h"
#include "framework/SceneRegistry.h"
#include "world/DungeonPlayer.h"
#include "world/DungeonSavedWalk.h"

namespace {

constexpr int kWorldLayerZOrder = 0;
constexpr int kMapLayerZOrder = 0;
constexpr int kUiLayerZOrder = 1;
constexpr int kBossFrameDepth = 1001;
constexpr float kBackgroundOverscale = 1.2f;
constexpr float kBossScale = 0.273f;
constexpr float kTreasureScale = 0.8f;
constexpr float kTreasureLift = 12.0f;
constexpr float kLightScale = 0.5f;
constexpr float kPointScale = 0.8f;
constexpr float kChatTickerX = 270.0f;
constexpr float kChatTickerTopGap = 15.0f;
constexpr float kChatTickerSideGaps = 342.0f;
constexpr float kPartyBoxShownSeconds = 2.0f;

bool debugLogs() { return GameData::sharedDirector()->debugLevel > 0; }

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

// The picture numbers run one behind the islands: island 2 uses the picture of island1 and island
// 6 that of island5. Island 1 and unknown numbers fall to the default, island6.
const char* backgroundOf(int island) {
  switch (island) {
    case 2:
      return "field_bg_island1.png";
    case 3:
      return "field_bg_island2.png";
    case 4:
      return "field_bg_island3.png";
    case 5:
      return "field_bg_island4.png";
    case 6:
      return "field_bg_island5.png";
    case 7:
      return "field_bg_special.png";
    default:
      return "field_bg_island6.png";
  }
}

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
    // Special dungeons are keyed by area number, several to one key, so the range of this area is
    // searched for the selected dungeon number.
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
      // Picks one of two map variants: a random 7 gives 7 % 2 + 1 = 2 and so a name ending in
      // "_2.tmx". The random source must not return negative numbers, or the remainder could be
      // -1.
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

// The keys of the events, bags and treasures that GameData holds at this moment. initObjectData
// uses them both to fill new boxes and to drop boxes whose content is gone.
DungeonObjectPlacement::BoxContents boxContents() {
  const GameData* data = GameData::sharedDirector();
  return {keysOf(data->dungeonEvents), keysOf(data->dungeonBags), keysOf(data->dungeonTreasures)};
}

// The depth that lets a picture at `y` pass in front of those above it on the map.
int depthOnMap(const engine::TMXTiledMap* map, float y, float lift) {
  // A smaller y gives a larger depth: on a map 600 high, y 100 gives 1100 and y 400 gives 800, so
  // the lower picture is in front. The doubled height keeps depths positive for places above the
  // map's edge, and lift pushes a picture further back.
  return static_cast<int>(2 * map->getContentSize().height - y - lift);
}

}  // namespace

// lrand48 returns non-negative numbers, as the choice of map variant needs. The same source also
// fills the boxes.
Scene_Dungeon::Scene_Dungeon() : random_([] { return lrand48(); }) {}

Scene_Dungeon* Scene_Dungeon::scene() { return create(); }

// A scene whose init fails is not handed out; the caller gets null.
Scene_Dungeon* Scene_Dungeon::create() {
  auto* scene = new Scene_Dungeon();
  return engine::autoreleasedOrNull(scene, scene->init());
}

void Scene_Dungeon::registerScene() {
  // Only the factory is registered, so a scene is built when the registry asks for one.
  SceneRegistry::registerScene(SceneId_Dungeon, [] { return Scene_Dungeon::scene(); });
}

// Makes just the empty layers. What depends on the selected dungeon waits for onEnter, when
// GameData is read.
bool Scene_Dungeon::init() {
  if (!CommonScene::init()) return false;
  worldLayer_ = engine::Layer::create();
  mapLayer_ = engine::Layer::create();
  uiLayer_ = engine::Layer::create();
  buttonMenu_ = engine::Menu::create();
  if (!worldLayer_ || !mapLayer_ || !uiLayer_ || !buttonMenu_) return false;
  worldLayer_->addChild(mapLayer_.get(), kMapLayerZOrder);
  worldLayer_->addChild(uiLayer_.get(), kUiLayerZOrder);
  addChild(worldLayer_.get(), kWorldLayerZOrder);
  return true;
}

void Scene_Dungeon::onEnter() {
  CommonScene::onEnter();
  GameData* data = GameData::sharedDirector();
  const engine::Size size = winSize();
  if (engine::Sprite* background = engine::Sprite::create(backgroundOf(data->islandNo))) {
    const float width = background->getContentSize().width;
    // Fits the picture to the window's width with a fifth to spare: a window 540 wide and a
    // picture 480 wide give 540 / 480 * 1.2 = 1.35. The check on width avoids a division by zero.
    if (width > 0) background->setScale(size.width / width * kBackgroundOverscale);
    background->setPosition(size.width / 2, size.height / 2);
    addChild(background, -1);
  }
  buttonMenu_->setPosition(0, 0);
  // A node can have only one parent, so the menu is added only if it has none yet, in case the
  // scene is entered again.
  if (!buttonMenu_->getParent()) addChild(buttonMenu_.get(), kUiLayerZOrder);

  rule_ = EncounterRule::ofSelectedDungeon();
  initMonStat();
  buildWalk();
  changeDungeonState(State_Idle);

  initCameraPos();
  scheduleUpdate();
  setChattingSimpleLabel(uiLayer_.get(), {kChatTickerX, size.height - kChatTickerTopGap},
                         size.width - kChatTickerSideGaps);
  // After a battle the party box starts open for a moment and then slides shut. Its height depends
  // on the rows: three rows give 43 * 3 - 215 = -86, and five give 0.
  if (data->previousSceneId == SceneId_Battle || data->previousSceneId == SceneId_TutorialBattle) {
    // A slide still running would overwrite the position set below, so the box's actions are
    // stopped first.
    partyBox_->stopAllActions();
    partyBox_->setTag(kPanelOpen);
    partyBox_->setPosition(0, 43.0f * static_cast<float>(partyRows()) - 215.0f);
    afterDelay(kPartyBoxShownSeconds, [this] { slidePartyBox(false); });
  }
  // Needs the road and the objects, so it has to come after buildWalk.
  recordBossRoad();
  // The factor is one more than the speed: 2 runs at normal speed and 3 at double. A factor of 1
  // or less leaves the time scale alone.
  if (data->battleSpeedFactor > 1) {
    engine::Director::getInstance()->getScheduler()->setTimeScale(
        static_cast<float>(data->battleSpeedFactor - 1));
  }
  setTouchEnabled(true);
}

void Scene_Dungeon::onEnterTransitionDidFinish() {
  CommonScene::onEnterTransitionDidFinish();
  // The walk waits for the end of the transition, so the player does not set off while the scene
  // is still coming in.
  if (GameData::sharedDirector()->dungeonAutoOn) {
    changeDungeonState(State_Walk);
  } else {
    showAutoToggle(false);
  }
}

void Scene_Dungeon::onExit() {
  // The scheduler belongs to the director and outlives this scene, so without the reset the next
  // scene would run at the dungeon's speed.
  engine::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
  unscheduleUpdate();
  CommonScene::onExit();
}

// The order matters: drawTiledMap sets the maps and the road, initObjectData needs the dungeon map
// and settles the objects and the player's tile, and the drawing steps read all of these.
void Scene_Dungeon::buildWalk() {
  drawTiledMap();
  initObjectData();
  drawObject();
  drawCharacter();
  drawUI();
  drawReward();
}

void Scene_Dungeon::initMonStat() {
  GameData* data = GameData::sharedDirector();
  // Hit points and skill turns are refilled only on a fresh entry; a return in the middle of a
  // dungeon keeps what the party has left.
  if (data->getDungeonEnterState() != TileMapEnterState_Fresh) return;
  data->enterParty.setHpInit();
  data->enterParty.setSkillTurnInit();
}

void Scene_Dungeon::drawTiledMap() {
  const auto [areaName, dungeonName] = mapFileNames(random_);
  if (debugLogs()) {
    engine::logDebug("strAreaName : %s", areaName.c_str());
    engine::logDebug("strDungeonName : %s", dungeonName.c_str());
  }
  // The dungeon map and the pictures are children of the area map and leave with it. The pointers
  // and the road are cleared too, so a failed load below leaves no trace of the former map.
  if (areaMap_) areaMap_->removeFromParent();
  areaMap_ = nullptr;
  dungeonMap_ = nullptr;
  road_ = DungeonRoad();
  engine::TMXTiledMap* area = areaName.empty() ? nullptr : engine::TMXTiledMap::create(areaName);
  engine::TMXTiledMap* dungeon =
      dungeonName.empty() ? nullptr : engine::TMXTiledMap::create(dungeonName);
  // Both maps are needed. Without one of them areaMap_ and dungeonMap_ stay null, which the later
  // drawing steps test before they use them.
  if (!area || !dungeon) {
    engine::logError("Scene_Dungeon: no map for area %d, dungeon %d",
                     GameData::sharedDirector()->areaNo, GameData::sharedDirector()->dungeonNo);
    return;
  }
  areaMap_ = area;
  dungeonMap_ = dungeon;
  for (engine::TMXTiledMap* map : {area, dungeon}) {
    // Both maps get their origin in the same corner, so that a tile of one lies on the same tile
    // of the other.
    map->setAnchorPoint(engine::Vec2(0, 0));
    map->setPosition(0, 0);
  }
  mapLayer_->addChild(area);
  // The dungeon map is read for its road and object tiles but not shown; what the player sees is
  // the area map and the pictures on it.
  dungeon->setVisible(false);
  area->addChild(dungeon);
  road_ = DungeonRoad::fromTileMap(dungeon);
  drawBackgroundObjects();
}

// Places the decorations listed in the area map's object layer, where an object's name is the file
// name of its picture. Objects without a loadable picture are left out.
void Scene_Dungeon::drawBackgroundObjects() {
  const engine::TMXObjectGroup* group = areaMap_->getObjectGroup("BackgroundObject");
  if (!group) return;
  const float tileHeight = areaMap_->getTileSize().height;
  for (const engine::TMXObject& object : group->getObjects()) {
    engine::Sprite* picture = engine::Sprite::create(object.name);
    if (!picture) continue;
    // Map positions are cut to whole pixels, so 123.7 becomes 123, before they are turned into a
    // place on the map.
    const engine::Vec2 pixel(static_cast<float>(static_cast<int>(object.x)),
                             static_cast<float>(static_cast<int>(object.y)));
    picture->setPosition(GameUtil::locationFromMapPixelPoint(pixel, areaMap_.get()));
    // The picture stands on the middle of its lower edge, so its y is where it touches the ground,
    // and the depth is worked out from that.
    picture->setAnchorPoint(engine::Vec2(0.5f, 0));
    areaMap_->addChild(picture,
                       depthOnMap(areaMap_.get(), picture->getPosition().y,
                                  tileHeight * 0.5f + picture->getContentSize().width * 0.25f));
  }
}

void Scene_Dungeon::initObjectData() {
  objects_.clear();
  if (!dungeonMap_) return;
  // A stored walk takes precedence over the map's own objects. After a won battle the first object
  // on the player's tile is removed, so the same encounter does not start again.
  if (loadCurrentData()) {
    if (GameData::sharedDirector()->getDungeonEnterState() == TileMapEnterState_AfterWin) {
      DungeonObjectPlacement::removeFirstOnTile(objects_, playerTile_);
    }
  } else {
    DungeonObjectPlacement::MapObjects placed = DungeonObjectPlacement::scanMap(dungeonMap_.get());
    objects_ = std::move(placed.objects);
    // A map without a start tile leaves playerTile_ as it was.
    if (placed.hasStart) playerTile_ = placed.startTile;
    // Boxes draw their contents only on a new walk; a loaded walk brings its own with it.
    DungeonObjectPlacement::fillBoxes(objects_, placed.boxSlots, boxContents(), random_);
    cameFrom_ = kNoDirection;
  }
  // Done for new and loaded walks alike, since a stored box may refer to content that GameData no
  // longer holds.
  DungeonObjectPlacement::removeBoxesWithoutContent(objects_, boxContents());
  if (engine::TMXLayer* meta = dungeonMap_->getLayer(DungeonObjectPlacement::kMetaLayerName)) {
    meta->setVisible(false);
  }
}

void Scene_Dungeon::drawObject() {
  // The old boss picture went with the old map, so the pointer is cleared before a boss is perhaps
  // drawn again.
  bossMarker_ = nullptr;
  if (!areaMap_) return;
  for (const ObjectInfo& object : objects_) {
    switch (object.type) {
      case ObjectType_End:
        drawBoss(object);
        break;
      case ObjectType_Box:
        // An index below 1 names no content, so such a box gets no picture.
        if (object.index >= 1) drawBox(object);
        break;
      case ObjectType_Heal:
        // For heal and revival points type2 tells whether the point has been used; a used one
        // shows the "_stop" animation.
        drawPoint(object, object.type2 == kPointUnused ? "heal" : "heal_stop");
        break;
      case ObjectType_Revival:
        drawPoint(object, object.type2 == kPointUnused ? "reborn" : "reborn_stop");
        break;
      default:
        break;
    }
  }
}

// The boss takes its look from the first monster of the boss group. If the group or the monster is
// missing nothing is drawn, but the object stays in objects_, so bossTile still finds its tile.
void Scene_Dungeon::drawBoss(const ObjectInfo& object) {
  const GameData* data = GameData::sharedDirector();
  const auto group = data->dungeonMonsters.find(data->getDungeonBossIndex());
  if (group == data->dungeonMonsters.end()) return;
  const auto& monsters = DataSheet::getInstance()->m_monDataMap;
  const auto monster = monsters.find(group->second.monId[0]);
  if (monster == monsters.end()) return;
  const std::string name = monster->second.skeleton;
  engine::SkeletonAnimation* boss =
      engine::SkeletonAnimation::createWithFile(name + ".json", name + ".atlas", kBossScale);
  const engine::Vec2 location = GameUtil::locationFromTilePos(object.tile, areaMap_.get(), true);
  boss->setPosition(location);
  boss->setTag(object.tag);
  if (engine::Sprite* shadow = engine::Sprite::create("mon_shadow.png")) {
    // The shadow follows the boss's width in full up to 60 and at half the rate beyond: a width of
    // 30 gives 0.5, and a width of 120 gives 2, which becomes 1.5.
    float scale = boss->getSkeletonBoundingBox().size.width / 60.0f;
    if (scale > 1) scale = 1 + (scale - 1) / 2;
    shadow->setScale(scale);
    boss->addChild(shadow, -1);
  }
  boss->setAnimation(0, "idle1", true);
  areaMap_->addChild(boss,
                     depthOnMap(areaMap_.get(), location.y, areaMap_->getTileSize().height * 0.5f));
  bossMarker_ = boss;
  // The frame hangs on the map and not on the boss, so the bone's offset is added to the boss's
  // place. That also leaves the frame out of the boss's own scale.
  const engine::Vec2 mark = location + boss->getBonePosition("hiteff");
  if (engine::Sprite* back = engine::Sprite::create("m_bossback.png")) {
    back->setAnchorPoint({0, 0});
    back->setPosition(mark.x - 4, mark.y - 4);
    // The back picture fades out for a second and in for a second without end, behind a front
    // picture that stays still.
    back->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(1.0f), engine::FadeIn::create(1.0f))));
    areaMap_->addChild(back, kBossFrameDepth);
  }
  if (engine::Sprite* front = engine::Sprite::create("m_boss.png")) {
    front->setAnchorPoint({0, 0});
    front->setPosition(mark);
    areaMap_->addChild(front, kBossFrameDepth);
  }
}

void Scene_Dungeon::drawBox(const ObjectInfo& object) {
  const GameData* data = GameData::sharedDirector();
  const engine::Vec2 location = GameUtil::locationFromTilePos(object.tile, areaMap_.get(), true);
  engine::Node* picture = nullptr;
  if (object.type2 == BoxContent_Treasure) {
    const auto treasure = data->dungeonTreasures.find(object.index);
    // Content that has left GameData since the box was filled leaves the box undrawn, here and in
    // the other branch.
    if (treasure == data->dungeonTreasures.end()) return;
    engine::Sprite* box =
        engine::Sprite::create(std::to_string(4 - treasure->second.grade) + "box3.png");
    if (!box) return;
    box->setScale(kTreasureScale);
    box->setPosition(location.x, location.y + kTreasureLift);
    picture = box;
  } else {
    const bool isEvent = object.type2 == BoxContent_Event;
    // Events and bags look alike except for the animation, but each index has to be looked up in
    // its own table.
    if (isEvent ? !data->dungeonEvents.count(object.index)
                : !data->dungeonBags.count(object.index)) {
      return;
    }
    engine::SkeletonAnimation* light = engine::SkeletonAnimation::createWithFile(
        "fieldlight.json", "fieldlight.atlas", kLightScale);
    light->setAnimation(0, isEvent ? "twinkle" : "backpack", true);
    light->setPosition(location);
    picture = light;
  }
  // The object's tag goes onto its picture, which ties the node on the map to its entry in
  // objects_.
  picture->setTag(object.tag);
  areaMap_->addChild(picture,
                     depthOnMap(areaMap_.get(), location.y, areaMap_->getTileSize().width * 0.5f));
}

void Scene_Dungeon::drawPoint(const ObjectInfo& object, const char* animation) {
  const engine::Vec2 location = GameUtil::locationFromTilePos(object.tile, areaMap_.get(), true);
  engine::SkeletonAnimation* point =
      engine::SkeletonAnimation::createWithFile("fieldlight.json", "fieldlight.atlas", kPointScale);
  point->setAnimation(0, animation, true);
  point->setPosition(location);
  point->setTag(object.tag);
  areaMap_->addChild(point,
                     depthOnMap(areaMap_.get(), location.y, areaMap_->getTileSize().width * 0.5f));
}

void Scene_Dungeon::drawCharacter() {
  if (!areaMap_) return;
  // The layer carries the player, so removing it takes the old figure along and a second call does
  // not leave two on the map.
  if (playerLayer_) playerLayer_->removeFromParent();
  playerLayer_ = engine::Layer::create();
  if (!playerLayer_) return;
  playerLayer_->setPosition(GameUtil::locationFromTilePos(playerTile_, areaMap_.get(), true));
  areaMap_->addChild(playerLayer_.get(), depthOnMap(areaMap_.get(), playerLayer_->getPosition().y,
                                                    areaMap_->getTileSize().height * 0.25f));
  player_ = DungeonPlayer::create();
  if (!player_) return;
  playerLayer_->addChild(player_.get());
  // The open ways are worked out from the tile and the direction the player came from, but only
  // while recompute_ is set; otherwise open_ keeps what it held.
  if (recompute_) open_ = road_.openDirections(playerTile_, cameFrom_);
  // The player looks away from where they came, that is, ahead. At the start of a walk there is no
  // such direction and 1 is used.
  int facing = cameFrom_ == kNoDirection ? 1 : oppositeDirection(cameFrom_);
  // With exactly one way open the player faces that way, whatever the direction they came from.
  if (recompute_ && countOpen(open_) == 1) {
    for (int direction = 0; direction < kDirectionCount; ++direction) {
      if (open_[direction]) facing = direction;
    }
  }
  player_->setDirection(facing);
  player_->startAnimation(DungeonPlayer::Animation_Idle);
}

// Read from the layer's position, so it is right even in the middle of a step. Before anything is
// drawn the stored tile has to do.
engine::Vec2 Scene_Dungeon::getAvatarTile() const {
  if (!playerLayer_ || !areaMap_) return playerTile_;
  return GameUtil::tilePosFromObjectPosition(playerLayer_->getPosition(), areaMap_.get());
}

void Scene_Dungeon::saveCurrentData() {
  if (debugLogs()) engine::logDebug("Scene_Dungeon::saveCurrentData begin");
  // The tile is brought up to date before the state is packed, as playerTile_ can lag behind the
  // figure on the map.
  playerTile_ = getAvatarTile();
  DungeonWalkState state{playerTile_, cameFrom_, nextGroupIndex_, objects_};
  // A failed save is only logged and the walk goes on.
  if (!DungeonSavedWalk::save(*engine::UserDefault::getInstance(), state)) {
    engine::logWarning("Scene_Dungeon: the walk could not be stored");
  }
  if (debugLogs()) engine::logDebug("Scene_Dungeon::saveCurrentData end");
}

bool Scene_Dungeon::loadCurrentData() {
  if (debugLogs()) engine::logDebug("Scene_Dungeon::loadCurrentData begin");
  // Loads into a local state first, so a failed load leaves the scene's members as they were and
  // initObjectData can begin a new walk.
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

engine::Vec2 Scene_Dungeon::bossTile() const {
  for (const ObjectInfo& object : objects_) {
    if (object.type == ObjectType_End) return object.tile;
  }
  // Without a boss on the map the player's own tile serves as the goal.
  return playerTile_;
}

void Scene_Dungeon::recordBossRoad() {
  // Clears what the auto walk held before, so that nothing of an earlier road mixes with the new
  // one.
  autoWalk_.clear();
  autoWalk_.setBossRoad(road_, bossTile());
}

// The scene itself runs the action, so stopping the scene's actions also cancels a waiting call.
// The delay follows the scheduler's time scale: at double speed two seconds pass in one.
void Scene_Dungeon::afterDelay(float seconds, std::function<void()> then) {
  runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                     engine::CallFunc::create(std::move(then))));
}
