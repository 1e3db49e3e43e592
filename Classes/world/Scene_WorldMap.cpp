/*
 * Draws eight islands on one scaled picture and turns a tap into a zoom onto an island view, a
 * move to the hub scene or the special-area list. onEnter asks for the dungeon list and builds the
 * nodes, and the previous scene then decides whether the map opens zoomed in, at normal scale or
 * already on an island. The islandNo in GameData tells the methods which view is meant, so it is
 * set before showIsland runs. setWorldmapState decides who takes touches in each phase, and
 * network replies are routed by that same state.
 */
#include "world/Scene_WorldMap.h"

#include <string>

#include "core/BattleType.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"
#include "framework/SceneRegistry.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "world/EventLayer.h"
#include "world/Layer_Island.h"
#include "world/ProgressMark.h"
#include "world/QuestMoveTarget.h"
#include "world/SpecialAreaSelectLayer.h"

namespace {

// The islands in the map picture's coordinates.
struct IslandPlace {
  // The places are in units of the unscaled picture. Overlays are its children and use them
  // directly; name tags and taps are in window units and go through getIslandNamePosition and
  // getIslandRect.
  engine::Rect hit;
  engine::Vec2 name;
  engine::Vec2 overlay;  // unused for island 0, which is always open
  engine::Vec2 centre;
  engine::Vec2 zoom;
};

const IslandPlace kIslands[Scene_WorldMap::kIslandCount] = {
    {{153, 85, 128, 75}, {130, 60}, {0, 0}, {187, 120}, {3.3f, 3.3f}},
    {{329, 41, 130, 116}, {310, 50}, {282, 56}, {379, 106}, {2.8f, 3.0f}},
    {{196, 164, 291, 114}, {270, 160}, {190, 168}, {311, 224}, {2.4f, 2.4f}},
    {{30, 152, 160, 92}, {45, 150}, {14, 146}, {100, 198}, {3.2f, 3.0f}},
    {{58, 259, 238, 86}, {115, 250}, {27, 261}, {168, 349}, {2.6f, 3.8f}},
    {{299, 261, 284, 90}, {410, 260}, {310, 251}, {451, 326}, {3.0f, 3.8f}},
    {{460, 90, 140, 83}, {480, 60}, {415, 80}, {530, 130}, {3.5f, 3.4f}},
    {{490, 180, 130, 70}, {500, 170}, {490, 170}, {518, 216}, {3.0f, 3.0f}},
};

struct CloudPlace {
  const char* number;
  engine::Vec2 position;
};

const CloudPlace kClouds[] = {
    {"01", {250, 380}}, {"02", {500, 340}}, {"01", {50, 270}},
    {"03", {284, 190}}, {"01", {560, 100}}, {"02", {220, 60}},
};

constexpr float kWideScreenRatio = 1.5f;
constexpr float kHubZoom = 3.3f;
constexpr float kZoomHoldSeconds = 0.5f;
constexpr float kZoomSeconds = 1.0f;
constexpr float kTagFadeSeconds = 0.1f;
constexpr float kTagFadeDelay = 1.5f;
constexpr float kCloudFadeSeconds = 1.0f;
constexpr float kCloudTickSeconds = 0.05f;
constexpr float kCloudStep = 0.2f;
constexpr float kMoveEffectDelay = 0.1f;
constexpr float kIslandSelectSeconds = 1.0f;
constexpr float kHubLeaveFadeRate = 2.0f;
constexpr float kMarkScale = 0.5f;
constexpr float kMarkX = 12.0f;
constexpr float kMarkHeightShare = 0.7f;
constexpr float kLockRise = 50.0f;
constexpr float kMoveEffectScale = 0.5f;
constexpr int kMoveEffectZOrder = 1;
constexpr int kNameTagZOrder = 1;
constexpr int kTopBarLayout = 0;
constexpr int kTextIslandLocked = 146;
// schedule and unschedule must use the same key, or the tick would outlive onExit.
const char* const kCloudTickKey = "cloudMoveTick";

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

engine::Vec2 windowCentre() {
  const engine::Size size = winSize();
  return {size.width / 2.0f, size.height / 2.0f};
}

bool resultOk() { return NetworkManager::sharedDirector()->lastNetworkResult == 0; }

bool isBackFromFight(int scene) { return scene == SceneId_Dungeon || scene == SceneId_Battle; }

// The map picture's way back to the window centre at its normal scale.
engine::FiniteTimeAction* zoomBack(float seconds, float normalScale) {
  // Move and scale run inside one spawn under one easing, so the picture reaches its place and its
  // size at the same moment.
  return engine::EaseExponentialOut::create(
      engine::Spawn::create(engine::MoveTo::create(seconds, windowCentre()),
                            engine::ScaleTo::create(seconds, normalScale)));
}

}  // namespace

// Out of line: the island views are complete only here.
Scene_WorldMap::Scene_WorldMap() = default;
Scene_WorldMap::~Scene_WorldMap() = default;

Scene_WorldMap* Scene_WorldMap::create() {
  auto* scene = new Scene_WorldMap();
  return engine::autoreleasedOrNull(scene, scene->init());
}

CommonScene* Scene_WorldMap::scene() { return create(); }

void Scene_WorldMap::registerScene() {
  SceneRegistry::registerScene(SceneId_WorldMap, [] { return Scene_WorldMap::scene(); });
}

void Scene_WorldMap::onEnter() {
  CommonScene::onEnter();
  // drawWorldMap appends to both lists, and getMark takes an island number as the index into
  // m_marks. Entries left from an earlier entry would shift those numbers.
  m_marks.clear();
  m_clouds.clear();
  engine::SkeletonAnimation* effect = engine::SkeletonAnimation::createWithFile(
      "islandmove.json", "islandmove.atlas", kMoveEffectScale);
  effect->setPosition(windowCentre());
  addChild(effect, kMoveEffectZOrder);
  m_moveEffect = effect;
  // Set before the request, because callback_network reads the first list reply as news about open
  // islands and a later one as a wish to see the special-area list.
  m_firstLoad = true;
  send_network(Request_SpDungeonList, 0, Json::Value(Json::objectValue));
  drawWorldMap();
  MenuTopUi::sharedDirector()->addTo(this, MenuTopUi::kZOrder, kTopBarLayout);
}

void Scene_WorldMap::onExit() {
  // The tick works on m_clouds, so it stops before the list is emptied. The hold on the top bar is
  // given back here too, as the scene can be left in the middle of a transition.
  unschedule(kCloudTickKey);
  m_topBarHold.release();
  CommonScene::onExit();
  m_marks.clear();
  m_clouds.clear();
}

void Scene_WorldMap::createIsLandLayer() {
  // Island 7 has no view: it opens the special-area list.
  for (int island = 0; island < kSpecialIsland; ++island) {
    Layer_Island* view = Layer_Island::create(island);
    if (!view) continue;
    addChild(view, kZOrder);
    view->setVisible(false);
    m_islands[island] = view;
  }
}

bool Scene_WorldMap::isIslandLocked() const {
  // The required level itself is enough: with a threshold of 10, level 9 is locked and level 10 is
  // open.
  return m_pGameData->userInfo.getLevel() < m_pDataSheet->m_unlockIslandCrackRank;
}

