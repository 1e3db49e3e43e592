/*
 * Builds one resource bar for the whole run and shows the user's rank, gauges and counters from
 * GameData on it. Screens take it over through addTo, which sets the layout, fills the values and
 * starts a timer for the two gauges that refill with time. m_type decides where placeFrame puts
 * each frame and which buttons work. Clicks go through menuButtonClicked to windows or popups, and
 * the popups answer in callback_PopupButton. Touches are governed by a counter, so pushes and pops
 * have to match.
 */
#include "framework/MenuTopUi.h"

#include <algorithm>
#include <cstdio>

#include "basecamp/Basecamp_Shop.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonScene.h"
#include "framework/GemRecharge.h"
#include "framework/HighLightLayer.h"
#include "framework/LanguageFont.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/Reparent.h"
#include "modes/UserInfoLayer.h"

namespace {

constexpr const char* kRefreshKey = "MenuTopUi::refresh";
constexpr float kRefreshInterval = 0.5f;
constexpr float kDesignWidth = 640.0f;
constexpr float kUserFrameY = -33.0f;
constexpr float kLabelSize = 9.0f;
constexpr float kLabelInset = 8.0f;
constexpr float kPlusOverlap = 7.0f;
// The periods are in seconds, and showGauge subtracts the elapsed time from them.
constexpr int kStaminaPeriod = 300;
constexpr int kBattlePtPeriod = 3600;
constexpr int kButtonSound = 20;
constexpr int kBattlePtFullText = 100;
constexpr int kProfileZOrder = 10;
constexpr float kSpotlightX = 40.0f;
constexpr float kSpotlightScale = 0.6f;

// x of every frame by layout type: 0 hub, 1 most windows, 2 gems and gold, 3 battle
// points, 4 the hub in the tutorial, 5 the guild.
constexpr float kPositionX[MenuTopUi::kLayoutTypeCount][MenuTopUi::kFrameCount] = {
    {13, 235, 340, 445, 550, -200, -200},    {-200, 235, 340, 445, 550, -200, -200},
    {-200, -200, 50, 200, -200, -200, -200}, {-200, -200, -200, -200, -200, 200, -200},
    {13, 235, 340, 445, 550, -200, -200},    {-200, -200, -200, -200, -200, -200, 550},
};

struct FrameLook {
  const char* picture;
  const char* icon;
  // Measured from the left edge of the frame to the icon's position.
  float iconX;
  // The gauge frames use 1 to keep the icon above the bar, which is added later at the default
  // order 0.
  int iconZOrder;
};

// Frames 1 to 6; the user frame is a button of its own.
constexpr FrameLook kFrameLooks[MenuTopUi::kFrameCount] = {
    {nullptr, nullptr, 0, 0},
    {"main_stamina_bar.png", "main_icon_stamina.png", 0, 1},
    {"main_stamina_bar.png", "icon_jewelry.png", 0, 0},
    {"main_gold_jewel_bar.png", "icon_gold.png", 0, 0},
    {"main_gold_jewel_bar.png", "icon_social_pt.png", 0, 0},
    {"main_stamina_bar.png", "arena_icon_battle_2.png", -7, 1},
    {"main_gold_jewel_bar.png", "icon_guild_pt.png", 0, 0},
};

engine::Label* label(const std::string& text, const engine::Vec2& anchor, const engine::Vec2& at) {
  engine::Label* made = engine::Label::createWithTTF(text, currentLanguageFont(), kLabelSize);
  made->setAnchorPoint(anchor);
  made->setPosition(at);
  return made;
}

// A horizontal bar growing from the left.
engine::ProgressTimer* leftBar(const char* picture) {
  engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create(picture));
  bar->setType(engine::ProgressTimer::Type::BAR);
  // Midpoint x 0 holds the left end still, and the change rate lets only the width grow.
  bar->setMidpoint({0.0f, 0.5f});
  bar->setBarChangeRate({1.0f, 0.0f});
  return bar;
}

// A maximum of 0 shows an empty bar; a value above the maximum a full one.
int percentOf(int value, int maximum) {
  if (maximum <= 0) return 0;
  // Multiplying first keeps the precision of whole numbers: 7 of 30 gives 23, while dividing first
  // would give 0.
  return std::clamp(value * 100 / maximum, 0, 100);
}

bool isButtonTag(int tag) {
  return tag == MenuTopUi::Frame_Stamina || tag == MenuTopUi::Frame_Gem ||
         tag == MenuTopUi::Frame_BattlePt;
}

}  // namespace

