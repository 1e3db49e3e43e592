/*
 * Shows one island with a door for each area, opens the dungeon list behind a pressed door and
 * leads back to the world map. init only stores the island number, and the first onEnter draws the
 * pieces. Doors, name plates and the top layer's items are built at scale 0, so they appear only
 * once startFadeIn has run. A pressed door records its area in the game data and turns touch off
 * before the list opens. A successful entry reply then removes the list and changes the scene.
 */
#include "world/Layer_Island.h"

#include <string>

#include "core/AreaData.h"
#include "core/BattleType.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/IslandData.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TableLookup.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/LanguageFont.h"
#include "framework/SceneId.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "tutorial/Tutorial_DungeonSelectLayer.h"
#include "world/DungeonSelectLayer.h"
#include "world/ProgressMark.h"
#include "world/QuestMoveTarget.h"
#include "world/Scene_WorldMap.h"

namespace {

constexpr float kWideScreenRatio = 1.5f;
constexpr float kEffectScale = 0.55f;
constexpr float kPopSeconds = 0.2f;
constexpr float kCloseDelay = 0.4f;
constexpr float kBackSeconds = 0.5f;
constexpr float kDoorEffectSeconds = 0.5f;
constexpr float kDoorEffectScale = 0.75f;
constexpr float kDoorEffectTurn = 60.0f;
constexpr float kDoorEffectTurnSeconds = 0.1f;
constexpr float kBounceSeconds = 0.1f;
constexpr float kPlateHeight = 21.5f;
constexpr float kPlateMargin = 30.0f;
constexpr float kNameSize = 14.0f;
constexpr float kBadgeY = 78.0f;
constexpr float kBadgeScale = 2.0f;
constexpr float kDigitWidth = 9.0f;
constexpr float kDigitHeight = 21.0f;
constexpr float kButtonInset = 50.0f;
constexpr float kTitleDrop = 0.4f;
constexpr int kListZOrder = 11;
const engine::Color3B kNameColor(56, 22, 23);
const engine::Color3B kPressedTint(100, 100, 100);
const engine::Vec2 kMarkPosition(25.0f, 23.0f);
const engine::Vec2 kOutOfSight(-100.0f, -100.0f);
// The two delayed calls are named so that onExit can cancel them.
const char* const kQuestDoorKey = "questDoor";
const char* const kBackKey = "backToWorldMap";

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

engine::Sprite* tinted(const std::string& picture) {
  engine::Sprite* sprite = engine::Sprite::create(picture);
  sprite->setColor(kPressedTint);
  return sprite;
}

// Fades in over `seconds`, then pops to `scale`.
void popIn(engine::Node* node, float seconds, float scale) {
  node->setOpacity(0);
  // Both actions run at the same time, and the delay matches the fade. A node at scale 0 is
  // therefore already opaque, but unseen, when it starts to grow.
  node->runAction(engine::FadeTo::create(seconds, 255));
  node->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                           engine::ScaleTo::create(kPopSeconds, scale)));
}

// Fades out over `seconds`, then drops to nothing.
void dropOut(engine::Node* node, float seconds) {
  // The scale step takes no time and leaves the node at scale 0, where the next popIn can grow it
  // again.
  node->runAction(engine::Sequence::create(engine::FadeTo::create(seconds, 0),
                                           engine::ScaleTo::create(0.0f, 0.0f)));
}

// The sprites and the menu items of the top layer.
template <typename Action>
void forEachTopItem(engine::Node* topLayer, Action action) {
  if (!topLayer) return;
  for (engine::Node* child : topLayer->getChildren()) {
    // A menu is not animated itself; its items are, one by one, because each has its own scale.
    if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
      for (engine::Node* item : menu->getChildren()) action(item);
    } else if (dynamic_cast<engine::Sprite*>(child)) {
      action(child);
    }
  }
}

}  // namespace

Layer_Island* Layer_Island::create(int island) {
  auto* view = new Layer_Island();
  return engine::autoreleasedOrNull(view, view->init(island));
}

bool Layer_Island::init(int island) {
  if (!CommonLayer::init()) return false;
  m_island = island;
  // A null picture is how onEnter knows that the island has not been drawn yet.
  m_picture = nullptr;
  m_doorMenu = nullptr;
  m_topLayer = nullptr;
  m_worldMapButton = nullptr;
  m_doorEffect = nullptr;
  m_dungeonSelect = nullptr;
  return true;
}

