/*
 * Builds the tab column and passes the screen back and forth between the house and a tab's window.
 * A press stores the tab's tag in m_selectedTab, changeLayer() turns that tag into a window, and
 * moveOut() slides the menu and quest marks away before activating it. The way back is comeIn()
 * followed by comeInEnd(). Touch goes off in moveOut() and comes on again in comeInEnd(), so a
 * window that has slid out has to call comeIn() to make the house usable.
 */
#include "basecamp/Basecamp_Home.h"

#include "basecamp/BasecampHomeMonsterBox.h"
#include "basecamp/BasecampHomeSell.h"
#include "basecamp/BasecampHomeTeam.h"
#include "basecamp/BasecampPartInven.h"

#include "core/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "framework/CommonTwoFrameLayer.h"
#include "framework/MenuTopUi.h"
#include "modes/ButtonColumn.h"
#include "world/EnterEventLayer.h"

namespace {

constexpr int kButtonSound = 20;
constexpr int kPlainTopBarType = 0;
constexpr float kTabStep = -50.0f;
constexpr float kQuestGiverScale = 0.9f;

constexpr const char* kTabPictures[Basecamp_Home::kTabCount] = {
    "monster_house_team.png", "monster_house_monster.png", "monster_house_item.png",
    "monster_house_sell.png"};
constexpr int kHouseEvents[] = {4001, 4002, 4003};

}  // namespace

bool Basecamp_Home::init() {
  setQuestLocation(kQuestPlace);
  if (!CommonFrameLayer::init("campisland_bg.png", engine::Color3B(255, 255, 255))) return false;
  MenuTopUi::sharedDirector()->setVisible(false);
  setCommonCloseButton(true);
  const engine::Vec2 top(m_designSize.width - 40.0f, m_designSize.height - 40.0f);
  for (int tag = 0; tag < kTabCount; ++tag) {
    engine::MenuItemSprite* tab = ButtonColumn::makeButton(
        kTabPictures[tag], tag, [this](engine::Ref* sender) { menuButtonClicked(sender); });
    // The first tab sits 40 in from the top right corner and the rest hang below it: tag 3 lands 3
    // * 50 = 150 under tag 0.
    tab->setPosition(top + engine::Vec2(0.0f, kTabStep * static_cast<float>(tag)));
    m_menu->addChild(tab);
    m_tabs[tag] = tab;
  }
  for (int eventId : kHouseEvents) m_enterEvent->regEventID(eventId);
  // The mark positions are written at full size and scaled here, so (176, 275) ends up at (158.4,
  // 247.5).
  const float s = kQuestGiverScale;
  questMarkPos(engine::Vec2(176.0f, 275.0f) * s, engine::Vec2(210.0f, 235.0f) * s,
               engine::Vec2(206.0f, 185.0f) * s, engine::Vec2(200.0f, 135.0f) * s);
  return true;
}

Basecamp_Home* Basecamp_Home::create() { return engine::createAndInit<Basecamp_Home>(); }

engine::MenuItemSprite* Basecamp_Home::getTab(int tag) const {
  return tag >= 0 && tag < kTabCount ? m_tabs[tag] : nullptr;
}

void Basecamp_Home::onEnter() {
  CommonFrameLayer::onEnter();
  m_enterEvent->drawEvent();
}

void Basecamp_Home::onExit() {
  // The house hid the top bar; the hub shows it again in its plain layout.
  MenuTopUi::sharedDirector()->changeType(kPlainTopBarType);
  CommonFrameLayer::onExit();
}

bool Basecamp_Home::onTouchBegan(engine::Touch* touch) {
  questButtonTouch(touch->getLocation());
  return true;
}

void Basecamp_Home::menuButtonClicked(engine::Ref* sender) {
  auto* tab = dynamic_cast<engine::Node*>(sender);
  // Touch is off during a slide, so this check drops presses that would otherwise start a second
  // window.
  if (!tab || !isTouchEnabled()) return;
  SoundManager::getInstance()->playSound(kButtonSound);
  switch (tab->getTag()) {
    case Tab_Parts:
      // The parts board covers the house without sliding it.
      if (BasecampPartInven* board = BasecampPartInven::create()) board->activity(0);
      break;
    case Tab_Close:
      close();
      break;
    default:
      m_selectedTab = tab->getTag();
      moveOut();
      break;
  }
}

CommonTwoFrameLayer* Basecamp_Home::changeLayer() {
  if (m_selectedTab == Tab_Team) return BasecampHomeTeam::create();
  if (m_selectedTab == Tab_Monster) return BasecampHomeMonsterBox::create();
  if (m_selectedTab == Tab_Sell) return BasecampHomeSell::create();
  return nullptr;
}

void Basecamp_Home::moveOut() {
  // The window is made before anything is locked, so a tab without one leaves the house as it was.
  // The callback below copies this RefPtr, which keeps the window alive through the 0.2 second
  // slide.
  engine::RefPtr<CommonTwoFrameLayer> next(changeLayer());
  if (!next) return;
  setTouchEnabled(false);
  setCommonCloseButton(false);
  m_enterEvent->setScriptBoxVisible(false);
  slideAside(m_menu, m_questMarkLayer, true, kSlideSeconds);
  runAction(engine::Sequence::create(engine::DelayTime::create(kSlideSeconds),
                                     engine::CallFunc::create([next] { next->activity(0); })));
}

void Basecamp_Home::comeIn() {
  // Presses must stay blocked on the way back too; comeInEnd() undoes all three settings once the
  // delay has run out.
  setTouchEnabled(false);
  setCommonCloseButton(false);
  m_enterEvent->setScriptBoxVisible(false);
  slideAside(m_menu, m_questMarkLayer, false, kSlideSeconds);
  runAction(engine::Sequence::create(engine::DelayTime::create(kSlideSeconds),
                                     engine::CallFunc::create([this] { comeInEnd(); })));
}

void Basecamp_Home::comeInEnd() {
  setTouchEnabled(true);
  setCommonCloseButton(true);
  m_enterEvent->setScriptBoxVisible(true);
}
