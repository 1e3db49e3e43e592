/*
 * Plays event scripts as a speaker portrait with text that reveals itself line by line. One shared
 * layer is moved from parent to parent: addTo attaches it and blocks the touches beneath,
 * setEventID loads a script, and removeUI detaches it and gives the touches back. Each script row
 * is cut into strips, which a scheduled tick fills one after another. A tap moves on by a line, a
 * page or a row, and after the last row it ends the script and tells the delegate.
 */
#include "world/EventLayer.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "core/DataSheet.h"
#include "core/SoundManager.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/CommonScene.h"
#include "framework/LanguageFont.h"
#include "framework/MenuTopUi.h"
#include "framework/Reparent.h"
#include "world/EventLayerDelegate.h"

namespace {

constexpr int kNextMarkBlinkTag = 1;
constexpr const char* kRevealKey = "EventLayer::reveal";
constexpr float kRevealInterval = 0.02f;
constexpr float kRevealPercentPerSecond = 200.0f;  // a strip fills in 0.5 s
constexpr float kMargin = 10.0f;
constexpr float kStripGap = 3.0f;
constexpr float kTextSize = 16.0f;
constexpr float kBannerTextSize = 12.0f;
constexpr float kBannerRise = 42.0f;
constexpr float kBannerSlide = 0.3f;
constexpr float kBannerEaseRate = 10.0f;
constexpr float kBannerHold = 2.0f;
constexpr int kSoundButton = 20;
constexpr int kSoundQuestStart = 18;
constexpr int kSoundQuestFinish = 19;

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

std::vector<std::string> paragraphsOf(const std::string& text) {
  std::vector<std::string> paragraphs;
  std::istringstream lines(text);
  std::string paragraph;
  while (std::getline(lines, paragraph)) paragraphs.push_back(paragraph);
  // Empty text still gives one empty paragraph, so the list is never empty. A trailing newline
  // adds no paragraph.
  if (paragraphs.empty()) paragraphs.emplace_back();
  return paragraphs;
}

const EventData* findScript(int eventId) {
  const auto& events = DataSheet::getInstance()->m_eventDataMap;
  auto found = events.find(eventId);
  // A script without rows counts as missing, so callers may read lines.begin() on any result that
  // is not null.
  if (found == events.end() || found->second.lines.empty()) return nullptr;
  return &found->second;
}

}  // namespace

EventLayer* EventLayer::pEventLayer = nullptr;

EventLayer* EventLayer::sharedDirector() {
  if (!pEventLayer) {
    // Lives for the whole run.
    pEventLayer = new EventLayer();
    pEventLayer->init();
  }
  return pEventLayer;
}

bool EventLayer::init() {
  if (!Layer::init()) return false;
  const engine::Size win = winSize();
  setSwallowsTouches(true);

  m_content = engine::Layer::create();
  m_content->setPosition(0.0f, 0.0f);
  addChild(m_content);
  // The dark shade sits at -1, behind the box and the speaker.
  m_content->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 100)), -1);

  m_menu = engine::Menu::create();
  m_menu->setPosition(0.0f, 0.0f);
  m_content->addChild(m_menu, 1);

  m_scriptBox = engine::Sprite::create("script_box.png");
  m_scriptBox->setAnchorPoint({0.5f, 0.0f});
  m_scriptBox->setPosition(win.width / 2.0f, 0.0f);
  m_content->addChild(m_scriptBox);
  const float boxHeight = m_scriptBox->getContentSize().height;

  m_nextMark = engine::Sprite::create("script_box_arrow.png");
  m_nextMark->setAnchorPoint({1.0f, 0.0f});
  m_nextMark->setPosition(win.width - kMargin, 3.0f);
  m_content->addChild(m_nextMark);

  m_skipButton = engine::Sprite::create("skip_button.png");
  m_skipButton->setAnchorPoint({1.0f, 0.0f});
  m_skipButton->setPosition(win.width - kMargin, boxHeight - 1.0f);
  m_content->addChild(m_skipButton);
  return true;
}

void EventLayer::setTouchEnabled(bool enabled) {
  Layer::setTouchEnabled(enabled);
  // The menu has its own touch switch, and it is null until init builds it.
  if (m_menu) m_menu->setEnabled(enabled);
}

// --- starting and ending -----------------------------------------------------------------------

bool EventLayer::setEventID(int eventId) {
  if (eventId == 0) {
    // The delegate and the ended id are copied out before the state is cleared, so a script or
    // delegate set from within notifyEventEnd is not wiped afterwards. The id is 0 when nothing
    // was playing.
    EventLayerDelegate* delegate = m_delegate;
    const int ended = m_playing ? m_script.event_id : 0;
    m_delegate = nullptr;
    m_playing = false;
    m_script = EventData();
    m_rowSequence = 0;
    m_nextMark->stopActionByTag(kNextMarkBlinkTag);
    unschedule(kRevealKey);
    // Nothing of the ended script stays for the next attachment to show.
    removeStrips();
    m_speaker.remove();
    // Last: the delegate may start the next script from here.
    if (delegate) delegate->notifyEventEnd(ended);
    return true;
  }

  removeQuestBanner();
  const EventData* script = findScript(eventId);
  // An unknown id or an empty script clears the playing state, so getCurrentRow gives null and
  // taps find no row to advance.
  if (!script) {
    m_playing = false;
    m_script = EventData();
    m_rowSequence = 0;
    return false;
  }
  // The script is copied, so row pointers from getCurrentRow point into m_script and hold until
  // the next setEventID.
  m_script = *script;
  m_playing = true;
  m_rowSequence = m_script.lines.begin()->first;
  drawEvent();
  // Stopping the old blink first keeps a single one running when a script starts while another is
  // still playing.
  m_nextMark->stopActionByTag(kNextMarkBlinkTag);
  engine::Action* blink = engine::RepeatForever::create(engine::Blink::create(2.0f, 1));
  blink->setTag(kNextMarkBlinkTag);
  m_nextMark->runAction(blink);
  schedule([this](float dt) { activeLabelProgressTick(dt); }, kRevealInterval, kRevealKey);
  return true;
}

void EventLayer::endFromTap() {
  // Detach first: notifyEventEnd may attach this layer again for a following script, and a later
  // removeUI would take that new attachment down.
  removeUI();
  setEventID(0);
}

// --- attaching -------------------------------------------------------------------------------------

void EventLayer::setParentTouch(engine::Node* parent, bool enabled) {
  // A scene passes the switch to its current layer and takes it itself when it has none. The layer
  // is looked up at each call, so the scene must have the same current layer at addTo and removeUI
  // for the enable to reach what was disabled. A parent that is neither scene nor layer is left
  // alone.
  if (auto* scene = dynamic_cast<CommonScene*>(parent)) {
    if (CommonLayer* current = scene->getCurrentLayer()) {
      current->setTouchEnabled(enabled);
    } else {
      scene->setTouchEnabled(enabled);
    }
  } else if (auto* layer = dynamic_cast<engine::Layer*>(parent)) {
    layer->setTouchEnabled(enabled);
  }
}

void EventLayer::addTo(engine::Node* layer, EventLayerDelegate* delegate, int zOrder) {
  if (!layer) return;
  // Must be read before reparentNode, after which the layer has a parent in any case.
  const bool wasAttached = getParent() != nullptr;
  reparentNode(this, layer, zOrder);
  setParentTouch(layer, false);
  setTouchEnabled(true);
  // One raise per attachment, so one removeUI always balances it.
  if (!wasAttached) MenuTopUi::sharedDirector()->pushTouchDisable();
  m_delegate = delegate;
}

void EventLayer::removeUI() {
  engine::Node* parent = getParent();
  // Without a parent nothing was raised, so a second call does not lower the touch block twice.
  if (!parent) return;
  setParentTouch(parent, true);
  removeFromParentAndCleanup(false);
  MenuTopUi::sharedDirector()->popTouchDisable();
}

// --- rows and strips -------------------------------------------------------------------------------

const EventDetailData* EventLayer::getCurrentRow() const {
  if (!m_playing) return nullptr;
  auto row = m_script.lines.find(m_rowSequence);
  return row == m_script.lines.end() ? nullptr : &row->second;
}

void EventLayer::removeStrips() {
  // Only the shown strips are children of m_content; the others are held by m_allStrips alone.
  // m_currentStrip is a plain pointer into these lists and has to be cleared with them.
  for (const auto& strip : m_shownStrips) strip->removeFromParent();
  m_shownStrips.clear();
  m_allStrips.clear();
  m_page = 0;
  m_stops.clear();
  m_currentStrip = nullptr;
}

