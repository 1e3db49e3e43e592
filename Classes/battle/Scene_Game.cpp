// The battle scene's structure: set-up of the layers and both sides, the intro, the
// start of the turn loop, the speed, the camera effects, the back key and the trips
// to the background.
#include "battle/Scene_Game.h"

#include <ctime>

#include "battle/Actor.h"
#include "battle/ActorManager.h"
#include "battle/DeckBattleSides.h"
#include "battle/EnterBattleLayer.h"
#include "battle/EnterMenuLayer.h"
#include "battle/GameBackGround.h"
#include "battle/RaidBossGaugeLayer.h"
#include "battle/SceneBattleClock.h"
#include "battle/SceneBattlePresentation.h"
#include "battle/TurnLoop.h"
#include "core/BattleType.h"
#include "core/DataSheet.h"
#include "core/DefenceTowerInfo.h"
#include "core/GameConstants.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonCreateData.h"
#include "core/TableLookup.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "framework/SceneId.h"
#include "framework/SceneRegistry.h"
#include "modes/ChatLayer.h"
#include "world/EventLayer.h"

namespace {

constexpr float kLayoutWidth = kDesignWidth;
constexpr float kLayoutHeight = kDesignHeight;
constexpr float kIntroDelay = 1.0f;
constexpr float kSlideSeconds = 0.3f;
constexpr int kBattleLayerZ = 1;
// Among the root layer's children the intro covers the battle but stays under the HUD.
constexpr int kIntroZ = 2;
constexpr int kHudZ = 3;
// Names the frame callback, so that stopBattle can unschedule what startBattleClock set.
const char* const kClockKey = "battleClock";

bool g_hasNextSeed = false;
bool g_seedsFollow = false;  // each battle takes the seed after the last one's
long g_nextSeed = 0;

// Without a set seed the battle takes the current time. After setNextBattleSeed(7) one battle gets
// 7 and the next is back on the time; after seedBattlesFrom(7) the battles get 7, 8, 9 and so on,
// because g_hasNextSeed stays true.
long takeBattleSeed() {
  if (!g_hasNextSeed) return static_cast<long>(std::time(nullptr));
  g_hasNextSeed = g_seedsFollow;
  return g_nextSeed++;
}

engine::Size window() { return engine::Director::getInstance()->getWinSize(); }

// The anchor at the lower left corner keeps the layer's origin in place when it is scaled, so
// layers of different scales still share one corner.
engine::Layer* anchoredLayer(engine::Node* parent, int zOrder, float scale) {
  engine::Layer* layer = engine::Layer::create();
  layer->setAnchorPoint({0.0f, 0.0f});
  layer->setScale(scale);
  parent->addChild(layer, zOrder);
  return layer;
}

// The scenery name of the battle's place.
std::string battleMapFile(const GameData& data) {
  const DataSheet& sheet = *DataSheet::getInstance();
  // Each kind of battle looks its place up in its own source. An area or floor that is not found
  // gives an empty name instead of failing.
  switch (data.battleType) {
    case eBattleType_SpecialDungeon: {
      auto area = data.specialDungeonInfo.areas.find(data.areaNo);
      return area == data.specialDungeonInfo.areas.end() ? std::string()
                                                         : area->second.battle_map_file;
    }
    case eBattleType_Raid:
      return data.raidBackgroundName;
    case eBattleType_Tower: {
      const auto* floor = findTableRow(sheet.m_towerDataMap, data.towerSelectNo);
      return floor ? floor->battle_map_file : std::string();
    }
    default: {
      const auto* area = findTableRow(sheet.m_areaDataMap, data.areaNo);
      return area ? area->battle_map_file : std::string();
    }
  }
}

}  // namespace

Scene_Game::Scene_Game() = default;

// Covers a scene destroyed without an onExit; after an onExit the battle's objects are already
// gone and the resets do nothing.
Scene_Game::~Scene_Game() { stopBattle(); }

Scene_Game* Scene_Game::scene() { return create(); }

Scene_Game* Scene_Game::create() {
  auto* scene = new Scene_Game();
  return engine::autoreleasedOrNull(scene, scene->init());
}

void Scene_Game::registerScenes() {
  SceneRegistry::registerScene(SceneId_Battle, [] { return Scene_Game::scene(); });
}

void Scene_Game::setNextBattleSeed(long seed) {
  g_hasNextSeed = true;
  g_seedsFollow = false;
  g_nextSeed = seed;
}

void Scene_Game::seedBattlesFrom(long seed) {
  g_hasNextSeed = true;
  g_seedsFollow = true;
  g_nextSeed = seed;
}