// Builds the island views, the map picture and what lies on it, then chooses the opening from the
// previous scene. Touch is off at first and comes back through setWorldmapState when the opening
// ends in State_Idle or State_InIsland.
void Scene_WorldMap::drawWorldMap() {
  createIsLandLayer();
  setCurrentLayer(nullptr);
  setTouchEnabled(false);

  engine::Layer* mapLayer = engine::Layer::create();
  addChild(mapLayer, kZOrder);
  m_mapLayer = mapLayer;
  engine::Sprite* map = engine::Sprite::create("world_map.png");
  map->setPosition(windowCentre());
  mapLayer->addChild(map);
  m_mapPicture = map;

  const engine::Size win = winSize();
  const engine::Size picture = map->getContentSize();
  if (picture.width > 0 && picture.height > 0) {
    // Narrow windows fit the picture's height, wide ones its width, and the other axis is centred.
    // For a picture of 600 by 400, a window of 800 by 600 gives scale 1.5 and origin (-50, 0), and
    // one of 1200 by 600 gives scale 2 and origin (0, -100).
    if (win.width / win.height < kWideScreenRatio) {
      m_normalScale = win.height / picture.height;
      m_origin = {(win.width - picture.width * m_normalScale) / 2.0f, 0.0f};
    } else {
      m_normalScale = win.width / picture.width;
      m_origin = {0.0f, (win.height - picture.height * m_normalScale) / 2.0f};
    }
  }
  map->setScale(m_normalScale);

  for (int island = 0; island < kIslandCount; ++island) {
    if (island > 0) {
      const std::string name = "worldmap_disable_0" + std::to_string(island) + ".png";
      // Overlays start hidden; the first dungeon list reply shows those of the islands that are
      // not open yet. Slot 0 stays empty, so loops over m_overlays must test for null or start at
      // 1.
      engine::Sprite* overlay = engine::Sprite::create(name);
      overlay->setAnchorPoint({0.0f, 0.0f});
      overlay->setPosition(kIslands[island].overlay);
      overlay->setVisible(false);
      map->addChild(overlay, 0);
      m_overlays[island] = overlay;
    }
    const std::string tagName = "worldtag_" + std::to_string(island) + ".png";
    engine::Sprite* tag =
        engine::Sprite::create(GameUtil::getFileName2MultiLanguage(tagName.c_str()));
    tag->setAnchorPoint({0.0f, 0.0f});
    tag->setPosition(getIslandNamePosition(island));
    // Tags start invisible and are brought in by fadeNameTags. They belong to the layer, not the
    // picture, so they do not zoom with it and have to be faded out before a zoom.
    tag->setOpacity(0);
    mapLayer->addChild(tag, kNameTagZOrder);
    m_nameTags[island] = tag;

    engine::SkeletonAnimation* mark = ProgressMark::create(kMarkScale);
    mark->setPosition(kMarkX, tag->getContentSize().height * kMarkHeightShare);
    mark->setOpacity(0);
    mark->setVisible(false);
    tag->addChild(mark);
    m_marks.push_back(mark);
  }
  if (isIslandLocked()) {
    engine::Sprite* lock = engine::Sprite::create("lock.png");
    engine::Sprite* tag = m_nameTags[kSpecialIsland].get();
    lock->setPosition(kIslands[kSpecialIsland].name +
                      engine::Vec2(tag->getContentSize().width / 2.0f, kLockRise));
    map->addChild(lock, 0, kLockTag);
    m_lockPicture = lock;
    tag->setVisible(false);
  }

  for (const CloudPlace& place : kClouds) {
    engine::Sprite* cloud =
        engine::Sprite::create(std::string("worldmap_cloud_") + place.number + ".png");
    cloud->setPosition(place.position);
    cloud->setOpacity(0);
    map->addChild(cloud);
    cloud->runAction(engine::FadeTo::create(kCloudFadeSeconds, 255));
    m_clouds.push_back(cloud);
  }
  schedule([this](float dt) { cloudMoveTick(dt); }, kCloudTickSeconds, kCloudTickKey);

  const int previous = m_pGameData->previousSceneId;
  // The previous scene alone does not tell which kind of fight it was, so battleType decides: a
  // normal dungeon returns straight to its island view, with no fade, and a special one returns to
  // the map and zooms out from the special island.
  const bool backFromIsland = (isBackFromFight(previous) || previous == SceneId_TutorialBattle) &&
                              m_pGameData->battleType == eBattleType_Dungeon;
  if (backFromIsland) {
    showIsland(0.0f);
  } else {
    isLandMoveSfx(true);
  }
  const bool backFromSpecial =
      isBackFromFight(previous) && m_pGameData->battleType == eBattleType_SpecialDungeon;
  if (previous == SceneId_Hub || previous == SceneId_TutorialHub || backFromSpecial) {
    m_pGameData->islandNo = kHubIsland;
    playOpeningZoom();
  }
}

