/*
 * Lays out the raid keys of one tab as a row of boxes and spends the picked one on a new raid. The
 * kind is stored first, then init builds the dimmed background, the frame, the two buttons and a
 * box for each key. A tap that ends on a box lights its glow and hands the box's tag, which is the
 * part id, to setSelectKey; that fills the info line and decides whether the call button works.
 * Pressing call reads the count again, sends the key's id and takes the popup down without waiting
 * for an answer.
 */
#include "modes/Basecamp_RaidOpenPopup.h"

#include <json/value.h>

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/LanguageFont.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "modes/RaidDigits.h"
#include "network/RequestPath.h"

namespace {

constexpr float kFrameHeight = 360.0f;
constexpr float kKeyBoxWidth = 64.0f;
// Boxes are 64 wide, so a step of 68 leaves a gap of 4 and no point lies in two of them. From x
// -138 the five ordinary keys stand at -138, -70, -2, 66 and 134.
constexpr float kKeyBoxStep = 68.0f;
const engine::Vec2 kFirstKeyAt(-138, 45);
const engine::Vec2 kCloseAt(100, -62);
const engine::Vec2 kCallAt(-100, -62);
const int kOrdinaryKeys[] = {35, 36, 37, 38, 39};
constexpr int kSpecialKey = 49;

engine::Label* infoLabel(const engine::Vec2& anchor, const engine::Vec2& at) {
  engine::Label* shown = engine::Label::createWithTTF("", currentLanguageFont(), 12);
  shown->setAnchorPoint(anchor);
  shown->setPosition(at);
  return shown;
}

}  // namespace

Basecamp_RaidOpenPopup* Basecamp_RaidOpenPopup::create(int kind) {
  auto* popup = new Basecamp_RaidOpenPopup();
  return engine::autoreleasedOrNull(popup, popup->initWithType(kind));
}

// The kind has to be stored before init runs, because init asks keysOfKind(m_kind) which boxes to
// build.
bool Basecamp_RaidOpenPopup::initWithType(int kind) {
  m_kind = kind;
  return init();
}

std::vector<int> Basecamp_RaidOpenPopup::keysOfKind(int kind) {
  if (kind != 0) return {kSpecialKey};
  return std::vector<int>(std::begin(kOrdinaryKeys), std::end(kOrdinaryKeys));
}

int Basecamp_RaidOpenPopup::ownedCount(int partId) const { return m_pGameData->getKeyCnt(partId); }

bool Basecamp_RaidOpenPopup::init() {
  if (!CommonLayer::init()) return false;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  // The layout is written for a width of 640 and scaled as a whole: a 1280 x 720 window gives
  // scale 2 and a design size of 640 x 360. The test on scale keeps a window of zero width from
  // dividing by zero.
  const float scale = win.width / 640.0f;
  const engine::Size design(640.0f, scale > 0 ? win.height / scale : win.height);
  engine::LayerColor* dim =
      engine::LayerColor::create(engine::Color4B(0, 0, 0, 128), design.width, design.height);
  dim->setScale(scale);
  dim->setAnchorPoint({0.0f, 0.0f});
  dim->setPosition(0, 0);
  addChild(dim);

  engine::Node* frame = GameUtil::makeFrame2("capsule_house_pop_up", kFrameHeight);
  frame->setPosition(design.width / 2 - frame->getContentSize().width / 2,
                     design.height / 2 - kFrameHeight / 2);
  dim->addChild(frame);
  // Everything below is placed from the frame's centre.
  engine::Node* centre = engine::Node::create();
  centre->setPosition(frame->getContentSize().width / 2, kFrameHeight / 2);
  frame->addChild(centre, 1);

  m_menu = engine::Menu::create();
  m_menu->setPosition(0, 0);
  centre->addChild(m_menu, 2);
  const auto addButton = [this](int tag, const char* name, const engine::Vec2& at) {
    engine::Sprite* normal = nullptr;
    engine::Sprite* pressed = nullptr;
    engine::Sprite* disabled = nullptr;
    GameUtil::createButton(name, "", &normal, &pressed, &disabled);
    // The tag doubles as the index into m_buttons, so only the ButtonTag values 0 and 1 fit.
    m_buttons[tag] = engine::MenuItemSprite::create(
        normal, pressed, disabled, [this](engine::Ref* sender) { menuButtonClicked(sender); });
    m_buttons[tag]->setTag(tag);
    m_buttons[tag]->setPosition(at);
    m_menu->addChild(m_buttons[tag]);
  };
  addButton(Button_Close, "capsule_house_close_button.png", kCloseAt);
  addButton(Button_Call, GameUtil::getFileName2MultiLanguage("boss_raid_call_button.png"), kCallAt);
  m_buttons[Button_Call]->setEnabled(false);

  const auto& parts = m_pDataSheet->m_partDataMap;
  int i = 0;
  for (int partId : keysOfKind(m_kind)) {
    engine::Node* box = GameUtil::makeFrame("capsule_house_pop_up_icon_box", kKeyBoxWidth, false);
    box->setPosition(kFirstKeyAt.x + kKeyBoxStep * static_cast<float>(i++), kFirstKeyAt.y);
    // The tag is the only link from a box back to its key; onTouchEnded reads it.
    box->setTag(partId);
    centre->addChild(box);
    // A key without a table row still gets its box and count, only no icon, and setSelectKey later
    // refuses it.
    if (const PartData* part = findTableRow(parts, partId)) {
      box->addChild(engine::Sprite::create(part->part_icon + ".png"));
    }
    engine::LabelAtlas* count = RaidDigits::create(std::to_string(ownedCount(partId)));
    count->setAnchorPoint({0.5f, 0.5f});
    count->setPosition(0, -41);
    box->addChild(count, 1);
    engine::SkeletonAnimation* glow = engine::SkeletonAnimation::createWithFile(
        "mastery_select.json", "mastery_select.atlas", 0.6f);
    glow->setAnimation(0, "animation", true);
    glow->setVisible(false);
    box->addChild(glow, 2, kGlowTag);
    m_keyBoxes.push_back(box);
  }

  engine::Node* info = GameUtil::makeFrameByFourPiece("capsule_house_pop_up_box", 332, 30, false);
  info->setPosition(0, -22);
  centre->addChild(info);
  // The name is anchored at its left end and the count at its right, so they grow towards each
  // other from 16 inside the edges of the 332 wide box.
  m_name = infoLabel({0.0f, 0.5f}, {-150, 0});
  m_count = infoLabel({1.0f, 0.5f}, {150, 0});
  info->addChild(m_name);
  info->addChild(m_count);
  setSwallowsTouches(true);
  return true;
}