// g_nextSeed can keep its old value, since it is not read while g_hasNextSeed is false.
void Scene_Game::clearBattleSeeds() {
  g_hasNextSeed = false;
  g_seedsFollow = false;
}

bool Scene_Game::init() {
  if (!CommonScene::init()) return false;
  // The manager is shared between battles, so fighters of the last one are cleared before this
  // scene starts.
  ActorManager::getInstance()->Clear();
  setTouchEnabled(true);
  setKeypadEnabled(true);
  return true;
}

// --- set-up -------------------------------------------------------------------------------

void Scene_Game::buildLayers() {
  const engine::Size size = window();
  const float fieldScale = size.width / kLayoutWidth;
  // The scenery follows the height on windows narrower than 3:2: 1024x768 (1.33) scales by height,
  // 1280x720 (1.78) by width. The fighters' layers use the width in both cases, so the two scales
  // can differ.
  const float backgroundScale =
      size.width / size.height < 1.5f ? size.height / kLayoutHeight : size.width / kLayoutWidth;
  rootLayer_ = engine::Layer::create();
  addChild(rootLayer_);
  battleLayer_ = anchoredLayer(rootLayer_, kBattleLayerZ, 1.0f);
  // The depths from 1 to 5 sandwich the fighters between the back and front scenery, with their UI
  // and effects above both.
  backBackgroundLayer_ = anchoredLayer(battleLayer_, 1, backgroundScale);
  fighterLayers_.field = anchoredLayer(battleLayer_, 2, fieldScale);
  frontBackgroundLayer_ = anchoredLayer(battleLayer_, 3, backgroundScale);
  fighterLayers_.ui = anchoredLayer(battleLayer_, 4, fieldScale);
  fighterLayers_.effect = anchoredLayer(battleLayer_, 5, fieldScale);
  // The HUD hangs from the root, not from battleLayer_, so moving or scaling the battle layer
  // alone leaves it in place.
  hudLayer_ = engine::Layer::create();
  rootLayer_->addChild(hudLayer_, kHudZ);
}

void Scene_Game::onEnter() {
  CommonScene::onEnter();
  GameData* data = GameData::sharedDirector();
  // Has to come before the presentation is made, which copies the layer pointers from
  // fighterLayers_.
  buildLayers();

  BattleSetup setup;
  setup.battleType = data->battleType;
  setup.encounterKind = data->appearMonKind;
  setup.autoMode = data->battleAutoOn;
  setup.fastSpeed = GameUtil::getFastGameSpeed();
  setup.seed = takeBattleSeed();
  // The order is fixed by what each object needs: the context refers to the clock and the
  // presentation, so those two come first. The presentation gets the context afterwards through
  // attach, and the camera needs the context's cosmetic draws.
  clock_ = std::make_unique<SceneBattleClock>();
  presentation_ = std::make_unique<SceneBattlePresentation>(*this, fighterLayers_,
                                                            data->battleType == eBattleType_Raid);
  context_ = std::make_unique<BattleContext>(*clock_, *presentation_, setup);
  presentation_->attach(context_.get());
  camera_ = std::make_unique<BattleCamera>(
      BattleCamera::Layers{rootLayer_, battleLayer_, backBackgroundLayer_, frontBackgroundLayer_},
      context_->cosmetic());
  ActorManager::getInstance()->beginBattle(*context_);

  drawBackground();
  drawUI();
  // In a deck battle both sides are handed the same seeded rolls, friends first. Swapping these
  // two calls would give each side other numbers and change the battle for a given seed.
  createFriend();
  createEnemy();
  // The boss can only be found once createEnemy has filled the enemy side.
  if (raidGauge_) raidGauge_->setBoss(ActorManager::getInstance()->findLeader(eActorCamp_Enemy));

  intro_ = EnterBattleLayer::create([this] { ready(); });
  rootLayer_->addChild(intro_, kIntroZ);
  // The intro waits a second before it plays; its callback then calls ready, which starts the
  // battle.
  intro_->runAction(engine::Sequence::create(engine::DelayTime::create(kIntroDelay),
                                             engine::CallFunc::create([this] { intro_->play(); })));

  // A dungeon with no record counts as a first clear; one with a record does so only while it is
  // not marked as cleared.
  firstClear_ = true;
  auto record = data->userDungeonInfo.dungeons.find(data->dungeonNo);
  if (record != data->userDungeonInfo.dungeons.end()) firstClear_ = !record->second.clear_yn;
}