void Scene_WorldMap::playOpeningZoom() {
  engine::Sprite* map = m_mapPicture.get();
  // Zero means that no quest leads anywhere. Otherwise the map zooms out from the hub and then
  // selects the quest's island as if it had been tapped, so neither State_Idle nor the name tags
  // come in between.
  if (const int questIsland = QuestMoveTarget::island()) {
    map->setPosition(map->getPosition() + getIslandCenter(kHubIsland, kHubZoom));
    map->setScale(kHubZoom);
    map->runAction(engine::Sequence::create(
        engine::DelayTime::create(kZoomHoldSeconds), zoomBack(kZoomSeconds, m_normalScale),
        engine::CallFunc::create([this, questIsland] { islandSelect(questIsland); })));
    return;
  }
  const bool backFromSpecial = isBackFromFight(m_pGameData->previousSceneId) &&
                               m_pGameData->battleType == eBattleType_SpecialDungeon;
  const int start = backFromSpecial ? kSpecialIsland : kHubIsland;
  const engine::Vec2 zoom = kIslands[start].zoom;
  m_topBarHold.hold();
  map->setPosition(map->getPosition() + getIslandCenter(start, zoom.x));
  map->setScale(zoom.x, zoom.y);
  map->runAction(engine::Sequence::create(
      engine::DelayTime::create(kZoomHoldSeconds), zoomBack(kZoomSeconds, m_normalScale),
      engine::CallFunc::create([this] { setWorldmapState(State_Idle); })));
  map->runAction(engine::FadeTo::create(kZoomSeconds, 255));
  // The delay of 1.5 seconds is the hold of 0.5 plus the zoom of 1.0, so the tags appear when the
  // picture has reached its normal scale.
  fadeNameTags(kTagFadeDelay, 255);
}

void Scene_WorldMap::fadeNameTags(float delay, int opacity) {
  const auto level = static_cast<engine::GLubyte>(opacity);
  for (const auto& tag : m_nameTags) {
    if (!tag) continue;
    tag->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                            engine::FadeTo::create(kTagFadeSeconds, level)));
    // The mark hanging on a tag gets a fade of its own with the same timing, so that it comes and
    // goes together with the tag.
    for (engine::Node* child : tag->getChildren()) {
      child->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                engine::FadeTo::create(kTagFadeSeconds, level)));
    }
  }
}

void Scene_WorldMap::cloudMoveTick(float /*dt*/) {
  if (!m_mapPicture) return;
  const float mapWidth = m_mapPicture->getContentSize().width * m_mapPicture->getScaleX();
  for (size_t k = 0; k < m_clouds.size(); ++k) {
    engine::Sprite* cloud = m_clouds[k].get();
    const float width = cloud->getContentSize().width;
    // The place in the list sets the speed: the first cloud moves 0.2 per tick and the sixth 1.2,
    // so the clouds drift apart.
    float x = cloud->getPositionX() - static_cast<float>(k + 1) * kCloudStep;
    // A cloud is placed by its centre, so one 100 wide is out of view when x falls below -50. It
    // then comes back on the right, at the scaled map width plus 200.
    if (x < 0 && -x > width / 2.0f) x = mapWidth + 2.0f * width;
    cloud->setPositionX(x);
  }
}

engine::Rect Scene_WorldMap::getIslandRect(int island) const {
  if (island < 0 || island >= kIslandCount) return {};
  // Holds while the picture rests at its normal scale, which is the case when taps are taken. With
  // scale 1.5 and origin (-50, 0), island 0 at (153, 85) starts at (179.5, 127.5) in the window.
  const engine::Rect& hit = kIslands[island].hit;
  return {m_normalScale * hit.origin.x + m_origin.x, m_normalScale * hit.origin.y + m_origin.y,
          m_normalScale * hit.size.width, m_normalScale * hit.size.height};
}

engine::Vec2 Scene_WorldMap::getIslandNamePosition(int island) const {
  if (island < 0 || island >= kIslandCount) return m_origin;
  return kIslands[island].name * m_normalScale + m_origin;
}

