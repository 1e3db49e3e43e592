/*
 * Builds the base-camp hub as a tree of nodes and keeps it touchable and up to date. Entering the
 * scene starts a repeating timer, builds the tree once, puts the shared top bar over it and then
 * lets the entry routine take over. The island carries the buildings, while two layers scaled to
 * the window width carry the icon buttons. Buttons and badges go into arrays indexed by button
 * tag, through which the count updates and the locks find them later. The menus must exist before
 * the buttons are added, and the locks come after all buttons.
 */
#include "basecamp/Scene_Basecamp.h"

#include "basecamp/BasecampBadge.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/MenuTopUi.h"
#include "framework/SceneId.h"
#include "framework/SceneRegistry.h"
#include "framework/ScrollLayer.h"
#include "network/WebsocketManager.h"

namespace {

using Hub = Scene_Basecamp;

// The icon layers are laid out in units of a 640 wide window and scaled by the real width, so a
// 1280 wide window gives a scale of 2.
constexpr float kDesignWidth = 640.0f;
constexpr float kWideWindowRatio = 1.5f;
const engine::Color3B kLockedTint(100, 100, 100);
const char* const kTimerKey = "basecampTimer";

// Positions are in the island picture's own coordinates, except for the world map row, whose
// position counts in the bottom layer.
struct Building {
  int tag;
  const char* picture;
  engine::Vec2 position;
  // Null only for the world map, whose branch in addBuilding returns before the name is read.
  const char* nameTag;
  engine::Vec2 nameTagPosition;
};

// In the order they are added; the world map (7) lies on the bottom layer.
// clang-format off
const Building kBuildings[] = {
    {Hub::Button_MonsterHouse, "campisland_house.png", {354, 238},
     "campislandtag_home.png", {343, 196}},
    {Hub::Button_Guild, "campisland_guild.png", {131, 195}, "campislandtag_guild.png", {150, 165}},
    {Hub::Button_Laboratory, "campisland_laboratory.png", {221, 269},
     "campislandtag_lab.png", {218, 230}},
    {Hub::Button_WorldMap, "world_map_button.png", {580, 60}, nullptr, {}},
    {Hub::Button_Tower, "campisland_tower.png", {464, 370}, "challenge_tower.png", {460, 269}},
    {Hub::Button_CapsuleHouse, "campisland_capsule.png", {415, 137},
     "campislandtag_gatcha.png", {411, 98}},
    {Hub::Button_Arena, "campisland_arena.png", {249, 142}, "campislandtag_arena.png", {248, 89}},
    {Hub::Button_RaidPortal, "campisland_portal.png", {515, 205},
     "campislandtag_raid.png", {515, 160}},
};
// clang-format on

const Building& buildingOf(int tag) {
  for (const Building& building : kBuildings) {
    if (building.tag == tag) return building;
  }
  // An unknown tag falls back to the first row, the monster house, so the returned reference is
  // valid for any input.
  return kBuildings[0];
}

// The right icons have a negative y because the top layer's origin lies on the upper window edge
// and they hang down from it.
struct Icon {
  int tag;
  const char* picture;
  engine::Vec2 position;
  // Applied by addRightIcons only; the bottom row is added without reading it.
  float scale;
  bool hasBadge;
  // Counted in the button's own space, since the badge becomes a child of the button.
  engine::Vec2 badgePosition;
};

// clang-format off
const Icon kRightIcons[] = {
    {Hub::Button_Quest, "main_icon_quest.png", {37, -90}, 1.0f, true, {35, 30}},
    {Hub::Button_Friend, "main_icon_friend.png", {37, -139}, 1.0f, true, {40, 30}},
    {Hub::Button_Mailbox, "main_icon_mailbox.png", {37, -188}, 1.0f, true, {35, 30}},
    {Hub::Button_Chat, "main_icon_chatting.png", {605, -60}, 0.8f, false, {}},
    {Hub::Button_Shop, "main_icon_shop.png", {605, -110}, 1.0f, true, {35, 30}},
};
// clang-format on
const engine::Vec2 kVideoButtonPosition(605, -180);

// clang-format off
const Icon kBottomIcons[] = {
    {Hub::Button_Notice, "main_icon_notice.png", {90, 2}, 1.0f, false, {}},
    {Hub::Button_Achievement, "main_icon_achievement.png", {140, 2}, 1.0f, true, {40, 30}},
    {Hub::Button_MonsterBook, "main_icon_book.png", {190, 2}, 1.0f, false, {}},
    {Hub::Button_Collection, "main_icon_collation.png", {240, 0}, 1.0f, true, {40, 40}},
    {Hub::Button_Settings, "main_icon_option.png", {290, 2}, 1.0f, false, {}},
};
// clang-format on

engine::Layer* scaledLayer(const engine::Vec2& position, float scale, int tag) {
  engine::Layer* layer = engine::Layer::create();
  // With the anchor in the corner the layer grows from its position, so scaling does not shift its
  // origin.
  layer->setAnchorPoint({0, 0});
  layer->setPosition(position);
  layer->setScale(scale);
  layer->setTag(tag);
  return layer;
}

// A menu at its parent's origin lets the button positions in the tables be read directly as parent
// coordinates.
engine::Menu* menuAtOrigin(engine::Node* parent, int tag) {
  engine::Menu* menu = engine::Menu::create();
  menu->setPosition(0, 0);
  parent->addChild(menu, 0, tag);
  return menu;
}

}  // namespace