MenuTopUi* MenuTopUi::sharedDirector() {
  // Lives for the whole run; screens attach it to themselves.
  static MenuTopUi* instance = [] {
    MenuTopUi* bar = new MenuTopUi();
    bar->init();
    return bar;
  }();
  return instance;
}

float MenuTopUi::positionX(int type, int frame) {
  // An unknown layout or frame ends up at kOffScreenX instead of reading outside the table.
  if (type < 0 || type >= kLayoutTypeCount || frame < 0 || frame >= kFrameCount) return kOffScreenX;
  return kPositionX[type][frame];
}

// --- building --------------------------------------------------------------------------------------

bool MenuTopUi::init() {
  if (!Layer::init()) return false;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  m_root = engine::Layer::create();
  m_root->setAnchorPoint({0.0f, 0.0f});
  // The root hangs from the top edge, which is why the frames' y values run downwards as negative
  // numbers.
  m_root->setPosition(0.0f, win.height);
  // Positions are written for a width of 640: a window 1280 wide gives a scale of 2.
  m_root->setScale(win.width / kDesignWidth);
  addChild(m_root);
  m_menu = engine::Menu::create();
  m_menu->setPosition(0.0f, 0.0f);
  // Order 1 keeps the buttons in the menu above the frames, which are added to the root at the
  // default order. With the menu at 0, 0 both use the same coordinates.
  m_root->addChild(m_menu, 1);

  buildUserFrame();
  for (int tag = Frame_Stamina; tag < kFrameCount; ++tag) {
    m_frames[tag] = buildFrame(tag);
    if (isButtonTag(tag)) addPlusButton(tag);
    // Placing comes last because it moves the frame and its plus button together, so both must
    // exist.
    placeFrame(tag);
  }
  setTouchEnabled(true);
  return true;
}

void MenuTopUi::buildUserFrame() {
  engine::Sprite* picture = engine::Sprite::create("main_user_information.png");
  engine::MenuItemSprite* frame = engine::MenuItemSprite::create(
      picture, nullptr, nullptr, [this](engine::Ref* sender) { menuButtonClicked(sender); });
  frame->setAnchorPoint({0.0f, 0.5f});
  frame->setPosition(positionX(m_type, Frame_User), kUserFrameY);
  frame->setTag(Frame_User);
  // The whole user frame is the button, so it goes into the menu, while the other frames go
  // straight under the root.
  m_menu->addChild(frame);
  m_frames[Frame_User] = frame;

  m_nickname = label("", {0.0f, 0.5f}, {5.0f, 31.0f});
  m_nickname->setColor(engine::Color3B(49, 219, 230));
  frame->addChild(m_nickname);
  m_rank = label("Rank.", {0.0f, 0.5f}, {6.0f, 42.0f});
  frame->addChild(m_rank);
  m_expBar = leftBar("main_user_information_bar_level_up.png");
  m_expBar->setAnchorPoint({0.0f, 0.0f});
  m_expBar->setPosition(8.0f, 10.5f);
  frame->addChild(m_expBar);
}

engine::Node* MenuTopUi::buildFrame(int tag) {
  const FrameLook& look = kFrameLooks[tag];
  engine::Sprite* frame = engine::Sprite::create(look.picture);
  frame->setAnchorPoint({0.0f, 0.5f});
  frame->setTag(tag);
  m_root->addChild(frame);
  const engine::Size size = frame->getContentSize();
  frame->addChild(engine::Sprite::create(look.icon), look.iconZOrder);
  // The icon is the frame's only child at this point, so back() is sure to be the icon.
  frame->getChildren().back()->setPosition(look.iconX, size.height / 2.0f);

  const engine::Vec2 valueAt(size.width - kLabelInset, size.height / 2.0f);
  // The stamina and battle-point frames fill a Gauge with a bar, a value and a countdown; the
  // other frames get a single label in m_counters.
  if (tag == Frame_Stamina || tag == Frame_BattlePt) {
    Gauge& gauge = tag == Frame_Stamina ? m_stamina : m_battlePt;
    gauge.bar = leftBar("main_stamina_bar_level_up.png");
    gauge.bar->setPosition(size.width / 2.0f, size.height / 2.0f);
    frame->addChild(gauge.bar);
    gauge.value = label("", {1.0f, 0.5f}, valueAt);
    frame->addChild(gauge.value);
    gauge.countdown = label("00:00", {1.0f, 1.0f}, {size.width - kLabelInset, 0.0f});
    gauge.countdown->setVisible(false);
    frame->addChild(gauge.countdown);
  } else {
    m_counters[tag] = label("0", {1.0f, 0.5f}, valueAt);
    frame->addChild(m_counters[tag]);
  }
  return frame;
}

