/*
 * Builds a left-edge panel with one box per special area, scrolls the boxes by touch and turns a
 * tap into the chosen area's dungeon list. init fills two parallel vectors, the boxes and their
 * area numbers, and onTouchEnded uses the row hit in the first to index the second. openArea
 * stores the choice in the shared game data, slides the whole layer left and then activates the
 * dungeon list. close works the other way: the frame slides out, the layer removes itself and the
 * previous layer moves back in.
 */
#include "world/SpecialAreaSelectLayer.h"

#include <string>

#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/Language.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseExponentialIn.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/LayerColor.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/LabelTTFScroll.h"
#include "framework/LanguageFont.h"
#include "framework/ScrollLayer.h"
#include "world/DungeonSelectLayer.h"
#include "world/ProgressMark.h"
#include "world/ScrollTap.h"
#include "world/SidePanel.h"

namespace {

constexpr int kSide = 0;  // the left edge
constexpr float kTitleSize = 20.0f;
constexpr float kTitleDrop = 4.0f;
constexpr float kCloseRise = 5.0f;
constexpr float kCloseScale = 0.7f;
const char* const kRemoveKey = "removePanel";
constexpr SidePanel::ListPlace kListPlace = {3.0f, 50.0f, 229.0f, 86.0f};
constexpr float kBoxPitch = 60.0f;
constexpr float kNameSize = 12.0f;
constexpr float kNameWidth = 196.0f;
const engine::Vec2 kNameAt(10.0f, 48.0f);
constexpr float kRightMargin = 10.0f;
constexpr float kEventY = 48.0f;
constexpr float kEventSize = 10.0f;
constexpr float kTimeY = 35.0f;
constexpr float kTimeSize = 8.0f;
constexpr float kMarkScale = 0.5f;
const engine::Vec2 kMarkAt(25.0f, 23.0f);

std::string uiText(int id) { return TextManager::sharedDirector()->getText(TextKind_UI, id); }

// A language outside the name table gives an empty name instead of a read past the array.
std::string nameOf(const SpecialArea& area) {
  const int language = getLanguage();
  return language >= 0 && language < kLocalizedNameCount ? area.names[language] : std::string();
}

// "%1" of the time-left text: whole hours, or whole minutes under an hour.
std::string timeLeftOf(int remainSec) {
  // Both divisions round down: 7199 s reads as 1 hour, 3599 s as 59 minutes and anything under 60
  // s as 0 minutes.
  const int hours = remainSec / 3600;
  const std::string amount =
      hours > 0 ? std::to_string(hours) + uiText(SpecialAreaSelectLayer::kHoursText)
                : std::to_string(remainSec / 60) + uiText(SpecialAreaSelectLayer::kMinutesText);
  std::string text = uiText(SpecialAreaSelectLayer::kTimeLeftText);
  const size_t at = text.find("%1");
  // A translation without the placeholder still shows the amount, at its end.
  if (at == std::string::npos) return text + amount;
  return text.replace(at, 2, amount);
}

// The anchor is the middle of the right edge, so x is where the text ends and longer text grows to
// the left.
engine::Label* rightLabel(const std::string& text, float size, float x, float y) {
  engine::Label* label = engine::Label::createWithTTF(text, currentLanguageFont(), size);
  label->setAnchorPoint({1.0f, 0.5f});
  label->setPosition(x, y);
  return label;
}

// The order of the checks is the priority: an area that is both a quest area and new gets the
// quest mark.
ProgressMark::Kind markOf(int areaNo) {
  if (GameUtil::checkQuestArea(areaNo)) return ProgressMark::Quest;
  if (GameUtil::checkNewArea(areaNo)) return ProgressMark::New;
  if (GameUtil::checkClearArea(areaNo)) return ProgressMark::Clear;
  return ProgressMark::None;
}

}  // namespace

SpecialAreaSelectLayer* SpecialAreaSelectLayer::create() {
  return engine::createAndInit<SpecialAreaSelectLayer>();
}