Scene_Basecamp* Scene_Basecamp::create() { return engine::createAndInit<Scene_Basecamp>(); }

Scene_Basecamp* Scene_Basecamp::scene() { return create(); }

void Scene_Basecamp::registerScene() {
  SceneRegistry::registerScene(SceneId_Hub, [] { return Scene_Basecamp::scene(); });
  // The platform answers a video only to the hub; on any other scene it is dropped.
  GameUtil::setRewardVideoTaker(
      {[](bool completed) {
         // The hub is looked up when the answer arrives instead of being captured, because the
         // scene may have been left or rebuilt while the video played. The cast gives null on any
         // other scene.
         if (auto* hub = dynamic_cast<Scene_Basecamp*>(CommonLayer::getRunningScene())) {
           hub->unityAdsCompleted(completed);
         }
       },
       [] {
         if (auto* hub = dynamic_cast<Scene_Basecamp*>(CommonLayer::getRunningScene())) {
           hub->unityAdsHide();
         }
       }});
}

void Scene_Basecamp::onEnter() {
  CommonScene::onEnter();
  // timer() uses the video button without a null check, so the tree has to be built within this
  // same call, before a tick can run.
  schedule([this](float dt) { timer(dt); }, kTimerSeconds, kTimerKey);
  initBaseCampLayer();
  MenuTopUi::sharedDirector()->addTo(this, kTopBarZOrder, 0);
  resumeAfterEntering();
}

void Scene_Basecamp::onExit() {
  unschedule(kTimerKey);
  CommonScene::onExit();
}

void Scene_Basecamp::applicationWillEnterForeground() {
  CommonScene::applicationWillEnterForeground();
  WebsocketManager::getInstance()->connect();
}