void Scene_Game::onExit() {
  // The gauge may outlive the fighters in the raid result window.
  if (raidGauge_) raidGauge_->releaseBoss();
  raidGauge_ = nullptr;
  orderStrip_ = nullptr;
  skillPopup_ = nullptr;
  leaderPopup_ = nullptr;
  stopBattle();
  // The battle's speed is the engine scheduler's own scale, so without this the next scene would
  // run at the speed the battle was left at.
  engine::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
  for (int side = 0; side < kSideCount; ++side) {
    icons_[side].clear();
    timers_[side].clear();
  }
  background_ = nullptr;
  // The result window first: it takes its currency bars from this scene as it goes.
  if (resultLayer_) resultLayer_->removeFromParent();
  resultLayer_ = nullptr;
  removeAllChildren();
  CommonScene::onExit();
}

// Takes the battle down from the users to the used. The frame callback goes first because it reads
// clock_, then the camera and the turn loop, which use the context, then the context, and last the
// presentation and the clock it refers to. It may be called again, as a reset of an empty pointer
// does nothing.
void Scene_Game::stopBattle() {
  unschedule(kClockKey);
  camera_.reset();
  loop_.reset();
  context_.reset();
  presentation_.reset();
  clock_.reset();
}

void Scene_Game::drawBackground() {
  background_ =
      GameBackGround::create(GameBackGround::themeOf(battleMapFile(*GameData::sharedDirector())),
                             backBackgroundLayer_, frontBackgroundLayer_);
}

void Scene_Game::createFriend() {
  GameData* data = GameData::sharedDirector();
  if (data->battleType == eBattleType_DeckBattle) {
    BattleRandom& rolls = context_->rolls();
    ActorManager::getInstance()->createSide(
        eActorCamp_Friend, DeckBattleSides::friendBlocks(*data, [&rolls] { return rolls.next(); }));
    return;
  }
  std::vector<MonCreateData> blocks(ActorManager::kSideSize);
  for (int slot = 0; slot < ActorManager::kSideSize; ++slot) {
    // A slot that create refuses is set back to a blank block, so nothing from the failed attempt
    // reaches createSide and the later slots keep their places.
    if (!blocks[slot].create(slot)) blocks[slot] = MonCreateData();
  }
  ActorManager::getInstance()->createSide(eActorCamp_Friend, blocks);
}

void Scene_Game::createEnemy() {
  GameData* data = GameData::sharedDirector();
  if (data->battleType == eBattleType_DeckBattle) {
    BattleRandom& rolls = context_->rolls();
    ActorManager::getInstance()->createSide(
        eActorCamp_Enemy, DeckBattleSides::enemyBlocks(*data, [&rolls] { return rolls.next(); }));
    return;
  }
  // Matches no slot, so in other battle types, or when no valid monster is found, nobody is marked
  // as the carrier.
  int carrier = -1;
  if (data->battleType == eBattleType_Dungeon || data->battleType == eBattleType_SpecialDungeon) {
    const DungeonMonsterData* group = data->getDungeonMonsterWithIndex(data->appearMonIndex);
    std::vector<int> valid;
    // The test of group inside the condition makes a missing group leave the list empty. Places
    // whose id has no monster row cannot carry the drops either.
    for (int slot = 0; group && slot < DungeonMonsterData::kPlaceCount; ++slot) {
      if (findMonsterRow(group->monId[slot])) valid.push_back(slot);
    }
    // Who carries the drops only shows: a cosmetic draw, so it never shifts a roll.
    if (valid.size() == 1) carrier = valid.front();
    // The draw picks from the valid slots, not from all places: with slots 0, 2 and 3 valid, a
    // draw of 7 gives 7 % 3 = 1 and so slot 2. A single candidate is taken without a draw.
    if (valid.size() > 1)
      carrier = valid[context_->cosmetic().next() % static_cast<long>(valid.size())];
  }
  std::vector<MonCreateData> blocks(ActorManager::kSideSize);
  for (int slot = 0; slot < ActorManager::kSideSize; ++slot) {
    if (!blocks[slot].createEnemy(slot, slot == carrier)) blocks[slot] = MonCreateData();
  }
  ActorManager::getInstance()->createSide(eActorCamp_Enemy, blocks);
  if (data->battleType == eBattleType_Tower) {
    const TowerStatInfo& floor = data->towerStatInfo;
    // Only entries 1, 2 and 4 are filled from the floor; the others stay as DefenceTowerInfo sets
    // them.
    DefenceTowerInfo tower;
    tower.values[1] = floor.tower_dmg;
    tower.values[2] = floor.tower_spd;
    tower.values[4] = floor.tower_skill;
    ActorManager::getInstance()->createDefenceTower(tower);
  }
}

// --- the battle runs ----------------------------------------------------------------------