void Layer_Island::onEnter() {
  CommonLayer::onEnter();
  // Drawing happens once; entering again keeps the pieces already made.
  if (!m_picture) drawIsland();
}

void Layer_Island::onExit() {
  // Both callbacks use this object, so they must not stay pending after it leaves the screen.
  unschedule(kQuestDoorKey);
  unschedule(kBackKey);
  CommonLayer::onExit();
}

void Layer_Island::drawIsland() {
  const IslandData* island = findTableRow(m_pDataSheet->m_islandDataMap, m_island);
  // For an unknown island nothing is drawn, and both fades return early because the picture stays
  // null.
  if (!island) return;
  const engine::Size win = winSize();
  engine::Sprite* picture = engine::Sprite::create(island->island_file_name + ".png");
  picture->setAnchorPoint({0.5f, 0.5f});
  picture->setPosition(win.width / 2.0f, win.height / 2.0f);
  const engine::Size size = picture->getContentSize();
  if (size.width > 0 && size.height > 0) {
    // Screens narrower than 3:2 fit the height, others the width. A 960 x 640 picture on a 1024 x
    // 768 screen (ratio 1.33) is scaled by 768 / 640 = 1.2 and becomes 1152 wide, so it covers the
    // screen. The size check above avoids dividing by zero.
    picture->setScale(win.width / win.height < kWideScreenRatio ? win.height / size.height
                                                                : win.width / size.width);
  }
  addChild(picture);
  m_picture = picture;

  if (m_island != 0) {
    const std::string stem = island->island_file_name + "_SFX";
    const char* loops[] = {"normal", "screen"};
    for (int i = 0; i < 2; ++i) {
      engine::SkeletonAnimation* effect =
          engine::SkeletonAnimation::createWithFile(stem + ".json", stem + ".atlas", kEffectScale);
      effect->setPosition(size.width / 2.0f, size.height / 2.0f);
      if (i == 1) effect->setBlendMode(BlendType_Screen);
      picture->addChild(effect);
      // An island whose effect file lacks this animation loses the effect again, so no motionless
      // skeleton stays on the picture.
      if (!effect->setAnimation(0, loops[i], true)) effect->removeFromParent();
    }
  }

  engine::Menu* doors = engine::Menu::create();
  doors->setPosition(0.0f, 0.0f);
  doors->setAnchorPoint({0.0f, 0.0f});
  // The doors are children of the picture, so they scale and move with it and use its coordinates.
  picture->addChild(doors, 0, kDoorMenuTag);
  m_doorMenu = doors;
  engine::Layer* top = engine::Layer::create();
  top->setPosition(0.0f, 0.0f);
  // The top layer belongs to the view rather than to the picture, so the picture's scale does not
  // affect its button and title.
  addChild(top);
  m_topLayer = top;

  for (size_t i = 0; i < island->areaList.size(); ++i) {
    // Empty entries are skipped but still counted, so a plate's tag follows the area's place in
    // the list.
    if (const AreaData* area = island->areaList[i]) drawArea(*area, static_cast<int>(i));
  }

  engine::Menu* buttons = engine::Menu::create();
  buttons->setPosition(0.0f, 0.0f);
  top->addChild(buttons);
  engine::MenuItemSprite* button = engine::MenuItemSprite::create(
      engine::Sprite::create("world_map_button.png"), tinted("world_map_button.png"), nullptr,
      [this](engine::Ref* sender) { menuButtonClicked(sender); });
  button->setTag(kWorldMapButtonTag);
  button->setPosition(win.width - kButtonInset, kButtonInset);
  button->setScale(0.0f);
  buttons->addChild(button);
  m_worldMapButton = button;
  engine::Sprite* title =
      engine::Sprite::create(GameUtil::getFileName2MultiLanguage("text_world_map.png"));
  title->setAnchorPoint({0.5f, 0.0f});
  title->setPosition(button->getPosition() -
                     engine::Vec2(0.0f, kTitleDrop * button->getContentSize().height));
  title->setScale(0.0f);
  top->addChild(title);

  engine::Sprite* effect = engine::Sprite::create("ui_Area_door-open-effect0.png");
  GameUtil::setBlendFunc(BlendType_Screen, effect);
  // 60 degrees every 0.1 s makes a full turn in 0.6 s. The one effect sprite serves all doors: it
  // starts transparent and is moved to the door that is pressed.
  effect->runAction(engine::RepeatForever::create(
      engine::RotateBy::create(kDoorEffectTurnSeconds, kDoorEffectTurn)));
  effect->setScale(kDoorEffectScale);
  effect->setOpacity(0);
  picture->addChild(effect);
  m_doorEffect = effect;
}