void Scene_Basecamp::initBaseCampLayer() {
  // A scene can be entered again with its tree still in place; a second build would double every
  // node and overwrite the stored buttons and badges.
  if (m_pRootLayer) return;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const float layerScale = win.width / kDesignWidth;

  m_pRootLayer = engine::Layer::create();
  addChild(m_pRootLayer, 0, Tag_RootLayer);
  m_pIsland = engine::Sprite::create("campisland_base.png");
  const engine::Size picture = m_pIsland->getContentSize();
  m_pIsland->setPosition(win.width / 2, win.height / 2);
  // An empty picture would mean a division by zero, so the island then keeps its default scale.
  if (picture.width > 0 && picture.height > 0) {
    // Below the ratio the height decides, otherwise the width. A 1024 x 768 window (1.33) fits the
    // picture's height; a 1280 x 720 one (1.78) fits its width.
    m_pIsland->setScale(win.width / win.height < kWideWindowRatio ? win.height / picture.height
                                                                  : win.width / picture.width);
  }
  m_pRootLayer->addChild(m_pIsland, 0, Tag_Island);

  m_pBuildingMenu = menuAtOrigin(m_pIsland, Tag_BuildingMenu);
  m_pTopLayer = scaledLayer({0, win.height}, layerScale, Tag_TopLayer);
  m_pRootLayer->addChild(m_pTopLayer, 1);
  m_pRightIconMenu = menuAtOrigin(m_pTopLayer, Tag_RightIconMenu);
  m_pBottomLayer = scaledLayer({0, 0}, layerScale, Tag_BottomLayer);
  m_pRootLayer->addChild(m_pBottomLayer, 1);
  // The view is the window through which the bottom row slides: the panel inside it shows only
  // where it overlaps these 421 x 64 units.
  m_pSubMenuClip =
      ScrollLayer::scrollViewWithRect(engine::Rect(0, 0, 421, 64), ScrollLayer::kHorizontal);
  m_pSubMenuClip->setPosition(40, 20);
  m_pBottomLayer->addChild(m_pSubMenuClip, 0, Tag_SubMenuClip);
  m_pMenuButtonMenu = menuAtOrigin(m_pBottomLayer, Tag_MenuButtonMenu);
  m_pWorldMapMenu = menuAtOrigin(m_pBottomLayer, Tag_WorldMapMenu);

  addBuildings();
  addRightIcons();
  addVideoButton();
  addBottomMenu();

  engine::SkeletonAnimation* island =
      engine::SkeletonAnimation::createWithFile("mainisland.json", "mainisland.atlas", 0.55f);
  // The picture's unscaled size is right here, because children of the island are placed before
  // its scale applies.
  island->setPosition(picture.width / 2, picture.height / 2);
  island->setAnimation(0, "normal", true);
  m_pIsland->addChild(island);

  applyLocks();
}

// Each state of a menu item needs a sprite of its own, so the pressed look is a second, darkened
// sprite of the same picture.
engine::Node* Scene_Basecamp::tintedCopy(const std::string& picture) const {
  engine::Sprite* sprite = engine::Sprite::create(picture);
  sprite->setColor(kLockedTint);
  return sprite;
}

// Creates and registers the button but does not add it to a menu; the caller must do that. The
// array holds a plain pointer, so the button lives through its parent. The tag must lie between 0
// and Button_Settings, as the index is not checked.
engine::MenuItemSprite* Scene_Basecamp::makeIconButton(const std::string& picture, int tag) {
  auto* item =
      engine::MenuItemSprite::create(engine::Sprite::create(picture), tintedCopy(picture), nullptr,
                                     [this](engine::Ref* sender) { menuButtonClicked(sender); });
  item->setTag(tag);
  m_buttons[static_cast<size_t>(tag)] = item;
  return item;
}

void Scene_Basecamp::addBuildings() {
  for (const Building& building : kBuildings) addBuilding(building.tag);
  // The counts follow the loop because addBuilding creates their badges; before that getBadge
  // returns null and the updates would do nothing.
  updateGochaCnt();
  updateArenaCnt();
  updateRaidCnt();
}