void EventLayer::drawEvent() {
  const EventDetailData* row = getCurrentRow();
  if (!row) return;
  const engine::Size win = winSize();
  const float boxHeight = m_scriptBox->getContentSize().height;
  m_speaker.remove();
  m_speaker = EventPortrait::draw(m_content, *row, boxHeight);
  removeStrips();

  // Each paragraph is laid out once and cut into one strip per rendered line.
  engine::Label* label = engine::Label::createWithTTF(
      "asdf", currentLanguageFont(), kTextSize, engine::Size(win.width - 2.0f * kMargin, 0.0f));
  // The one-line sample gives the height of a rendered line, the unit for cutting the paragraphs.
  const float lineHeight = label->getContentSize().height;
  const std::string text =
      TextManager::sharedDirector()->getText(TextKind_Text, row->event_text_id);
  for (const std::string& paragraph : paragraphsOf(text)) {
    label->setString(paragraph);
    const engine::Size size = label->getContentSize();
    // The small deduction absorbs rounding: a ratio of 2.0005 gives 2 lines instead of 3, while
    // 2.1 still gives 3.
    const int lines =
        lineHeight > 0.0f ? static_cast<int>(std::ceil(size.height / lineHeight - 0.001f)) : 0;
    for (int j = 0; j < lines; ++j) {
      engine::Sprite* picture = engine::Sprite::createWithLabel(label);
      // Each strip has a picture of the whole paragraph and shows just the window of line j.
      picture->setTextureRect(engine::Rect(0.0f, j * lineHeight, size.width, lineHeight));
      engine::ProgressTimer* strip = engine::ProgressTimer::create(picture);
      strip->setType(engine::ProgressTimer::Type::BAR);
      // A midpoint at the left edge and a change rate in x alone make the strip fill from left to
      // right.
      strip->setMidpoint({0.0f, 0.5f});
      strip->setBarChangeRate({1.0f, 0.0f});
      strip->setPercentage(0.0f);
      strip->setAnchorPoint({0.0f, 1.0f});
      const int n = static_cast<int>(m_allStrips.size());
      // The remainder is the line within the page, so the first strip of each page returns to the
      // top of the box.
      strip->setPosition(kMargin,
                         boxHeight - kMargin - (n % kLinesPerPage) * (lineHeight + kStripGap));
      m_allStrips.emplace_back(strip);
    }
    const int count = static_cast<int>(m_allStrips.size());
    // Stops are strip counts at which the reveal waits for a tap: the end of each paragraph and
    // each full page. Paragraphs of 2 and 3 lines give stops at 2 and 5, so strip 1 follows strip
    // 0 by itself, but strip 2 needs a tap.
    m_stops.insert(count);
    for (int page = kLinesPerPage; page <= count; page += kLinesPerPage) m_stops.insert(page);
  }
  // With no strips m_currentStrip stays null, which counts as full, so the next tap goes on to the
  // following row.
  if (!m_allStrips.empty()) showStrip(0);
}

void EventLayer::showStrip(int index) {
  // The index must be within m_allStrips and directly follow the strips shown so far, because the
  // next index is worked out from m_page and the number shown.
  engine::ProgressTimer* strip = m_allStrips[index].get();
  m_content->addChild(strip);
  m_shownStrips.emplace_back(strip);
  m_currentStrip = strip;
}

void EventLayer::fillCurrentStrip() {
  if (m_currentStrip) m_currentStrip->setPercentage(100.0f);
}

bool EventLayer::currentStripFull() const {
  return !m_currentStrip || m_currentStrip->getPercentage() >= 100.0f;
}

void EventLayer::activeLabelProgressTick(float dt) {
  if (!m_currentStrip) return;
  // A tick of 0.02 s adds about 4 points, so some 25 ticks fill a strip. The value is kept to
  // whole points.
  const float percentage =
      std::min(100.0f, std::floor(m_currentStrip->getPercentage() + dt * kRevealPercentPerSecond));
  m_currentStrip->setPercentage(percentage);
  // Starts the next line of the paragraph. At a stop nextRow returns false, and the later ticks
  // change nothing until a tap.
  if (percentage >= 100.0f) nextRow();
}

bool EventLayer::nextRow() {
  if (!getCurrentRow()) return false;
  // The full pages already turned plus the strips on this page give the index of the next strip.
  const int next = m_page * kLinesPerPage + static_cast<int>(m_shownStrips.size());
  if (m_stops.count(next) > 0 || next >= static_cast<int>(m_allStrips.size())) return false;
  // A tap can arrive in the middle of a line, which is then completed before the next one starts.
  fillCurrentStrip();
  showStrip(next);
  return true;
}