void Layer_Island::drawArea(const AreaData& area, int index) {
  // A closed area still gets its door and plate, both hidden and the door disabled. Finding a door
  // by its area number therefore does not mean that it is open.
  const bool open = GameUtil::checkOpenArea(area.area_no);
  // Table coordinates are halved for the picture: 300, 200 becomes 150, 100.
  const engine::Vec2 point(area.point[0] / 2.0f, area.point[1] / 2.0f);
  engine::MenuItemSprite* door = engine::MenuItemSprite::create(
      engine::Sprite::create("ui_Area_door-open.png"), tinted("ui_Area_door-open.png"),
      engine::Sprite::create("ui_Area_door-lock.png"),
      [this](engine::Ref* sender) { menuButtonClicked(sender); });
  door->setTag(area.area_no);
  door->setAnchorPoint({0.5f, 0.0f});
  door->setPosition(point);
  door->setScale(0.0f);
  door->setEnabled(open);
  door->setVisible(open);
  m_doorMenu->addChild(door);

  engine::Label* name =
      engine::Label::createWithTTF(area.getName(), currentLanguageFont(), kNameSize);
  name->setColor(kNameColor);
  const float plateWidth = name->getContentSize().width + kPlateMargin;
  // The plate's picture stretched to the plate: its left inset holds the rounded end.
  engine::Sprite* plate = engine::Sprite::create("area_name_back.png", {0, 0, 32.5f, kPlateHeight});
  plate->setContentSize({plateWidth, kPlateHeight});
  // The plate hangs from the same point on which the door stands: its top centre meets the door's
  // bottom centre.
  plate->setAnchorPoint({0.5f, 1.0f});
  plate->setPosition(point);
  plate->setScale(0.0f);
  plate->setVisible(open);
  name->setPosition(plateWidth / 2.0f, kPlateHeight / 2.0f);
  plate->addChild(name);
  m_picture->addChild(plate, 0, kNamePlateTag + index);

  engine::Sprite* badge = engine::Sprite::create("thumbparts_01.png");
  badge->setAnchorPoint({1.0f, 0.5f});
  badge->setScale(kBadgeScale);
  engine::LabelAtlas* level = engine::LabelAtlas::create(
      std::to_string(area.area_lv), "numberset_a.png", kDigitWidth, kDigitHeight, '+');
  level->setAnchorPoint({0.0f, 0.5f});
  level->setScale(kBadgeScale);
  const float badgeWidth = badge->getContentSize().width * kBadgeScale;
  const float numberWidth = level->getContentSize().width * kBadgeScale;
  // Centres badge and number as a pair, with the badge ending where the number starts. On a plate
  // 100 wide, a badge of 40 and a number of 20 meet at 50 + (40 - 20) / 2 = 60; together they span
  // 20 to 80.
  const engine::Vec2 badgePoint(plateWidth / 2.0f + (badgeWidth - numberWidth) / 2.0f, kBadgeY);
  badge->setPosition(badgePoint);
  level->setPosition(badgePoint);
  plate->addChild(badge);
  plate->addChild(level);

  if (!open) return;
  ProgressMark::Kind kind = ProgressMark::None;
  // An area gets at most one mark, and a quest takes precedence over being new.
  if (GameUtil::checkQuestArea(area.area_no)) {
    kind = ProgressMark::Quest;
  } else if (GameUtil::checkNewArea(area.area_no)) {
    kind = ProgressMark::New;
  }
  if (kind == ProgressMark::None) return;
  engine::SkeletonAnimation* mark = ProgressMark::create(1.0f);
  mark->setPosition(kMarkPosition);
  ProgressMark::show(mark, kind);
  plate->addChild(mark);
}

engine::MenuItem* Layer_Island::getDoor(int areaNo) const {
  // Null before the island is drawn, and for the world map button's tag, which must not be taken
  // for an area.
  if (!m_doorMenu || areaNo == kWorldMapButtonTag) return nullptr;
  return dynamic_cast<engine::MenuItem*>(m_doorMenu->getChildByTag(areaNo));
}

void Layer_Island::startFadeIn(float seconds) {
  if (!m_picture) return;
  m_picture->setOpacity(0);
  m_picture->runAction(engine::FadeTo::create(seconds, 255));
  for (engine::Node* door : m_doorMenu->getChildren()) popIn(door, seconds, kDoorScale);
  for (engine::Node* child : m_picture->getChildren()) {
    // The door menu is skipped because its doors were handled one by one above. Of the other
    // children, those with tags from kNamePlateTag up are plates and pop in; the rest only fade.
    if (child == m_doorMenu.get()) continue;
    if (child->getTag() >= kNamePlateTag) {
      popIn(child, seconds, kShownScale);
    } else {
      child->setOpacity(0);
      child->runAction(engine::FadeTo::create(seconds, 255));
    }
  }
  forEachTopItem(m_topLayer.get(),
                 [seconds](engine::Node* item) { popIn(item, seconds, kShownScale); });
  // The loop above has also started to fade in the door effect, a child of the picture, so it is
  // moved away until a door is pressed.
  m_doorEffect->setPosition(kOutOfSight);

  const int area = QuestMoveTarget::area();
  if (area <= 0) return;
  // Touch stays off during the wait so that the player cannot press another door first.
  // pressQuestDoor either opens the list or turns touch on again.
  setTouchEnabled(false);
  scheduleOnce([this, area](float) { pressQuestDoor(area); }, kQuestDoorDelay, kQuestDoorKey);
}

void Layer_Island::pressQuestDoor(int areaNo) {
  engine::MenuItem* door = getDoor(areaNo);
  // Closed areas have a door too, so finding one is not enough. The normal click path then does
  // the rest, including clearing the target.
  if (door && door->isEnabled() && door->isVisible()) {
    menuButtonClicked(door);
    return;
  }
  // The target's area has no open door here: forget the target and give the view back.
  m_pGameData->questMoveTarget = 0;
  setTouchEnabled(true);
}

void Layer_Island::startFadeOut(float seconds) {
  if (!m_picture) return;
  m_picture->runAction(engine::FadeTo::create(seconds, 0));
  for (engine::Node* door : m_doorMenu->getChildren()) dropOut(door, seconds);
  for (engine::Node* child : m_picture->getChildren()) {
    // The same split as in startFadeIn, so each piece leaves in the state from which it can come
    // in again.
    if (child == m_doorMenu.get()) continue;
    if (child->getTag() >= kNamePlateTag) {
      dropOut(child, seconds);
    } else {
      child->runAction(engine::FadeTo::create(seconds, 0));
    }
  }
  forEachTopItem(m_topLayer.get(), [seconds](engine::Node* item) { dropOut(item, seconds); });
}

void Layer_Island::menuButtonClicked(engine::Ref* sender) {
  auto* item = dynamic_cast<engine::Node*>(sender);
  if (!item) return;
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  if (item == m_worldMapButton.get()) {
    // The bounce is relative to the current scale: from 1.0 it goes to 0.8, 1.2, 0.9 and back to
    // 1.0. Its four steps of 0.1 s fill the 0.4 s that close waits.
    const float scale = item->getScale();
    item->runAction(engine::Sequence::create(engine::ScaleTo::create(kBounceSeconds, scale * 0.8f),
                                             engine::ScaleTo::create(kBounceSeconds, scale * 1.2f),
                                             engine::ScaleTo::create(kBounceSeconds, scale * 0.9f),
                                             engine::ScaleTo::create(kBounceSeconds, scale)));
    close();
    return;
  }

  // Any door press uses up the quest target, whether it came from the player or from
  // pressQuestDoor. While the target is set, keyBackClicked refuses to act.
  m_pGameData->questMoveTarget = 0;
  // This has to come before the list is made: setTouchEnabled also passes the state on to
  // m_dungeonSelect and would turn the new list off.
  setTouchEnabled(false);
  const int areaNo = item->getTag();
  m_pGameData->areaNo = areaNo;
  if (const AreaData* area = findTableRow(m_pDataSheet->m_areaDataMap, areaNo)) {
    m_pGameData->mapSound = area->map_sound;
    m_pGameData->areaName = area->getName();
  }
  // Door and width are both in the picture's coordinates. On a picture 960 wide, a door at 600
  // gives side 0, and one at 480 or less gives side 1.
  const int side = item->getPositionX() > m_picture->getContentSize().width / 2.0f ? 0 : 1;
  createDungeonSelectLayer(side);
  // The door is anchored at its bottom centre, so adding half its scaled height puts the effect at
  // its middle: a door 80 high at y 100 gives 140.
  m_doorEffect->setPosition(item->getPosition() +
                            engine::Vec2(0.0f, item->getBoundingBox().size.height / 2.0f));
  m_doorEffect->runAction(engine::FadeTo::create(kDoorEffectSeconds, 255));
}