void Scene_Basecamp::addBuilding(int tag) {
  const Building& building = buildingOf(tag);
  engine::Sprite* normal = nullptr;
  engine::Sprite* pressed = nullptr;
  engine::Sprite* disabled = nullptr;
  GameUtil::createButton(building.picture, "", &normal, &pressed, &disabled);
  auto* item = engine::MenuItemSprite::create(
      normal, pressed, disabled, [this](engine::Ref* sender) { menuButtonClicked(sender); });
  item->setTag(tag);
  item->setPosition(building.position);
  m_buttons[static_cast<size_t>(tag)] = item;

  if (tag == Button_WorldMap) {
    item->setScale(0.9f);
    m_pWorldMapMenu->addChild(item);
    // The caption hangs on the root layer, not on the scaled bottom layer, so the layer's scale is
    // applied by hand. With a scale of 2 the button at (580, 60) puts the caption at x 1160 and at
    // y 120 less half the button's shown height.
    const float layerScale = m_pBottomLayer->getScale();
    engine::Sprite* text =
        engine::Sprite::create(GameUtil::getFileName2MultiLanguage("text_world_map.png"));
    text->setAnchorPoint({0.5f, 0.0f});
    text->setScale(0.8f);
    const float scaledHeight = item->getContentSize().height * item->getScale() * layerScale;
    text->setPosition(building.position.x * layerScale,
                      building.position.y * layerScale - scaledHeight / 2);
    m_pRootLayer->addChild(text, 2, Button_WorldMap);
    return;
  }
  m_pBuildingMenu->addChild(item);

  engine::Sprite* nameTag =
      engine::Sprite::create(GameUtil::getFileName2MultiLanguage(building.nameTag));
  nameTag->setPosition(building.nameTagPosition);
  // The name tag carries the same tag as its button, but under the island rather than under the
  // building menu, so a lookup by tag depends on the parent asked.
  m_pIsland->addChild(nameTag, 0, tag);
  if (tag == Button_CapsuleHouse || tag == Button_Arena || tag == Button_RaidPortal) {
    const engine::Size size = nameTag->getContentSize();
    addBadge(nameTag, tag, engine::Vec2(size.width, size.height));
  }
  if (tag == Button_RaidPortal) {
    engine::SkeletonAnimation* summon = engine::SkeletonAnimation::createWithFile(
        "island_summon_eff.json", "island_summon_eff.atlas", 0.5f);
    const engine::Size size = item->getContentSize();
    summon->setPosition(size.width / 2, size.height / 2);
    summon->setAnimation(0, "animation", true);
    // As a child of the button the effect can be found and darkened by applyLocks when the raid is
    // locked.
    item->addChild(summon);
  }
}

// The owner node keeps the badge alive; m_badges only points to it, so removing the owner leaves a
// stale entry.
void Scene_Basecamp::addBadge(engine::Node* owner, int buttonTag, const engine::Vec2& position) {
  BasecampBadge* badge = BasecampBadge::create();
  badge->setPosition(position);
  owner->addChild(badge);
  m_badges[static_cast<size_t>(buttonTag)] = badge;
}

void Scene_Basecamp::addRightIcons() {
  for (const Icon& icon : kRightIcons) {
    engine::MenuItemSprite* item = makeIconButton(icon.picture, icon.tag);
    item->setPosition(icon.position);
    item->setScale(icon.scale);
    m_pRightIconMenu->addChild(item);
    if (icon.hasBadge) addBadge(item, icon.tag, icon.badgePosition);
  }
  updateQuestsRequestCnt();
  updateFriendsRequestCnt();
  updateNewMailCnt();
  updateFreeShopCnt();
}

void Scene_Basecamp::addVideoButton() {
  m_pVideoButton = makeIconButton("main_icon_unityAdsFree.png", Button_RewardVideo);
  m_pVideoButton->setPosition(kVideoButtonPosition);
  m_pRightIconMenu->addChild(m_pVideoButton);
  // The reward and the countdown are filled in even if the button is hidden just below, because
  // timer() may show it later without laying it out again.
  layoutVideoReward();
  updateVideoCountdown();
  m_pVideoButton->setVisible(GameUtil::canShowUnityAds());
  m_videoCheckCounter = 0;
}

