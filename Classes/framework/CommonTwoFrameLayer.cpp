/*
 * Slides two panels in from the sides, holds touch off while they move, and sets the top bar once
 * they are in place. The constructor notes the bar's layout, init builds the panels half a screen
 * out, activity attaches the window and starts the slide, and comeInEnd turns touch on. Closing
 * runs the slide backwards and then removes the window, and the destructor gives the bar its noted
 * layout back. The opening and closing timers share one key, so one can cancel the other.
 */
#include "framework/CommonTwoFrameLayer.h"

#include "core/GameUtil.h"
#include "engine/actions/Actions.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonScene.h"
#include "framework/MenuTopUi.h"

namespace {

constexpr int kMenuZOrder = 10;
constexpr const char* kSlideKey = "CommonTwoFrameLayer::slide";

// The top bar's layout while a panel type is open; -1 hidden, -2 left as it is.
constexpr int kKeepTopBar = -2;
constexpr int kHideTopBar = -1;
// Types 3 and 6, like unknown ones, fall to the default and leave the bar alone.
int topBarTypeFor(int panelType) {
  switch (panelType) {
    case 0:
    case 1:
    case 4:
      return 2;
    case 5:
      return 3;
    case 2:
    case 7:
      return kHideTopBar;
    default:
      return kKeepTopBar;
  }
}

bool topBarShown() {
  MenuTopUi* bar = MenuTopUi::sharedDirector();
  return bar->getParent() && bar->isVisible();
}

}  // namespace

// The layout must be read here, before comeInEnd changes it. A bar without a parent counts as
// hidden, even if its own visible flag is set.
CommonTwoFrameLayer::CommonTwoFrameLayer()
    : m_savedTopBarType(topBarShown() ? MenuTopUi::sharedDirector()->getType() : -1) {}

// Restoring here rather than in close also covers a window destroyed along with its scene.
CommonTwoFrameLayer::~CommonTwoFrameLayer() {
  MenuTopUi* bar = MenuTopUi::sharedDirector();
  if (m_savedTopBarType >= 0) {
    bar->changeType(m_savedTopBarType);
  } else {
    bar->setVisible(false);
  }
}

bool CommonTwoFrameLayer::init(const char* picture, const engine::Color3B& tint, int panelType) {
  if (!CommonFrameLayer::init(picture, tint)) return false;
  m_panelType = panelType;
  m_halfWidth = m_designSize.width / 2.0f;
  // For a design width of 960 the half is 480 and the left column centres on 225.
  m_leftX = m_designSize.width / 4.0f - 15.0f;

  const engine::Color4B clear(0, 0, 0, 0);
  m_spareLayer = engine::LayerColor::create(clear, m_designSize.width, m_designSize.height);
  addChild(m_spareLayer);
  m_rightPanel = engine::LayerColor::create(clear, m_designSize.width, m_designSize.height);
  m_rightPanel->setAnchorPoint({0.0f, 0.0f});
  // Both panels are as wide as the screen and come to rest at x 0, so their children use
  // full-screen coordinates. At width 960, a child at x 700 in the right panel starts at 1180,
  // outside the screen.
  m_rightPanel->setPosition(m_halfWidth, 0.0f);
  addChild(m_rightPanel);
  m_leftPanel = engine::LayerColor::create(clear, m_designSize.width, m_designSize.height);
  m_leftPanel->setScale(m_scale);
  m_leftPanel->setAnchorPoint({0.0f, 0.0f});
  m_leftPanel->setPosition(-m_halfWidth, 0.0f);
  addChild(m_leftPanel);
  m_panelMenu = engine::Menu::create();
  m_panelMenu->setPosition(0.0f, 0.0f);
  // Z-order 10 keeps the buttons above the pictures, which use 0 or 1.
  m_leftPanel->addChild(m_panelMenu, kMenuZOrder);
  addPanelPictures();
  return true;
}