bool SpecialAreaSelectLayer::init() {
  if (!CommonLayer::init()) return false;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  engine::Sprite* frame = engine::Sprite::create("island_spdungeon_select_background.png");
  const engine::Size size = frame->getContentSize();
  // The layer takes the frame's size because openArea reads its own width to know how far left to
  // slide.
  setContentSize(size);
  addChild(frame);
  m_frame = frame;

  engine::Label* title =
      engine::Label::createWithTTF(TextManager::sharedDirector()->getText(TextKind_UI, kTitleText),
                                   currentLanguageFont(), kTitleSize);
  title->setPosition(size.width / 2.0f,
                     size.height - kTitleDrop - title->getContentSize().height / 2.0f);
  frame->addChild(title);

  // The frame has to be off the screen before the slide starts, since slideIn moves it from there.
  SidePanel::placeOut(frame, kSide);
  SidePanel::slideIn(frame, kSide, 0.0f);

  engine::Menu* menu = engine::Menu::create();
  menu->setPosition(0.0f, 0.0f);
  frame->addChild(menu);
  m_buttonMenu = menu;
  // The button is a child of the frame, which hangs from the top of the screen, so the screen's
  // bottom lies at frame height minus window height. A frame 300 high in a window 320 high puts
  // the button at -20 + 5 = -15, below the frame's own lower edge.
  engine::MenuItemSprite* button = SidePanel::addButton(
      menu, "text_closing.png", {size.width / 2.0f, size.height - win.height + kCloseRise},
      kCloseScale, [this](engine::Ref* sender) { menuButtonClicked(sender); });
  m_closeButton = button;

  std::vector<engine::Node*> boxes;
  for (const auto& [areaNo, area] : m_pGameData->specialDungeonInfo.areas) {
    engine::Node* box = makeAreaBox(&area);
    // A skipped area adds to none of the vectors, so one index means the same area in boxes,
    // m_boxes and m_boxAreas.
    if (!box) continue;
    box->setTag(static_cast<int>(boxes.size()));
    boxes.push_back(box);
    m_boxes.emplace_back(box);
    m_boxAreas.push_back(areaNo);
  }
  m_scroller = SidePanel::addList(frame, kListPlace, boxes, kBoxPitch);
  return true;
}

engine::Node* SpecialAreaSelectLayer::makeAreaBox(const SpecialArea* area) {
  if (!area) return nullptr;
  // Types 1 to 4 have their own box picture; any other value, such as 0 or 5, falls back to
  // picture 1.
  const int kind = area->event_type >= 1 && area->event_type <= 4 ? area->event_type : 1;
  engine::Sprite* box = engine::Sprite::create("SpecialAreaBox" + std::to_string(kind) + ".png");
  const engine::Size size = box->getContentSize();
  engine::Sprite* cover = engine::Sprite::create("SpecialAreaBox_Cover.png");
  cover->setPosition(size.width / 2.0f, cover->getContentSize().height / 2.0f + 1.0f);
  box->addChild(cover);

  LabelTTFScroll* name = LabelTTFScroll::create(nameOf(*area), currentLanguageFont(), kNameSize,
                                                kNameWidth, {0, 0, 0}, {255, 255, 255}, 1.0f);
  name->setAnchorPoint({0.0f, 0.5f});
  name->setPosition(kNameAt);
  box->addChild(name);

  // One event label at most: the drop event wins when both flags are set, and 0 stands for no
  // label.
  const int eventText = area->event_drop_yn != 0  ? kDropEventText
                        : area->event_exp_yn != 0 ? kExpEventText
                                                  : 0;
  if (eventText != 0) {
    box->addChild(rightLabel(uiText(eventText), kEventSize, size.width - kRightMargin, kEventY));
  }
  // Zero or negative time left shows no label. The text is made once here and does not count down
  // while the panel is open.
  if (area->remainSec > 0) {
    box->addChild(
        rightLabel(timeLeftOf(area->remainSec), kTimeSize, size.width - kRightMargin, kTimeY));
  }
  const ProgressMark::Kind mark = markOf(area->area_no);
  if (mark != ProgressMark::None) {
    engine::SkeletonAnimation* skeleton = ProgressMark::create(kMarkScale);
    skeleton->setPosition(kMarkAt);
    ProgressMark::show(skeleton, mark);
    box->addChild(skeleton);
  }
  return box;
}