void MenuTopUi::addPlusButton(int tag) {
  engine::Sprite* normal = nullptr;
  engine::Sprite* pressed = nullptr;
  GameUtil::createButton("main_plus_button.png", "", &normal, &pressed, nullptr);
  engine::MenuItemSprite* button = engine::MenuItemSprite::create(
      normal, pressed, nullptr, [this](engine::Ref* sender) { menuButtonClicked(sender); });
  button->setAnchorPoint({0.0f, 0.5f});
  // The button carries its frame's tag, by which menuButtonClicked tells the buttons apart.
  button->setTag(tag);
  m_menu->addChild(button);
  m_plusButtons[tag] = button;
}

void MenuTopUi::placeFrame(int tag) {
  const float x = positionX(m_type, tag);
  if (tag == Frame_User) {
    m_frames[tag]->setPosition(x, kUserFrameY);
    return;
  }
  m_frames[tag]->setPosition(x, kFrameY);
  if (m_plusButtons[tag]) {
    // The button overlaps the right end of its frame by 7: a frame at x 235 that is 90 wide puts
    // it at 318.
    m_plusButtons[tag]->setPosition(x + m_frames[tag]->getContentSize().width - kPlusOverlap,
                                    kFrameY);
  }
}

// --- attaching and layouts -------------------------------------------------------------------------

void MenuTopUi::addTo(engine::Node* layer, int zOrder, int type) {
  if (!layer) return;
  // Set before updateData, which places the frames and enables the buttons according to it.
  m_type = type;
  unschedule(kRefreshKey);
  reparentNode(this, layer, zOrder);
  // Fills the bar at once; the timer would refresh the gauges only after its first half second and
  // never touches the counters.
  updateData();
  schedule([this](float) { refreshGauges(); }, kRefreshInterval, kRefreshKey);
  setVisible(true);
}

void MenuTopUi::removeUI() {
  unschedule(kRefreshKey);
  // The bar is used again by the next screen, so it is detached without cleanup.
  removeFromParentAndCleanup(false);
}

void MenuTopUi::changeType(int type) {
  m_type = type;
  updateData();
  setVisible(true);
  if (type != kTutorialType) return;
  // Removing an earlier spotlight keeps two from stacking when the tutorial layout is set again.
  if (m_spotlight) m_spotlight->removeFromParent();
  m_spotlight = HighLightLayer::create();
  // The spotlight becomes a sibling of the bar. Without a parent it is made and kept but not
  // shown.
  if (engine::Node* parent = getParent()) parent->addChild(m_spotlight.get());
  // Aims at the top left of the window, where the user frame sits in this layout.
  m_spotlight->setTargetPos({kSpotlightX, engine::Director::getInstance()->getWinSize().height},
                            kSpotlightScale);
}

// --- what the bar shows ----------------------------------------------------------------------------

void MenuTopUi::updateData() {
  setRank();
  refreshGauges();
  setGem();
  setGold();
  setSocialPt();
  setGuildPt();
  // The tutorial lets the player reach the profile only.
  for (engine::Node* child : m_menu->getChildren()) {
    if (auto* button = dynamic_cast<engine::MenuItem*>(child)) {
      // Every button is set either way, so leaving the tutorial layout turns the others back on.
      button->setEnabled(m_type != kTutorialType || button->getTag() == Frame_User);
    }
  }
}

void MenuTopUi::setRank() {
  const UserInfo& user = GameData::sharedDirector()->userInfo;
  // Without a session the rank, the experience bar and the user frame stay as they were.
  if (user.session_id.empty()) return;
  m_rank->setString("Rank." + std::to_string(user.lv));
  const int span = user.max_exp - user.min_exp;
  // Shows progress within the current level: with min_exp 100, max_exp 300 and exp 150 the span is
  // 200 and the bar stands at 25. A span of 0 or less gives an empty bar instead of a division by
  // zero.
  m_expBar->setPercentage(span > 0 ? static_cast<float>((user.exp - user.min_exp) * 100 / span)
                                   : 0.0f);
  placeFrame(Frame_User);
}