void Scene_Basecamp::addBottomMenu() {
  engine::MenuItemSprite* menu =
      makeIconButton(GameUtil::getFileName2MultiLanguage("main_icon_menu.png"), Button_Menu);
  menu->setPosition(55, 60);
  m_pMenuButtonMenu->addChild(menu);
  addBadge(menu, Button_Menu, engine::Vec2(80, 80));

  m_pBottomPanel =
      engine::Sprite::create("main_icon_down_black_panel.png", engine::Rect(50, 0, 371, 32));
  m_pBottomPanel->setAnchorPoint({0, 0});
  m_pSubMenuClip->addChild(m_pBottomPanel, 0, Tag_BottomPanel);
  m_pBottomSubMenu = menuAtOrigin(m_pBottomPanel, Tag_BottomSubMenu);
  // The enabled flag doubles as the open state that isBottomSubMenuOpen reads, so the row starts
  // out closed.
  m_pBottomSubMenu->setEnabled(false);
  for (const Icon& icon : kBottomIcons) {
    engine::MenuItemSprite* item = makeIconButton(icon.picture, icon.tag);
    // Replaces the handler set by makeIconButton, as the bottom row answers through
    // submenuButtonClicked.
    item->setCallback([this](engine::Ref* sender) { submenuButtonClicked(sender); });
    item->setAnchorPoint({0.5f, 0.0f});
    item->setPosition(icon.position);
    m_pBottomSubMenu->addChild(item);
    if (icon.hasBadge) addBadge(item, icon.tag, icon.badgePosition);
  }
  updateMenuCnt();
  // Shifted left by its own width of 371, the panel ends exactly at the view's left edge and is
  // out of sight.
  m_pBottomPanel->setPosition(-m_pBottomPanel->getContentSize().width, 0);
}

// The required level itself already opens a building: with a rank of 10, level 9 is locked and
// level 10 is not. The tower also needs its server flag; buildings other than these two are never
// locked.
bool Scene_Basecamp::isLockedBuilding(int tag) const {
  const int level = m_pGameData->userInfo.getLevel();
  if (tag == Button_RaidPortal) return level < m_pDataSheet->m_unlockTownRaidRank;
  if (tag == Button_Tower) {
    return m_pGameData->quellmarkDataInfo.tower_open_flag == 0 ||
           level < m_pDataSheet->m_unlockTownTowerRank;
  }
  return false;
}

// Changes only the looks. The buttons stay enabled, so a press on a locked building still reaches
// menuButtonClicked.
void Scene_Basecamp::applyLocks() {
  const bool towerOpen = m_pGameData->quellmarkDataInfo.tower_open_flag != 0;
  for (int tag : {Button_RaidPortal, Button_Tower}) {
    if (!isLockedBuilding(tag)) continue;
    engine::MenuItemSprite* item = m_buttons[static_cast<size_t>(tag)];
    item->getNormalImage()->setColor(kLockedTint);
    // The normal image's colour does not reach the button's other children, so the portal's
    // animation is darkened separately.
    for (engine::Node* child : item->getChildren()) {
      if (dynamic_cast<engine::SkeletonAnimation*>(child)) child->setColor(kLockedTint);
    }
    // A tower the server keeps closed shows no lock: it is not the player's level.
    if (tag == Button_Tower && !towerOpen) continue;
    engine::Sprite* lock = engine::Sprite::create("lock.png");
    // The lock sits 40 units above the name tag; for the raid portal that is (515, 200).
    lock->setPosition(buildingOf(tag).nameTagPosition + engine::Vec2(0, 40));
    m_pIsland->addChild(lock);
  }
}

void Scene_Basecamp::setTouchEnabled(bool enabled) {
  CommonScene::setTouchEnabled(enabled);
  // Before the tree is built there are no menus to switch, and only the base class takes note of
  // the change.
  if (!m_pRootLayer) return;
  setMenusTouchEnabled(enabled);
  updateQuestProgress();
  updateQuestsRequestCnt();
  updateMenuCnt();
  updateArenaCnt();
  updateRaidCnt();
}

// The menus are not checked for null. They are all created in one go with the root layer, so the
// caller's check of that layer covers them.
void Scene_Basecamp::setMenusTouchEnabled(bool enabled) {
  for (engine::Menu* menu :
       {m_pBuildingMenu, m_pRightIconMenu, m_pMenuButtonMenu, m_pBottomSubMenu, m_pWorldMapMenu}) {
    menu->setTouchEnabled(enabled);
  }
}

// Null stands both for a tag out of range and for a button without a badge, so callers test the
// result before using it.
BasecampBadge* Scene_Basecamp::getBadge(int buttonTag) const {
  if (buttonTag < 0 || buttonTag > Button_Settings) return nullptr;
  return m_badges[static_cast<size_t>(buttonTag)];
}

bool Scene_Basecamp::isBottomSubMenuOpen() const {
  return m_pBottomSubMenu && m_pBottomSubMenu->isEnabled();
}