void Basecamp_RaidOpenPopup::onEnter() {
  CommonLayer::onEnter();
  // The raid window stays in sight below, without touch.
  if (CommonLayer* below = getPreviousLayer()) below->setVisible(true);
  m_selectedKey = -1;
}

void Basecamp_RaidOpenPopup::onExit() {
  // These are plain pointers to child nodes, dropped here so that nothing follows them once the
  // popup has left the scene.
  m_keyBoxes.clear();
  CommonLayer::onExit();
}

void Basecamp_RaidOpenPopup::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

void Basecamp_RaidOpenPopup::setTouchEnabled(bool enabled) {
  CommonLayer::setTouchEnabled(enabled);
  // The menu is null until init has built it.
  if (m_menu) m_menu->setEnabled(enabled);
}

// Claiming the touch is what brings its end to onTouchEnded; with the swallowing set in init it
// also keeps taps from the window below.
bool Basecamp_RaidOpenPopup::onTouchBegan(engine::Touch* /*touch*/) { return true; }

void Basecamp_RaidOpenPopup::onTouchEnded(engine::Touch* touch) {
  // Each release first switches call off and hides every glow, so at most one box is lit and a tap
  // beside the boxes leaves call disabled.
  m_buttons[Button_Call]->setEnabled(false);
  for (engine::Node* box : m_keyBoxes) box->getChildByTag(kGlowTag)->setVisible(false);
  for (engine::Node* box : m_keyBoxes) {
    const engine::Vec2 point = box->convertToNodeSpace(touch->getLocation());
    // A box's origin is its middle, so the hit area runs from -32 to 32 both ways; the count at y
    // -41 lies outside it.
    const float half = kKeyBoxWidth / 2;
    if (engine::Rect(-half, -half, kKeyBoxWidth, kKeyBoxWidth).containsPoint(point)) {
      SoundManager::getInstance()->playSound(SoundId_MenuSelect);
      box->getChildByTag(kGlowTag)->setVisible(true);
      setSelectKey(box->getTag());
      return;
    }
  }
}

// An id without a table row changes nothing. A key owned zero times can still be selected: its
// name and a count of 0 appear, but call stays off.
void Basecamp_RaidOpenPopup::setSelectKey(int partId) {
  const PartData* part = findTableRow(m_pDataSheet->m_partDataMap, partId);
  if (!part) return;
  m_selectedKey = partId;
  TextManager* texts = TextManager::sharedDirector();
  m_name->setString(texts->getText(TextKind_Text, part->part_nm));
  const int owned = ownedCount(partId);
  m_count->setString(std::string(texts->getText(TextKind_UI, kCountText)) + " : " +
                     std::to_string(owned));
  m_buttons[Button_Call]->setEnabled(owned > 0);
}

void Basecamp_RaidOpenPopup::menuButtonClicked(engine::Ref* sender) {
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  const auto* button = dynamic_cast<engine::MenuItemSprite*>(sender);
  if (!button) return;
  if (button->getTag() == Button_Close) {
    removeFromParent();
    return;
  }
  // Does not rely on the button's state: without a selection or an owned key it shows a message
  // and the popup stays open.
  if (m_selectedKey < 0 || ownedCount(m_selectedKey) <= 0) {
    PopupManager::sharedDirector()->pushPopup(
        this, PopupType_Message, TextManager::sharedDirector()->getText(TextKind_UI, kNoKeyText));
    return;
  }
  Json::Value body(Json::objectValue);
  body["part_id"] = m_selectedKey;
  // Sent before the removal, since leaving the parent may free the popup; nothing of it is used
  // afterwards.
  send_network(Request_RaidCreate, 0, body);
  removeFromParent();
}