// Handles a tap where nextRow has stopped: on to the next paragraph, page or row. False means the
// script has no further row.
bool EventLayer::nextSequence() {
  if (!getCurrentRow()) return false;
  const int next = m_page * kLinesPerPage + static_cast<int>(m_shownStrips.size());
  if (next < static_cast<int>(m_allStrips.size())) {
    if (static_cast<int>(m_shownStrips.size()) == kLinesPerPage) {
      // On a full page the first tap completes the last line, and a second one turns the page, so
      // no text disappears half revealed.
      if (!currentStripFull()) {
        fillCurrentStrip();
        return true;
      }
      // `next` stays right across the turn: it equals the new page number times kLinesPerPage,
      // with no strips shown yet.
      ++m_page;
      for (const auto& strip : m_shownStrips) strip->removeFromParent();
      m_shownStrips.clear();
    }
    fillCurrentStrip();
    showStrip(next);
    return true;
  }
  if (!currentStripFull()) {
    fillCurrentStrip();
    return true;
  }
  removeStrips();
  // Row numbers may have gaps: with rows 1 and 5, the row after 1 is 5.
  auto following = m_script.lines.upper_bound(m_rowSequence);
  if (following == m_script.lines.end()) return false;
  m_rowSequence = following->first;
  drawEvent();
  return true;
}

void EventLayer::onTouchEnded(engine::Touch* touch) {
  // The skip button is a child of m_content, so the touch is brought into that space before its
  // bounding box is tested.
  const engine::Vec2 point = m_content->convertToNodeSpace(touch->getLocation());
  if (m_skipButton->getBoundingBox().containsPoint(point)) {
    SoundManager::getInstance()->playSound(kSoundButton);
    endFromTap();
    return;
  }
  // The order matters: nextRow goes on within a paragraph, and nextSequence runs only when that is
  // refused. The script ends when both return false.
  if (nextRow() || nextSequence()) return;
  endFromTap();
}

// --- quest scripts ---------------------------------------------------------------------------------

engine::Node* EventLayer::getQuestBanner() const {
  return m_content->getChildByTag(kQuestBannerTag);
}

void EventLayer::removeQuestBanner() {
  if (engine::Node* banner = getQuestBanner()) banner->removeFromParent();
}

bool EventLayer::setQuestIDStart(int questId, bool banner) {
  const auto& quests = DataSheet::getInstance()->m_questDataMap;
  auto quest = quests.find(questId);
  // Checked before anything changes, so a quest without a playable start script leaves the running
  // one untouched.
  if (quest == quests.end() || !findScript(quest->second.start_event)) return false;
  const int nameTextId = quest->second.quest_nm;
  // Must come before the banner is shown, since loading a script removes any banner.
  setEventID(quest->second.start_event);
  removeQuestBanner();
  if (banner) {
    showQuestBanner(nameTextId);
    SoundManager::getInstance()->playSound(kSoundQuestStart);
  }
  return true;
}

bool EventLayer::setQuestIDFinish(int questId) {
  const auto& quests = DataSheet::getInstance()->m_questDataMap;
  auto quest = quests.find(questId);
  // As at the start of a quest, a failed check leaves the running script alone. A finish has its
  // own sound and no banner.
  if (quest == quests.end() || !findScript(quest->second.finish_event)) return false;
  setEventID(quest->second.finish_event);
  removeQuestBanner();
  SoundManager::getInstance()->playSound(kSoundQuestFinish);
  return true;
}

void EventLayer::showQuestBanner(int nameTextId) {
  const engine::Size win = winSize();
  engine::SkeletonAnimation* banner =
      engine::SkeletonAnimation::createWithFile("newquest.json", "newquest.atlas", 0.5f);
  // Starts 42 above the top edge, slides down to it in 0.3 s, holds for 2 s, slides back and
  // removes itself, about 2.6 s in all.
  banner->setPosition(win.width / 2.0f, win.height + kBannerRise);
  banner->setAnimation(0, "noani", false);
  engine::Label* name = engine::Label::createWithTTF(
      TextManager::sharedDirector()->getText(TextKind_Text, nameTextId), currentLanguageFont(),
      kBannerTextSize, engine::Size(160.0f, 0.0f), engine::TextHAlignment::CENTER,
      engine::TextVAlignment::CENTER);
  name->setPosition(34.0f, -19.0f);
  banner->addChild(name);
  m_content->addChild(banner, 0, kQuestBannerTag);
  banner->runAction(engine::Sequence::create(
      engine::EaseOut::create(engine::MoveTo::create(kBannerSlide, {win.width / 2.0f, win.height}),
                              kBannerEaseRate),
      engine::CallFunc::create([this, banner] { newQuestSFX(banner); }),
      engine::DelayTime::create(kBannerHold),
      engine::EaseIn::create(
          engine::MoveTo::create(kBannerSlide, {win.width / 2.0f, win.height + kBannerRise}),
          kBannerEaseRate),
      engine::RemoveSelf::create()));
}

void EventLayer::newQuestSFX(engine::Node* banner) {
  // A node that is not a skeleton animation, or null, is ignored.
  if (auto* animation = dynamic_cast<engine::SkeletonAnimation*>(banner))
    animation->setAnimation(0, "normal", false);
}
