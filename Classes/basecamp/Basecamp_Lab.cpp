/*
 * Puts four tabs on a sliding panel and swaps the laboratory for the screen of the tab that was
 * pressed. tabClicked() stores the tag, asks changeLayer() for the screen, locks the laboratory
 * with setIdle(false), slides the panels off and activates the screen when the slide time is over.
 * The screen gives control back through comeIn(), which slides the panels in and unlocks. The
 * tutorial flags decide in init() which tabs can be seen, and an accepted quest can show the
 * evolution tab later.
 */
#include "basecamp/Basecamp_Lab.h"

#include "basecamp/BasecampLabEnchant.h"
#include "basecamp/BasecampLabEvolution.h"
#include "basecamp/BasecampLabFusion.h"
#include "basecamp/BasecampLabRune.h"
#include "core/GameData.h"
#include "core/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "framework/CommonTwoFrameLayer.h"
#include "framework/MenuTopUi.h"
#include "modes/ButtonColumn.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "world/EnterEventLayer.h"

namespace {

constexpr int kButtonSound = 20;
constexpr int kPanelZOrder = 10;
constexpr float kTabRowStep = 50.0f;
constexpr float kTabRight = 40.0f;
constexpr float kTabTop = 50.0f;
constexpr float kQuestMarkScale = 0.9f;

constexpr const char* kTabPictures[Basecamp_Lab::kTabCount] = {
    "laboratory_compose.png", "laboratory_reinforcement.png", "laboratory_rune.png",
    "laboratory_evolution.png"};
constexpr int kEventIds[] = {4101, 4102, 4103, 4104};

// Tutorial flag characters: '0' keeps the tab of that place closed.
constexpr size_t kEvolutionFlag = 1;
constexpr size_t kRuneFlag = 2;

// Places count from 0. With "010" the evolution tab (place 1) is open and the rune tab (place 2)
// is closed. A string shorter than three characters closes nothing, and the size test also keeps
// the index in range for both places.
bool flagsKeepClosed(const std::string& flags, size_t place) {
  return flags.size() > 2 && flags[place] == '0';
}

}  // namespace

Basecamp_Lab* Basecamp_Lab::create() { return engine::createAndInit<Basecamp_Lab>(); }

bool Basecamp_Lab::init() {
  setQuestLocation(kQuestPlace);
  if (!CommonFrameLayer::init("laboratory_bg.png", engine::Color3B(255, 255, 255))) return false;
  setCommonCloseButton(true);
  MenuTopUi::sharedDirector()->setVisible(false);

  // The tabs get their own layer, apart from m_menu, because slideAside() moves this panel and the
  // side panel as a pair.
  m_tabPanel = engine::Layer::create();
  m_tabPanel->setPosition(0.0f, 0.0f);
  m_contentLayer->addChild(m_tabPanel, kPanelZOrder);
  m_sidePanel = engine::Layer::create();
  m_sidePanel->setPosition(0.0f, 0.0f);
  m_contentLayer->addChild(m_sidePanel, kPanelZOrder);

  engine::Menu* tabMenu = engine::Menu::create();
  tabMenu->setPosition(0.0f, 0.0f);
  m_tabPanel->addChild(tabMenu);
  for (int tag = 0; tag < kTabCount; ++tag) {
    engine::MenuItemSprite* tab = ButtonColumn::makeButton(
        kTabPictures[tag], tag, [this](engine::Ref* sender) { tabClicked(sender); });
    // Counted from the top right corner: tag 0 is 50 below the top edge, tag 3 is 50 + 3 * 50 =
    // 200 below it.
    tab->setPosition(m_designSize.width - kTabRight,
                     m_designSize.height - kTabTop - kTabRowStep * static_cast<float>(tag));
    tabMenu->addChild(tab);
    m_tabs[tag] = tab;
  }

  for (int eventId : kEventIds) m_enterEvent->regEventID(eventId);
  const engine::Vec2 marks[kQuestMarkCount] = {{196, 300}, {230, 245}, {246, 190}, {240, 135}};
  questMarkPos(marks[0] * kQuestMarkScale, marks[1] * kQuestMarkScale, marks[2] * kQuestMarkScale,
               marks[3] * kQuestMarkScale);
  // Must come after the loop that fills m_tabs, since it uses the rune and evolution entries
  // without a null check.
  applyTutorialFlags();
  return true;
}