void Layer_Island::createDungeonSelectLayer(int side) {
  // Any tutorial step other than 0 uses the tutorial's own list; both lists are then handled in
  // the same way.
  DungeonSelectLayer* list = m_pGameData->tutorialStep != 0
                                 ? Tutorial_DungeonSelectLayer::create(eBattleType_Dungeon, side)
                                 : DungeonSelectLayer::create(eBattleType_Dungeon, side);
  if (!list) return;
  list->activity(kListZOrder);
  setDungeonSelectLayer(list);
}

void Layer_Island::setDungeonSelectLayer(DungeonSelectLayer* layer) {
  // A list is just stored. Null means that the list has gone, so the door effect lit by the click
  // fades out as well.
  if (layer) {
    m_dungeonSelect = layer;
    return;
  }
  if (m_doorEffect) m_doorEffect->runAction(engine::FadeTo::create(kDoorEffectSeconds, 0));
  m_dungeonSelect = nullptr;
}

void Layer_Island::close() {
  setTouchEnabled(false);
  // The wait lets the button's bounce finish before the island starts to fade. Touch is already
  // off, so nothing else can be pressed meanwhile.
  scheduleOnce([this](float) { backToWorldMap(); }, kCloseDelay, kBackKey);
  if (auto* map = dynamic_cast<Scene_WorldMap*>(getParent())) map->isLandMoveSfx(false);
}

void Layer_Island::backToWorldMap() {
  // Island and map fade over the same time, so one replaces the other smoothly.
  startFadeOut(kBackSeconds);
  if (auto* map = dynamic_cast<Scene_WorldMap*>(getParent())) map->fadeIn(kBackSeconds);
}

bool Layer_Island::keyBackClicked() {
  // Going back is refused while a quest target is set, since a door is about to be pressed for the
  // player.
  if (m_pGameData->questMoveTarget > 0) return false;
  return CommonLayer::keyBackClicked();
}

void Layer_Island::setTouchEnabled(bool enabled) {
  CommonLayer::setTouchEnabled(enabled);
  // These members are null until the island is drawn or a list is open, so each is checked before
  // it is passed the state.
  if (m_doorMenu) m_doorMenu->setTouchEnabled(enabled);
  if (m_dungeonSelect) m_dungeonSelect->setTouchEnabled(enabled);
  if (!m_topLayer) return;
  for (engine::Node* child : m_topLayer->getChildren()) {
    if (auto* menu = dynamic_cast<engine::Menu*>(child)) menu->setTouchEnabled(enabled);
  }
}

void Layer_Island::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

void Layer_Island::callback_network(int requestId, int /*subId*/) {
  // Replies to other requests are ignored here, including the special dungeon's entry.
  if (requestId != Request_DungeonEnt) return;
  if (NetworkManager::sharedDirector()->lastNetworkResult != 0) {
    GameUtil::trackRetention("DungeonEnter");
    return;
  }
  // The list leaves the screen before the scene changes, and passing null also fades the door
  // effect.
  if (m_dungeonSelect) {
    m_dungeonSelect->removeFromParent();
    setDungeonSelectLayer(nullptr);
  }
  m_pGameData->setJoinFriendMonster();
  if (CommonScene* scene = getRunningScene()) {
    scene->replaceScene(m_pGameData->tutorialStep != 0 ? SceneId_TutorialDungeon : SceneId_Dungeon);
  }
}