void Scene_Game::ready() {
  const engine::Size size = window();
  settingsBox_->runAction(engine::MoveTo::create(
      kSlideSeconds, {size.width - settingsBox_->getContentSize().width, 0.0f}));
  leaderSkillLayer_->runAction(engine::MoveTo::create(kSlideSeconds, engine::Vec2()));
  // The speed is set before the clock starts, so the battle does not begin at another speed.
  context_->setSpeedUp(GameData::sharedDirector()->speedUp);
  startBattleClock();
  // The loop is stored before its ready runs, so code reached from that call already finds loop_
  // set.
  loop_ = std::make_unique<TurnLoop>(*context_, [this](int outcome) { gameOver(outcome); });
  loop_->ready();
  // The intro goes last, since ready may be running from the intro's own callback. Clearing the
  // pointer keeps skipIntro and setTouchEnabled from using a removed layer.
  if (intro_) {
    intro_->removeFromParent();
    intro_ = nullptr;
  }
}

void Scene_Game::skipIntro() {
  // Drops the delayed play if it has not run yet, so the intro does not start after the battle
  // has.
  if (intro_) intro_->stopAllActions();
  ready();
}

void Scene_Game::startBattleClock() {
  // The battle's game time starts here, as the headless runner's starts at its ready.
  schedule([this](float dt) { clock_->advance(dt); }, kClockKey);
}

void Scene_Game::setTickOn() { context_->setTickOn(); }

// Needs a running battle: the context exists from onEnter until stopBattle.
void Scene_Game::gameSpeedChange(float factor) { context_->gameSpeedChange(factor); }

// --- camera effects -----------------------------------------------------------------------

void Scene_Game::shake(float seconds, float strength) { camera_->shake(seconds, strength); }

void Scene_Game::skillSFX(const Actor* actor) {
  zoomTarget_ = actor;
  // Null clears the zoom target; the camera gets a null function in place of one that finds a
  // fighter.
  if (!actor) {
    camera_->skillSFX(nullptr);
    return;
  }
  SceneBattlePresentation* presentation = presentation_.get();
  // The camera gets a function, not a point, so it can ask again as the fighter moves. It aims at
  // half the skeleton's height: a fighter at (200, 100) that is 120 tall gives (200, 160). The
  // function holds bare pointers, which is why stopBattle drops the camera before the
  // presentation.
  camera_->skillSFX([actor, presentation] {
    return actor->getPosition() +
           engine::Vec2(0.0f, presentation->skeletonSize(*actor).height * 0.5f);
  });
}

void Scene_Game::backGroundBlackEffect(float fadeOut, float hold, float fadeIn) {
  camera_->backGroundBlackEffect(fadeOut, hold, fadeIn);
}

void Scene_Game::playFocusLine(int roll) { camera_->playFocusLine(roll); }

// --- touch, back key, background -----------------------------------------------------------

void Scene_Game::setTouchEnabled(bool enabled) {
  CommonScene::setTouchEnabled(enabled);
  // A braced list in a for loop needs one element type, hence the casts of the menu and the intro
  // to Layer.
  for (engine::Layer* layer :
       {rootLayer_, hudLayer_, battleLayer_, fighterLayers_.ui, fighterLayers_.effect,
        backBackgroundLayer_, frontBackgroundLayer_, static_cast<engine::Layer*>(menu_),
        static_cast<engine::Layer*>(intro_)}) {
    // The check is needed because init calls this before onEnter has built the layers, and because
    // the intro is null once the battle runs.
    if (layer) layer->setTouchEnabled(enabled);
  }
}

bool Scene_Game::keyBackClicked() {
  // False tells the caller that the key was not used here; with no pause menu there is nothing to
  // open or close.
  if (!pauseMenu_) return false;
  // An ended battle cannot be paused (nor given up a second time).
  if (GameUtil::keyBackClickedEnable(this) && !resultLayer_ && !ended_) {
    // While the battle runs, the key opens a closed menu and closes an open one.
    pauseMenu_->setActive(!pauseMenu_->isOpen());
    return true;
  }
  // Reached when the key may not toggle the menu. A menu that is already open can still be closed,
  // but a closed one is not opened.
  if (pauseMenu_->isOpen()) {
    pauseMenu_->setActive(false);
    return true;
  }
  return false;
}

void Scene_Game::applicationDidEnterBackground() {
  CommonScene::applicationDidEnterBackground();
  if (ChatLayer::pSingleton) ChatLayer::pSingleton->removeFromParent();
  // No pause is forced while the event layer lies on this scene, once the battle has ended or
  // shows its result, or when there is no menu.
  if (EventLayer::sharedDirector()->getParent() == this || resultLayer_ || ended_ || !pauseMenu_)
    return;
  // Opens the menu but does not toggle it, so a battle already paused stays paused when the app
  // goes to the background.
  if (!pauseMenu_->isOpen()) pauseMenu_->setActive(true);
}