engine::Vec2 Scene_WorldMap::getIslandCenter(int island, float scale) const {
  if (island < 0 || island >= kIslandCount || !m_mapPicture) return {};
  const engine::Size map = m_mapPicture->getContentSize();
  const engine::Vec2& centre = kIslands[island].centre;
  // The result is an offset, not a point: added to the centred picture's position, it brings the
  // island to the middle of the window. For a picture of 600 by 400, island 0 at (187, 120) and
  // scale 3.3 give (113 * 3.3, 80 * 3.3) = (372.9, 264).
  return {(map.width / 2.0f - centre.x) * scale, (map.height / 2.0f - centre.y) * scale};
}

void Scene_WorldMap::onTouchEnded(engine::Touch* touch) {
  if (m_state != State_Idle || !touch) return;
  for (int island = 0; island < kIslandCount; ++island) {
    // Some hit areas overlap, and the lower number wins. The picture point (470, 170) lies in the
    // areas of islands 2 and 6 and selects 2, so the order of kIslands matters.
    if (getIslandRect(island).containsPoint(touch->getLocation())) {
      islandSelect(island);
      return;
    }
  }
}

void Scene_WorldMap::islandSelect(int island) {
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  if (island == kHubIsland) {
    gotoBasecamp();
  } else if (island < kSpecialIsland && island > 0) {
    // Set first, because showIsland and the state change it starts look up the view by this
    // number.
    m_pGameData->islandNo = island;
    showIsland(kIslandSelectSeconds);
    const engine::Vec2 zoom = kIslands[island].zoom;
    m_mapPicture->runAction(engine::EaseExponentialOut::create(engine::Spawn::create(
        engine::MoveBy::create(kIslandSelectSeconds, getIslandCenter(island, zoom.x)),
        engine::ScaleTo::create(kIslandSelectSeconds, zoom.x, zoom.y))));
  } else if (island == kSpecialIsland) {
    if (isIslandLocked()) {
      const std::string level = std::to_string(m_pDataSheet->m_unlockIslandCrackRank);
      PopupManager::sharedDirector()->pushPopup(
          this, PopupType_Message,
          TextManager::sharedDirector()->getText(TextKind_UI, kTextIslandLocked, level.c_str()));
      return;
    }
    m_pGameData->islandNo = kSpecialIsland;
    // The panel is not opened here. The map stays in its state, and the reply in callback_network
    // opens the list once m_firstLoad is off.
    send_network(Request_SpDungeonList, 0, Json::Value(Json::objectValue));
  }
}

void Scene_WorldMap::showIsland(float seconds) {
  if (m_pGameData->islandNo != kHubIsland) {
    setWorldmapState(State_Busy);
    if (Layer_Island* view = getCurrentIslandLayer()) {
      view->setVisible(true);
      view->startFadeIn(seconds);
    }
    // With seconds at 1 the effect plays at 0.1, rest is 0.9, and State_InIsland comes at 1.0
    // together with the end of the fade. With 0, as on the return from a dungeon, rest is 0 and
    // the state comes at 0.1.
    const float rest = seconds > kMoveEffectDelay ? seconds - kMoveEffectDelay : 0.0f;
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kMoveEffectDelay),
        engine::CallFunc::create([this] { isLandMoveSfx(true); }), engine::DelayTime::create(rest),
        engine::CallFunc::create([this] { setWorldmapState(State_InIsland); })));
  }
  m_mapPicture->runAction(engine::FadeTo::create(seconds, 0));
  runActionDisableMap(seconds, 0);
  for (const auto& tag : m_nameTags) {
    if (tag) tag->runAction(engine::FadeTo::create(kTagFadeSeconds, 0));
  }
  for (const auto& mark : m_marks) mark->runAction(engine::FadeTo::create(kTagFadeSeconds, 0));
  for (const auto& cloud : m_clouds) cloud->runAction(engine::FadeTo::create(kTagFadeSeconds, 0));
  if (m_lockPicture) m_lockPicture->runAction(engine::FadeTo::create(kTagFadeSeconds, 0));
}