// Runs on the timer as well as from updateData. Both results come back through value and seconds,
// which the battle-point call overwrites after the stamina gauge has been shown.
void MenuTopUi::refreshGauges() {
  const GameData* data = GameData::sharedDirector();
  if (data->userInfo.session_id.empty()) return;
  int value = 0;
  int seconds = 0;
  data->getStaminaCalc(value, seconds);
  showGauge(m_stamina, Frame_Stamina, value, seconds, data->userInfo.max_stamina, kStaminaPeriod);
  data->getBattlePtCalc(value, seconds);
  showGauge(m_battlePt, Frame_BattlePt, value, seconds, data->userInfo.max_battle_pt,
            kBattlePtPeriod);
}

void MenuTopUi::showGauge(const Gauge& gauge, int tag, int value, int seconds, int maximum,
                          int period) {
  // The text is not clamped: 35 of 30 reads "35 / 30" while the bar stays at 100 percent.
  gauge.value->setString(std::to_string(value) + " / " + std::to_string(maximum));
  gauge.bar->setPercentage(static_cast<float>(percentOf(value, maximum)));
  placeFrame(tag);
  if (seconds > 0) {
    // With a period of 300 and 40 seconds gone, 260 are left and the label reads 04:20. More
    // seconds than the period give 00:00, not a negative time.
    const int left = std::max(0, period - seconds);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", left / 60, left % 60);
    gauge.countdown->setString(text);
    gauge.countdown->setVisible(true);
  } else {
    gauge.countdown->setString("00:00");
    gauge.countdown->setVisible(false);
  }
}

// Only for the frames built without a gauge, since buildFrame makes a counter label for those
// alone.
void MenuTopUi::setCounter(int tag, int value) {
  m_counters[tag]->setString(std::to_string(value));
  placeFrame(tag);
}

void MenuTopUi::setGem() { setCounter(Frame_Gem, GameData::sharedDirector()->userInfo.gem); }
void MenuTopUi::setGold() { setCounter(Frame_Gold, GameData::sharedDirector()->userInfo.gold); }
void MenuTopUi::setSocialPt() {
  setCounter(Frame_Social, GameData::sharedDirector()->userInfo.social_pt);
}
void MenuTopUi::setGuildPt() {
  setCounter(Frame_GuildPt, GameData::sharedDirector()->userInfo.g_point);
}
// updateData leaves the nickname alone, so a changed name has to be passed in here.
void MenuTopUi::setNickname(const std::string& nickname) { m_nickname->setString(nickname); }

engine::MenuItemSprite* MenuTopUi::getButton(int tag) const {
  // The user frame has no plus button; buildUserFrame stored a MenuItemSprite in this slot, so the
  // cast holds.
  if (tag == Frame_User) return static_cast<engine::MenuItemSprite*>(m_frames[Frame_User]);
  return tag > 0 && tag < kFrameCount ? m_plusButtons[tag] : nullptr;
}

engine::Label* MenuTopUi::getCounterLabel(int tag) const {
  return tag >= 0 && tag < kFrameCount ? m_counters[tag] : nullptr;
}

// Maps a tag to its gauge, or to null for the other frames; the three getters below pass that null
// on.
const MenuTopUi::Gauge* MenuTopUi::gaugeOf(int tag) const {
  if (tag == Frame_Stamina) return &m_stamina;
  return tag == Frame_BattlePt ? &m_battlePt : nullptr;
}

engine::ProgressTimer* MenuTopUi::getGaugeBar(int tag) const {
  return gaugeOf(tag) ? gaugeOf(tag)->bar : nullptr;
}
engine::Label* MenuTopUi::getGaugeValueLabel(int tag) const {
  return gaugeOf(tag) ? gaugeOf(tag)->value : nullptr;
}
engine::Label* MenuTopUi::getGaugeCountdownLabel(int tag) const {
  return gaugeOf(tag) ? gaugeOf(tag)->countdown : nullptr;
}

// --- buttons and popups ----------------------------------------------------------------------------