// Relies on m_panelType and m_leftX being set already. Types 3 and 4 leave m_leftPicture null, and
// types without a case leave m_leftFrame null as well, so check both before use.
void CommonTwoFrameLayer::addPanelPictures() {
  const float h = m_designSize.height;
  auto sprite = [this](const char* picture, float x, float y) {
    engine::Sprite* made = engine::Sprite::create(picture);
    made->setPosition(x, y);
    m_leftPanel->addChild(made);
    return made;
  };
  auto frame = [this](float height, float x, float y, bool sideBar, int zOrder) {
    engine::Node* made = GameUtil::makeFrameByFourPiece("box_moninfo", 268.0f, height, sideBar);
    made->setPosition(x, y);
    m_leftPanel->addChild(made, zOrder);
    return made;
  };
  switch (m_panelType) {
    case 0:
      m_leftPicture = sprite("icon_slot_big.png", m_leftX, h / 2.0f + 100.0f);
      m_leftFrame = sprite("common_panel.png", m_leftX, h / 2.0f - 60.0f);
      break;
    case 1:
      m_leftPicture = sprite("rune_box.png", m_leftX, h / 2.0f + 32.0f);
      m_leftFrame = sprite("rune_common_panel.png", m_leftX, h / 2.0f - 105.0f);
      break;
    case 2:
      m_leftPicture = sprite("monster_info_monster_room.png", m_leftX, 20.0f);
      m_leftPicture->setScale(0.7f);
      // Z-order 1 puts this frame over the picture added just before it.
      m_leftFrame = frame(342.0f, -116.0f, h / 2.0f, true, 1);
      break;
    case 3:
      m_leftFrame = frame(342.0f, m_leftX, h / 2.0f, false, 0);
      break;
    case 4:
      m_leftFrame = frame(318.0f, m_leftX, h / 2.0f - 12.0f, false, 0);
      break;
    default:
      break;
  }
}

void CommonTwoFrameLayer::callback_twoFrameLayer(int /*op*/, int /*value*/,
                                                 engine::Node* /*node*/) {}

// A direction of 1 moves the left panel right and the right panel left; -1 does the reverse. The
// moves are relative, so the end position depends on where the panels stand when it is called.
void CommonTwoFrameLayer::slidePanels(float direction) {
  const engine::Vec2 step(m_halfWidth * direction, 0.0f);
  m_leftPanel->runAction(engine::EaseSineIn::create(engine::MoveBy::create(kSlideSeconds, step)));
  m_rightPanel->runAction(
      engine::EaseSineIn::create(engine::MoveBy::create(kSlideSeconds, step * -1.0f)));
}

void CommonTwoFrameLayer::activity(int /*zOrder*/) {
  CommonScene* scene = getRunningScene();
  // Without a running scene the window is not attached and no timer starts.
  if (!scene) return;
  scene->addChild(this, 0);
  setTouchEnabled(false);
  if (m_panelType != kNoSlideType) slidePanels(1.0f);
  // Runs for the non-sliding type too, since comeInEnd is what turns touch back on.
  scheduleOnce([this](float) { comeInEnd(); }, kSlideSeconds, kSlideKey);
}

void CommonTwoFrameLayer::comeInEnd() {
  setTouchEnabled(true);
  const int type = topBarTypeFor(m_panelType);
  if (type == kHideTopBar) {
    MenuTopUi::sharedDirector()->setVisible(false);
  } else if (type != kKeepTopBar) {
    MenuTopUi::sharedDirector()->changeType(type);
  }
}

void CommonTwoFrameLayer::close() { moveOut(); }

void CommonTwoFrameLayer::moveOut() {
  setTouchEnabled(false);
  slidePanels(-1.0f);
  // If closing begins during the opening slide, the pending comeInEnd is dropped; it would
  // otherwise enable touch and change the top bar on a window that is leaving.
  unschedule(kSlideKey);
  scheduleOnce([this](float) { moveOutEnd(); }, kSlideSeconds, kSlideKey);
}

// Removal gives up the parent's reference; the top bar is restored when the last reference goes
// and the destructor runs.
void CommonTwoFrameLayer::moveOutEnd() { removeFromParent(); }

void CommonTwoFrameLayer::setTouchEnabled(bool enabled) {
  CommonFrameLayer::setTouchEnabled(enabled);
  // The null checks let this be called before init has built the menu and panels.
  if (m_panelMenu) m_panelMenu->setEnabled(enabled);
  if (m_leftPanel) m_leftPanel->setTouchEnabled(enabled);
  if (m_rightPanel) m_rightPanel->setTouchEnabled(enabled);
}