void Scene_WorldMap::fadeIn(float seconds) {
  m_mapPicture->runAction(engine::FadeTo::create(seconds, 255));
  runActionDisableMap(seconds, 255);
  fadeNameTags(seconds, 255);
  setWorldmapState(State_Busy);
  m_mapPicture->runAction(
      engine::Sequence::create(zoomBack(seconds, m_normalScale), engine::CallFunc::create([this] {
                                 // The view is hidden once the map has fully covered it, and
                                 // closeIsland finds it by islandNo, so that number must not
                                 // change while the map fades in.
                                 closeIsland();
                                 setWorldmapState(State_Idle);
                               })));
  for (const auto& cloud : m_clouds)
    cloud->runAction(engine::FadeTo::create(kCloudFadeSeconds, 255));
  if (m_lockPicture) m_lockPicture->runAction(engine::FadeTo::create(kCloudFadeSeconds, 255));
}

void Scene_WorldMap::gotoBasecamp() {
  setWorldmapState(State_Busy);
  // With the hub as the current island, showIsland fades the map but brings up no view and starts
  // no timer for State_InIsland, so the scene stays busy until the hub replaces it.
  m_pGameData->islandNo = kHubIsland;
  showIsland(kIslandSelectSeconds);
  MenuTopUi::sharedDirector()->removeUI();
  m_mapPicture->runAction(engine::Sequence::create(
      engine::Spawn::create(
          engine::EaseExponentialOut::create(engine::Spawn::create(
              engine::MoveBy::create(kZoomSeconds, getIslandCenter(kHubIsland, kHubZoom)),
              engine::ScaleTo::create(kZoomSeconds, kHubZoom))),
          engine::EaseIn::create(engine::FadeTo::create(kZoomSeconds, 0), kHubLeaveFadeRate)),
      engine::CallFunc::create([this] {
        m_topBarHold.release();
        engine::RefPtr<engine::Node> hub = engine::Node::create();
        hub->setTag(SceneId_Hub);
        replaceScene2(hub.get());
      })));
}

void Scene_WorldMap::setWorldmapState(int state) {
  m_state = state;
  switch (state) {
    case State_Busy:
      setTouchEnabled(false);
      m_topBarHold.hold();
      break;
    case State_Idle:
      setTouchEnabled(true);
      m_topBarHold.release();
      break;
    case State_InIsland:
      // This turns off the scene and all the island views, so the current view has to be switched
      // on after it. While a quest is leading the player, that view stays off as well.
      setTouchEnabled(false);
      if (Layer_Island* view = getCurrentIslandLayer()) {
        if (m_pGameData->questMoveTarget == 0) view->setTouchEnabled(true);
      }
      m_topBarHold.release();
      break;
    default:
      break;
  }
  // Comes last so that a playing event overrides whatever the state has just allowed.
  if (EventLayer::sharedDirector()->isEventPlaying()) setTouchEnabled(false);
}

void Scene_WorldMap::setTouchEnabled(bool enabled) {
  // A nonzero result leaves the touch switches as they are, whether the call wanted them on or
  // off.
  if (version_check(false) != 0) return;
  CommonScene::setTouchEnabled(enabled);
  for (const auto& view : m_islands) {
    if (view) view->setTouchEnabled(enabled);
  }
}

void Scene_WorldMap::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

Layer_Island* Scene_WorldMap::getIslandLayer(int island) const {
  return island >= 0 && island < kIslandCount ? m_islands[island].get() : nullptr;
}

Layer_Island* Scene_WorldMap::getCurrentIslandLayer() const {
  const int island = m_pGameData ? m_pGameData->islandNo : -1;
  if (island < 0 || island >= kIslandCount) {
    engine::logDebug("getCurrentIslandLayer() is NULL");
    return nullptr;
  }
  return m_islands[island].get();
}

void Scene_WorldMap::closeIsland() {
  if (Layer_Island* view = getCurrentIslandLayer()) view->setVisible(false);
}

void Scene_WorldMap::runActionDisableMap(float seconds, int opacity) {
  for (const auto& overlay : m_overlays) {
    if (overlay) {
      overlay->runAction(engine::FadeTo::create(seconds, static_cast<engine::GLubyte>(opacity)));
    }
  }
}

void Scene_WorldMap::isLandMoveSfx(bool forward) {
  if (m_moveEffect) m_moveEffect->setAnimation(0, forward ? "play" : "reverse", false);
}