bool SpecialAreaSelectLayer::onTouchBegan(engine::Touch* touch) {
  ScrollTap::began(m_scroller.get(), touch);
  return true;
}

void SpecialAreaSelectLayer::onTouchMoved(engine::Touch* touch) {
  ScrollTap::moved(m_scroller.get(), touch);
}

void SpecialAreaSelectLayer::onTouchEnded(engine::Touch* touch) {
  // A touch that ends as anything but a tap, such as a drag of the list, opens nothing.
  if (!ScrollTap::endedAsTap(m_scroller.get(), touch)) return;
  const int box = ScrollTap::rowAt(m_boxes, touch->getLocation());
  // A negative row means that the tap hit no box.
  if (box >= 0) openArea(m_boxAreas[box]);
}

void SpecialAreaSelectLayer::openArea(int areaNo) {
  const auto& areas = m_pGameData->specialDungeonInfo.areas;
  const auto found = areas.find(areaNo);
  if (found == areas.end()) return;  // the list was replaced under the panel
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  // Touches go off before the slide so that a second tap cannot open another list while the panel
  // is moving.
  setTouchEnabled(false);
  // The choice is stored before the dungeon list is created, so code run by its create can already
  // read it.
  m_pGameData->areaNo = areaNo;
  m_pGameData->mapSound = found->second.map_sound;
  m_pGameData->areaName = nameOf(found->second);
  DungeonSelectLayer* list = DungeonSelectLayer::create(3, kSide);
  if (!list) return;
  // The list is activated only when the slide is over; the reference captured by the callback
  // keeps it alive until then.
  engine::RefPtr<DungeonSelectLayer> held(list);
  // The layer itself moves here, not the frame, so the frame keeps its place within the layer.
  runAction(engine::Sequence::create(
      engine::EaseExponentialIn::create(
          engine::MoveTo::create(SidePanel::kSeconds, {-getContentSize().width, 0.0f})),
      engine::CallFunc::create([held] { held->activity(DungeonSelectLayer::kZOrder); })));
}

void SpecialAreaSelectLayer::onEnter() {
  CommonLayer::onEnter();
  m_topBarHold.hold();
}

void SpecialAreaSelectLayer::onExit() {
  // The removal scheduled by close captures this layer, so it is cancelled if the layer leaves the
  // scene first.
  unschedule(kRemoveKey);
  m_topBarHold.release();
  CommonLayer::onExit();
}

void SpecialAreaSelectLayer::menuButtonClicked(engine::Ref* /*sender*/) {
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  close();
}

void SpecialAreaSelectLayer::close() {
  if (CommonLayer* previous = getPreviousLayer()) {
    const float width = engine::Director::getInstance()->getWinSize().width;
    // The side is read from where the previous layer waits. In a window 480 wide, a layer 240 wide
    // waiting at -240 returns to 0, and one waiting at 480 returns to 240.
    const float x =
        previous->getPositionX() < width / 2.0f ? 0.0f : width - previous->getContentSize().width;
    // The delay lasts as long as this panel's slide out, so the two slides follow each other. The
    // action runs on the previous layer because this one is removed at about the time the delay
    // ends.
    previous->runAction(
        engine::Sequence::create(engine::DelayTime::create(SidePanel::kSeconds),
                                 engine::EaseExponentialOut::create(
                                     engine::MoveTo::create(SidePanel::kSeconds, {x, 0.0f}))));
  }
  SidePanel::slideOut(m_frame.get(), kSide, 0.0f);
  // Removal waits for the same time as the slide, so the frame is off the screen before it goes.
  scheduleOnce([this](float) { removeFromParent(); }, SidePanel::kSeconds, kRemoveKey);
  setTouchEnabled(false);
}

// The button menu has its own touch switch and must follow the layer's. It is null until init
// makes it, and a call before that switches the layer alone.
void SpecialAreaSelectLayer::setTouchEnabled(bool enabled) {
  CommonLayer::setTouchEnabled(enabled);
  if (m_buttonMenu) m_buttonMenu->setTouchEnabled(enabled);
}