engine::MenuItemSprite* Basecamp_Lab::getTab(int tag) const {
  return tag >= 0 && tag < kTabCount ? m_tabs[tag] : nullptr;
}

void Basecamp_Lab::applyTutorialFlags() {
  const std::string& flags = m_pGameData->userInfo.tutorial;
  m_tabs[Tab_Evolution]->setVisible(!flagsKeepClosed(flags, kEvolutionFlag));
  m_tabs[Tab_Rune]->setVisible(!flagsKeepClosed(flags, kRuneFlag));
}

CommonTwoFrameLayer* Basecamp_Lab::changeLayer() {
  switch (m_selectedTab) {
    case Tab_Fusion:
      return BasecampLabFusion::create();
    case Tab_Enchant:
      return BasecampLabEnchant::create();
    case Tab_Rune:
      return BasecampLabRune::create();
    case Tab_Evolution:
      return BasecampLabEvolution::create();
    default:
      return nullptr;
  }
}

void Basecamp_Lab::tabClicked(engine::Ref* sender) {
  auto* tab = dynamic_cast<engine::Node*>(sender);
  // setIdle(false) turns touch off for the length of a slide, so a second press during it ends
  // here.
  if (!tab || !isTouchEnabled()) return;
  SoundManager::getInstance()->playSound(kButtonSound);
  const int tag = tab->getTag();
  if (tag == Tab_Close) {
    removeFromParent();
    return;
  }
  if (tag < 0 || tag >= kTabCount) return;
  // Set before changeLayer(), which takes no argument and reads the tag from this member.
  m_selectedTab = tag;
  CommonTwoFrameLayer* next = changeLayer();
  if (!next) return;
  // The callback holds a copy of this pointer, so the screen survives until activity(0) runs 0.2
  // seconds later. The null test above comes before setIdle(false); otherwise a failed screen
  // would leave the laboratory locked.
  engine::RefPtr<CommonTwoFrameLayer> held(next);
  setIdle(false);
  slideAside(m_tabPanel, m_sidePanel, true, kSlideSeconds);
  runAction(engine::Sequence::create(engine::DelayTime::create(kSlideSeconds),
                                     engine::CallFunc::create([held] { held->activity(0); })));
}

void Basecamp_Lab::comeIn() {
  setIdle(false);
  slideAside(m_tabPanel, m_sidePanel, false, kSlideSeconds);
  runAction(engine::Sequence::create(engine::DelayTime::create(kSlideSeconds),
                                     engine::CallFunc::create([this] { setIdle(true); })));
}

// Touch, the close button and the event display change together, so that a sliding laboratory
// cannot be pressed or closed halfway.
void Basecamp_Lab::setIdle(bool idle) {
  setTouchEnabled(idle);
  setCommonCloseButton(idle);
  setEnterEventVisible(idle);
}

void Basecamp_Lab::callback_network(int requestId, int subId) {
  CommonFrameLayer::callback_network(requestId, subId);
  // Accepting a quest can change the tutorial flags, so they are read again after a successful
  // reply; a failed one changes nothing.
  if (requestId != Request_QuestAccept || NetworkManager::sharedDirector()->lastNetworkResult != 0)
    return;
  const std::string& flags = m_pGameData->userInfo.tutorial;
  // This can open the evolution tab but not hide it. The rune tab keeps the state it got in
  // init().
  if (flags.size() > 2 && flags[kEvolutionFlag] == '1') m_tabs[Tab_Evolution]->setVisible(true);
}

void Basecamp_Lab::onEnter() {
  CommonFrameLayer::onEnter();
  m_enterEvent->drawEvent();
}

void Basecamp_Lab::onExit() {
  MenuTopUi::sharedDirector()->changeType(0);
  CommonFrameLayer::onExit();
}

bool Basecamp_Lab::onTouchBegan(engine::Touch* touch) {
  questButtonTouch(touch->getLocation());
  return true;
}