engine::Sprite* Scene_WorldMap::getOverlay(int island) const {
  return island >= 0 && island < kIslandCount ? m_overlays[island].get() : nullptr;
}

engine::Sprite* Scene_WorldMap::getNameTag(int island) const {
  return island >= 0 && island < kIslandCount ? m_nameTags[island].get() : nullptr;
}

engine::SkeletonAnimation* Scene_WorldMap::getMark(int island) const {
  return island >= 0 && static_cast<size_t>(island) < m_marks.size() ? m_marks[island].get()
                                                                     : nullptr;
}

void Scene_WorldMap::refreshMarks() {
  for (size_t island = 0; island < m_marks.size(); ++island) {
    const int number = static_cast<int>(island);
    // An island that has both a quest and news shows the quest mark; one with neither gets None,
    // which replaces an earlier mark.
    ProgressMark::Kind kind = ProgressMark::None;
    if (GameUtil::checkQuestIsland(number)) {
      kind = ProgressMark::Quest;
    } else if (GameUtil::checkNewIsland(number)) {
      kind = ProgressMark::New;
    }
    ProgressMark::show(m_marks[island].get(), kind);
  }
}

bool Scene_WorldMap::keyBackClicked() {
  if (!GameUtil::keyBackClickedEnable(this) || m_pGameData->questMoveTarget > 0 ||
      m_state != State_Idle) {
    return false;
  }
  // The keypad goes off as well, so a second press of the back key cannot start the move to the
  // hub twice.
  setKeypadEnabled(false);
  setTouchEnabled(false);
  gotoBasecamp();
  return true;
}

void Scene_WorldMap::callback_PopupButton(int kind, int tag) {
  CommonScene::callback_PopupButton(kind, tag);
  if (kind != PopupType_DataOutdated) return;
  GameUtil::gameLoadingDataClear();
  replaceScene(SceneId_Title);
}

void Scene_WorldMap::reportGemUse() {
  if (resultOk()) GameUtil::trackUseGem(m_pGameData->lastGemSpendKind);
}

void Scene_WorldMap::replyOfEntry() {
  // A refusal changes nothing here: the friend choice got its touch back above.
  if (!resultOk()) return;
  m_pGameData->setJoinFriendMonster();
  replaceScene(SceneId_Dungeon);
}

void Scene_WorldMap::callback_network(int requestId, int subId) {
  if (CommonLayer* current = getCurrentLayer()) {
    current->callback_network(requestId, subId);
  } else {
    CommonScene::callback_network(requestId, subId);
  }
  // The handlers above may have turned touch on again, which would let a tap in during a
  // transition.
  if (m_state == State_Busy) setTouchEnabled(false);

  // Inside an island the view gets the reply and the switch below is not reached. The marks are
  // refreshed before the view sees a new list, and the version check comes after it.
  if (m_state == State_InIsland) {
    if (requestId == Request_SpDungeonList) {
      refreshMarks();
      m_firstLoad = false;
    } else if (requestId == Request_BuyItem) {
      reportGemUse();
    }
    if (Layer_Island* view = getCurrentIslandLayer()) {
      view->callback_network(requestId, subId);
    } else {
      engine::logDebug("Scene_WorldMap::callback_network getCurrentIslandLayer() is NULL");
    }
    if (requestId == Request_SpDungeonList) version_check(true);
    return;
  }

  switch (requestId) {
    case Request_SpDungeonList:
      // The first reply opens no panel: it shows the overlays of closed islands and sets the
      // marks. The loop starts at 1 because slot 0 of m_overlays is null and would be
      // dereferenced.
      if (m_firstLoad) {
        m_firstLoad = false;
        for (int island = 1; island < kIslandCount; ++island) {
          if (!GameUtil::checkOpenIsland(island)) m_overlays[island]->setVisible(true);
        }
        refreshMarks();
      } else if (SpecialAreaSelectLayer* list = SpecialAreaSelectLayer::create()) {
        list->activity(kPanelZOrder);
      }
      version_check(true);
      break;
    case Request_SpDungeonEnt:
      replyOfEntry();
      break;
    case Request_BuyItem:
      reportGemUse();
      break;
    default:
      break;
  }
}