void MenuTopUi::menuButtonClicked(engine::Ref* sender) {
  // A click on any button of the bar ends the spotlight at once, without the fade of hideLayer.
  if (m_spotlight) {
    m_spotlight->removeFromParent();
    m_spotlight = nullptr;
  }
  SoundManager::getInstance()->playSound(kButtonSound);
  const GameData* data = GameData::sharedDirector();
  switch (static_cast<engine::Node*>(sender)->getTag()) {
    case Frame_User:
      if (UserInfoLayer* profile = UserInfoLayer::create(0, 0)) profile->activity(kProfileZOrder);
      break;
    case Frame_Stamina:
      PopupManager::sharedDirector()->pushPopup(this, PopupType_StaminaRecharge);
      break;
    case Frame_Gem:
      openGemShop(0);
      break;
    case Frame_BattlePt:
      // At or above the maximum there is nothing to refill, so a message takes the place of the
      // recharge offer.
      if (data->getBattlePtCalc() >= data->userInfo.max_battle_pt) {
        PopupManager::sharedDirector()->pushPopup(
            this, PopupType_Message,
            TextManager::sharedDirector()->getText(TextKind_UI, kBattlePtFullText));
      } else {
        PopupManager::sharedDirector()->pushPopup(this, PopupType_BattlePtRecharge);
      }
      break;
    default:
      break;
  }
}

void MenuTopUi::openGemShop(int zOrder) { Basecamp_Shop::openOnGemTab(zOrder); }

void MenuTopUi::callback_PopupButton(int kind, int tag) {
  CommonPopupCallLayer::callback_PopupButton(kind, tag);
  // Only an answer with tag 0 leads on to a purchase or the shop.
  if (tag != 0) return;
  switch (kind) {
    case PopupType_StaminaRecharge:
      // Passing this as the caller brings a shortage popup's answer back to this method, where the
      // YesNo29 case opens the gem shop.
      buyGemRecharge(this, GemRecharge_Stamina);
      break;
    case PopupType_BattlePtRecharge:
      buyGemRecharge(this, GemRecharge_BattlePt);
      break;
    case PopupType_YesNo29: {
      CommonScene* scene = CommonLayer::getRunningScene();
      CommonLayer* current = scene ? scene->getCurrentLayer() : nullptr;
      // The shop gets the order of the current layer, or 0 when there is no running scene or
      // layer.
      openGemShop(current ? current->getLocalZOrder() : 0);
      break;
    }
    default:
      break;
  }
}

// --- the touch-disable counter ---------------------------------------------------------------------

void MenuTopUi::pushTouchDisable() {
  // Each push counts, so nested callers can disable touches independently of one another.
  if (m_touchDisableCount++ >= 0) setTouchEnabled(false);
  engine::logDebug("MenuTopUi::pushTouchDisable m_TouchDisableCount %d", m_touchDisableCount);
}

void MenuTopUi::popTouchDisable() {
  // A stray pop is logged and leaves the count at 0, so it cannot cancel a later push.
  if (m_touchDisableCount <= 0) {
    engine::logError("MenuTopUi::popTouchDisable without a matching push");
    return;
  }
  // Touches return with the last pop only: push, push, pop leaves a count of 1 and the bar still
  // disabled.
  if (--m_touchDisableCount <= 0) setTouchEnabled(true);
  engine::logDebug("MenuTopUi::popTouchDisable m_TouchDisableCount %d", m_touchDisableCount);
}

void MenuTopUi::setTouchEnabled(bool enabled) {
  Layer::setTouchEnabled(enabled);
  // The menu is switched along with the layer, so the bar's buttons follow the same state.
  if (m_menu) m_menu->setEnabled(enabled);
}

// The flag turns repeated calls into one push and one pop: false, false, true raises the count
// once and lowers it once, leaving the pushes of others untouched.
void MenuTopUi::callback_allTouchEnable(bool enabled) {
  // One raise for the bar's own popups however often it is told.
  if (enabled && m_ownPopupRaise) {
    m_ownPopupRaise = false;
    popTouchDisable();
  } else if (!enabled && !m_ownPopupRaise) {
    m_ownPopupRaise = true;
    pushTouchDisable();
  }
  // The screen under the bar follows the same state: the scene's current layer if there is one,
  // otherwise the scene itself. Under a parent of another type only the bar changes.
  if (auto* scene = dynamic_cast<CommonScene*>(getParent())) {
    if (CommonLayer* current = scene->getCurrentLayer()) {
      current->setTouchEnabled(enabled);
    } else {
      scene->setTouchEnabled(enabled);
    }
  }
}

void MenuTopUi::onExit() {
  Layer::onExit();
  // Popups never answer a caller off the stage: their raise goes with the screen.
  if (m_ownPopupRaise) {
    // Clearing the flag keeps a later enabling call from popping a second time. Pushes made by
    // others stay counted.
    m_ownPopupRaise = false;
    popTouchDisable();
  }
}
