#include "world/DungeonSelectLayer.h"

#include "core/BattleType.h"
#include "core/GameData.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "world/Layer_Island.h"
#include "world/Scene_WorldMap.h"
#include "world/SidePanel.h"

namespace {

constexpr float kCancelY = 5.0f;
constexpr float kCancelScale = 0.8f;
const char* const kRemoveKey = "removePanel";

}  // namespace

DungeonSelectLayer::DungeonSelectLayer() = default;

DungeonSelectLayer::~DungeonSelectLayer() = default;

DungeonSelectLayer* DungeonSelectLayer::create(int battleType, int side) {
  auto* layer = new DungeonSelectLayer();
  return engine::autoreleasedOrNull(layer, layer->init(battleType, side));
}

bool DungeonSelectLayer::init(int battleType, int side) {
  if (!CommonLayer::init()) return false;
  m_battleType = battleType;
  m_side = side;
  m_pGameData->setBattleType(battleType);

  const engine::Size win = engine::Director::getInstance()->getWinSize();
  engine::Sprite* frame = engine::Sprite::create("area_dungeon_select_background.png");
  const float frameHeight = frame->getContentSize().height;
  if (frameHeight > 0) frame->setScale(win.height / frameHeight);
  setContentSize(frame->getContentSize());
  addChild(frame);
  m_frame = frame;
  SidePanel::placeOut(frame, side);
  moveMainFrame(true, 0.0f);

  engine::Menu* menu = engine::Menu::create();
  menu->setPosition(0.0f, 0.0f);
  frame->addChild(menu);
  m_buttonMenu = menu;
  engine::MenuItemSprite* cancel = SidePanel::addButton(
      menu, "text_cancel.png", {frame->getContentSize().width / 2.0f, kCancelY}, kCancelScale,
      [this](engine::Ref* sender) { menuButtonClicked(sender); });
  cancel->setTag(kCancelTag);
  m_cancelButton = cancel;
  return true;
}

void DungeonSelectLayer::onEnter() {
  CommonLayer::onEnter();
  m_topBarHold.hold();
}

void DungeonSelectLayer::onExit() {
  unschedule(kRemoveKey);
  m_topBarHold.release();
  CommonLayer::onExit();
}

void DungeonSelectLayer::activity(int zOrder) {
  CommonLayer::activity(zOrder);
  setLocalZOrder(kZOrder);
}

void DungeonSelectLayer::moveMainFrame(bool in, float delay) {
  if (in) {
    SidePanel::slideIn(m_frame.get(), m_side, delay);
  } else {
    SidePanel::slideOut(m_frame.get(), m_side, delay);
  }
}

void DungeonSelectLayer::menuButtonClicked(engine::Ref* sender) {
  auto* item = dynamic_cast<engine::Node*>(sender);
  if (!item) return;
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  if (item->getTag() == kCancelTag) close();
}

void DungeonSelectLayer::close() {
  setTouchEnabled(false);
  if (m_battleType == eBattleType_Dungeon) {
    auto* map = dynamic_cast<Scene_WorldMap*>(getRunningScene());
    if (Layer_Island* view = map ? map->getCurrentIslandLayer() : nullptr) {
      if (view->getDungeonSelectLayer() == this) view->setDungeonSelectLayer(nullptr);
    }
  } else if (m_battleType == eBattleType_SpecialDungeon) {
    if (CommonLayer* areas = getPreviousLayer()) {
      areas->runAction(
          engine::Sequence::create(engine::DelayTime::create(SidePanel::kSeconds),
                                   engine::EaseExponentialOut::create(
                                       engine::MoveTo::create(SidePanel::kSeconds, {0.0f, 0.0f}))));
    }
  }
  moveMainFrame(false, 0.0f);
  scheduleOnce([this](float) { removeFromParent(); }, SidePanel::kSeconds, kRemoveKey);
}

void DungeonSelectLayer::setTouchEnabled(bool enabled) {
  CommonLayer::setTouchEnabled(enabled);
  if (m_buttonMenu) m_buttonMenu->setTouchEnabled(enabled);
}

void DungeonSelectLayer::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }
