/*
 * Pairs the shared monster inventory list on the right with a sliding panel on the left that
 * describes the tapped monster. The list reports taps through callback_twoFrameLayer;
 * setShowMonster then stores the monster's sequence number and table id, and the page builders
 * read those two fields. Pages are rebuilt from nothing for each monster, while the tabs merely
 * switch which page is visible. The lock button sends a request, and its marks change only when
 * callback_network runs. Touches are claimed just for the panel's arrow and the rating list,
 * leaving the rest to the inventory.
 */
#include "basecamp/BasecampHomeMonsterBox.h"

#include <algorithm>
#include <string>

#include "basecamp/HouseTabWindow.h"
#include "basecamp/MonsterEvolutionLine.h"
#include "basecamp/MonsterInfoFormat.h"
#include "basecamp/MonsterInfoLayer.h"
#include "basecamp/MonsterInvenLayer.h"
#include "core/ActorStat.h"
#include "core/GameConstants.h"
#include "core/GameUtil.h"
#include "core/MonData.h"
#include "core/MonsterManager.h"
#include "core/SkillData.h"
#include "core/SoundManager.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"
#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/LanguageFont.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/ScrollLayer.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"

namespace {

constexpr int kButtonSound = 20;
constexpr int kPanelType = 2;
constexpr int kAheadOfListPriority = -1;
constexpr float kFigureScale = 0.5f;
constexpr float kFigureY = 80.0f;
constexpr float kCardScale = 0.8f;
constexpr float kStarScale = 0.7f;
constexpr float kCaptionWidth = 50.0f;
constexpr int kCharacterCaption = 70;
constexpr int kSpeciesCaption = 66;
constexpr int kCostCaption = 77;
constexpr int kMaximumText = 72;
constexpr int kTurnsCaption = 78;
constexpr int kTurnsUnit = 170;
constexpr int kFirstStatName = 17;    // HP, attack, speed
constexpr int kFirstRatingName = 20;  // stats 3 to 9
// Skills of this grade show their name without a level; see skillLevelSuffix.
constexpr int kSkillGradeWithoutLevel = 3;
const engine::Vec2 kBasePoint(-9.0f, 0.0f);
const engine::Color3B kPressedTint = kPalette[0];
const engine::Color3B kNumberColour = kPalette[2];
const engine::Color3B kCostColour = kPalette[3];
const engine::Color3B kWhite = kPalette[14];
// Row k here is captioned with naming text kFirstStatName + k, so reordering this array would put
// values under the wrong names.
const eActorStat kStatRows[] = {eActorStat_Hp, eActorStat_Attack, eActorStat_Speed};
constexpr const char* kButtonTexts[] = {"button_txt_monhouse01.png", "button_txt_monhouse02.png",
                                        "button_txt_monhouse03.png"};

const char* uiText(int id) { return TextManager::sharedDirector()->getText(TextKind_UI, id); }
const char* namingText(int id) {
  return TextManager::sharedDirector()->getText(TextKind_Naming, id);
}

// Attaches the label to its parent before returning it, so callers can ignore the result unless
// they need to adjust the label further. The position is in the parent's coordinates.
engine::Label* label(const std::string& text, float size, const engine::Color3B& colour,
                     const engine::Vec2& anchor, const engine::Vec2& at, engine::Node* parent) {
  engine::Label* made = engine::Label::createWithTTF(text, currentLanguageFont(), size);
  made->setColor(colour);
  made->setAnchorPoint(anchor);
  made->setPosition(at);
  parent->addChild(made);
  return made;
}

engine::Sprite* picture(const char* file, const engine::Vec2& at, engine::Node* parent) {
  engine::Sprite* made = engine::Sprite::create(file);
  made->setPosition(at);
  parent->addChild(made);
  return made;
}

// A button face: the picture with its language text at the middle, tinted when pressed.
engine::Sprite* buttonFace(const char* text, bool tinted) {
  engine::Sprite* face = engine::Sprite::create("moninfo_btna.png");
  if (tinted) face->setColor(kPressedTint);
  // The lock button passes no text and gets a bare face, because its two lock pictures are laid
  // over the button later.
  if (text) {
    const engine::Size size = face->getContentSize();
    picture(GameUtil::getFileName2MultiLanguage(text), {size.width / 2.0f, size.height / 2.0f},
            face);
  }
  return face;
}

}  // namespace

BasecampHomeMonsterBox* BasecampHomeMonsterBox::create() {
  return engine::createAndInit<BasecampHomeMonsterBox>();
}

// The origin shared by the pages and the button row: the middle of the left panel, moved 9 to the
// left. Coordinates inside a page are relative to it.
engine::Vec2 BasecampHomeMonsterBox::basePoint() const {
  return engine::Vec2(m_leftX, m_designSize.height / 2.0f) + kBasePoint;
}

bool BasecampHomeMonsterBox::init() {
  if (!CommonTwoFrameLayer::init("campisland_bg.png", kWhite, kPanelType)) return false;
  MonsterInvenLayer* list = MonsterInvenLayer::getInstance();
  // The list is a single shared instance that may still hang under another window, and a node can
  // have only one parent.
  list->removeFromParent();
  m_rightPanel->addChild(list);
  list->setInventoryType(MonsterInvenLayer::Inven_Box, 0, Json::Value());

  // Ahead of the list: the open panel's arrow lies over it. Only the arrow and the
  // ratings are claimed, so every other touch still reaches the list.
  setTouchPriority(kAheadOfListPriority);
  const engine::Vec2 base = basePoint();
  // Centred 9 inside the panel's right edge, the middle of the 18-wide strip that
  // openMonsterInfoBox leaves out of its slide.
  m_arrow = picture("box_moninfo_arrow.png",
                    {m_leftX + kPanelWidth / 2.0f - 9.0f, m_designSize.height / 2.0f}, m_leftPanel);
  // Flipped with the glow showing is the look of the closed panel, the same as openMonsterInfoBox
  // sets for it.
  m_arrow->setFlippedX(true);
  m_arrowGlow =
      engine::SkeletonAnimation::createWithFile("arrowglowline.json", "arrowglowline.atlas", 0.5f);
  m_arrowGlow->setPosition(m_arrow->getContentSize().width / 2.0f,
                           m_arrow->getContentSize().height / 2.0f);
  m_arrowGlow->setAnimation(0, "animation", true);
  m_arrow->addChild(m_arrowGlow);
  // All pages share one origin and lie above the panel's own content; setMonsterInfoLayerType
  // keeps one of them visible at a time.
  for (int page = 0; page < kPageCount; ++page) {
    m_pages[page] = engine::Node::create();
    m_pages[page]->setPosition(base);
    m_leftPanel->addChild(m_pages[page], 1);
  }

  for (int tag = 0; tag < kButtonCount; ++tag) {
    // The tag serves as the index into the texts and into m_buttons. The texts cover just the tags
    // before Button_Lock, hence the test.
    const char* text = tag < Button_Lock ? kButtonTexts[tag] : nullptr;
    // The third face is the disabled one. It is tinted like the pressed face, so the tab of the
    // open page, which is disabled, looks held down.
    engine::MenuItemSprite* button = engine::MenuItemSprite::create(
        buttonFace(text, false), buttonFace(text, true), buttonFace(text, true),
        [this](engine::Ref* sender) { menuButtonClicked(sender); });
    button->setTag(tag);
    // Buttons stand 60 apart starting at -90: tag 0 at -90, tag 1 at -30, tag 3 at 90.
    button->setPosition(base + engine::Vec2(-90.0f + 60.0f * static_cast<float>(tag), -142.0f));
    m_panelMenu->addChild(button);
    m_buttons[tag] = button;
  }
  engine::MenuItemSprite* lock = m_buttons[Button_Lock];
  const engine::Vec2 middle(lock->getContentSize().width / 2.0f,
                            lock->getContentSize().height / 2.0f);
  m_lockedPicture = picture("moninfo_locka.png", middle, lock);
  m_unlockedPicture = picture("moninfo_lockb.png", middle, lock);
  // Both calls need the buttons, pages and lock pictures made above. With no monster chosen yet,
  // they show the open lock and an empty info page.
  setMonsterLockButton();
  setMonsterInfoLayerType(Button_Info);
  return true;
}

// Looks the monster up by sequence number on every call instead of keeping a pointer, so a change
// in the monster store cannot leave a stale one here. Callers must handle null, which also stands
// for nothing chosen yet.
const UserMonster* BasecampHomeMonsterBox::getShownMonster() const {
  return m_shownSeq > 0 ? MonsterManager::sharedDirector()->getMonster(m_shownSeq) : nullptr;
}

engine::MenuItemSprite* BasecampHomeMonsterBox::getButton(int tag) const {
  return tag >= 0 && tag < kButtonCount ? m_buttons[tag] : nullptr;
}

engine::Node* BasecampHomeMonsterBox::getPage(int page) const {
  return page >= 0 && page < kPageCount ? m_pages[page] : nullptr;
}

// Level 3 of 5 gives "(LV.3)", level 5 of 5 gives "(LV.MAX)", and a skill of the grade without
// levels gives an empty string whatever its level.
std::string BasecampHomeMonsterBox::skillLevelSuffix(int level, int maxLevel, int grade) {
  if (grade == kSkillGradeWithoutLevel) return std::string();
  return level == maxLevel ? "(LV.MAX)" : "(LV." + std::to_string(level) + ")";
}

void BasecampHomeMonsterBox::menuButtonClicked(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  SoundManager::getInstance()->playSound(kButtonSound);
  setMonsterInfoLayerType(button->getTag());
}

// Info and skill are tabs that switch pages, while detail and lock act on the shown monster and do
// nothing when there is none. No case makes the rune page visible.
void BasecampHomeMonsterBox::setMonsterInfoLayerType(int tag) {
  switch (tag) {
    case Button_Info:
    case Button_Skill:
      // Enabling all buttons first releases the previous tab; the chosen one is then disabled so
      // that it cannot be tapped again.
      for (engine::MenuItemSprite* button : m_buttons) button->setEnabled(true);
      m_buttons[tag]->setEnabled(false);
      for (engine::Node* page : m_pages) page->setVisible(false);
      m_pages[tag == Button_Info ? Page_Info : Page_Skill]->setVisible(true);
      break;
    case Button_Detail:
      if (getShownMonster()) {
        MonsterInfoLayer* detail = MonsterInfoLayer::getInstance();
        // The detail page is shared between windows, so it is taken off its old parent before it
        // is filled. It opens only if monSetting accepts the monster.
        detail->removeFromParent();
        if (detail->monSetting(0, m_shownSeq, {})) detail->activity(0);
      }
      break;
    case Button_Lock:
      if (const UserMonster* monster = getShownMonster()) {
        // Touches and the button are switched off before sending, so a second tap cannot send
        // another request while this one is pending. callback_network enables the button again.
        setTouchEnabled(false);
        m_buttons[Button_Lock]->setEnabled(false);
        Json::Value body(Json::objectValue);
        body["mon_seq"] = m_shownSeq;
        // Sends the wanted state, not the current one: a locked monster sends 0 to unlock, an
        // unlocked one sends 1.
        body["lock_yn"] = monster->locked ? 0 : 1;
        NetworkManager::sharedDirector()->Send_Data(Request_MonsterLock, 0, body);
      }
      break;
    default:
      break;
  }
}

// Exactly one of the two pictures is visible. Having no monster counts as unlocked.
void BasecampHomeMonsterBox::setMonsterLockButton() {
  const UserMonster* monster = getShownMonster();
  const bool locked = monster && monster->locked;
  m_lockedPicture->setVisible(locked);
  m_unlockedPicture->setVisible(!locked);
}

// Makes the card's monster the shown one and rebuilds everything that depends on it. A null card,
// an unknown monster or a missing table row changes nothing, so the panel keeps its earlier
// content.
void BasecampHomeMonsterBox::setShowMonster(MonsterBox* card) {
  const UserMonster* monster =
      card ? MonsterManager::sharedDirector()->getMonster(card->getSeq()) : nullptr;
  const monData* row = monster ? findMonsterRow(monster->mon_id) : nullptr;
  if (!row) return;
  // Both fields must be set before the page builders run, as they take the monster from here and
  // not from a parameter.
  m_shownSeq = monster->seq;
  m_shownRow = row->mon_id;
  // The old mark is cleared before the new one is set. In the other order, tapping the card
  // already chosen would leave it unmarked.
  if (m_chosenCard) m_chosenCard->setShowSelect(0);
  card->setShowSelect(1);
  m_chosenCard = card;
  setMonsterInfo();
  setMonsterSkillInfo();
  setMonsterRuneInfo();
  // The figure belongs to the panel and not to a page, so it stays in view when the tabs switch
  // and must be removed by hand when the monster changes.
  if (m_figure) m_figure->removeFromParent();
  m_figure = engine::SkeletonAnimation::createWithFile(row->skeleton + ".json",
                                                       row->skeleton + ".atlas", kFigureScale);
  m_figure->setPosition(m_leftX, kFigureY);
  m_figure->setAnimation(0, "idle1", true);
  m_leftPanel->addChild(m_figure);
  setMonsterLockButton();
}

void BasecampHomeMonsterBox::setMonsterInfo() {
  engine::Node* page = m_pages[Page_Info];
  page->removeAllChildren();
  // Both pointed to nodes under the page that was just emptied. They are cleared before any
  // return, because callback_network and the touch handlers test them for null before use.
  m_infoCard = nullptr;
  m_ratingScroll = nullptr;
  const UserMonster* monster = getShownMonster();
  const monData* row = findMonsterRow(m_shownRow);
  if (!monster || !row) return;

  const engine::Vec2 cardAt(-84.0f, 112.0f);
  m_infoCard = MonsterBox::create();
  m_infoCard->setMonster(m_shownSeq);
  m_infoCard->setScale(kCardScale);
  m_infoCard->setPosition(cardAt);
  m_infoCard->setShowLock(monster->locked);
  page->addChild(m_infoCard);
  // The rarity of the last evolution form sets how many empty stars are drawn; the monster's own
  // rarity then fills them from the left. Rarity 3 with 5 reachable gives five backs and three
  // stars over the first three. The backs must come first in the list so that the stars cover
  // them.
  const int reachable = MonsterEvolutionLine::lastForm(*row).getRare();
  for (const auto& [file, count] : {std::make_pair("rare_star_back.png", reachable),
                                    std::make_pair("rare_star.png", row->getRare())}) {
    for (int k = 0; k < count; ++k) {
      picture(file, cardAt + engine::Vec2(-20.0f + 11.0f * static_cast<float>(k), 31.0f), page)
          ->setScale(kStarScale);
    }
  }
  // The content size does not include the node's scale, so it is multiplied here to find how wide
  // the card appears and to start the name beside it.
  const float cardWidth = m_infoCard->getContentSize().width * kCardScale;
  label(row->getName(), 14.0f, kWhite, {0.0f, 0.5f},
        cardAt + engine::Vec2(cardWidth / 2.0f + 10.0f, 18.0f), page);

  picture("box_moninfo_line.png", {0.0f, 150.0f}, page);
  picture("box_moninfo_line.png", {0.0f, 82.0f}, page);
  TextManager* texts = TextManager::sharedDirector();
  const std::pair<int, const char*> captions[] = {
      {kCharacterCaption, texts->getMonsterTypeText(row->getMonCha())},
      {kSpeciesCaption, texts->getMonsterSpeciesText(row->getSpecies())}};
  // The captions go down from 111 to 97, while the two number boxes further on go up from 97 to
  // 111. The cost therefore lines up with the species and the number with the character.
  float captionY = 111.0f;
  for (const auto& [caption, value] : captions) {
    engine::Sprite* box = picture("box_moninfo_txtbg01.png", {-6.0f, captionY}, page);
    const engine::Size size = box->getContentSize();
    label(std::string(uiText(caption)) + ":", 10.0f, kWhite, {0.0f, 0.5f},
          {5.0f, size.height / 2.0f}, box);
    // A type or species without a text shows as empty; building a string from a null pointer would
    // be undefined.
    engine::Label* shown = label(value ? value : "", 10.0f, kWhite, {1.0f, 0.5f},
                                 {size.width - 5.0f, size.height / 2.0f}, box);
    // Long values are fitted to this width so they do not run into the caption at the left of the
    // same box.
    GameUtil::setScale2Width(shown, kCaptionWidth);
    captionY -= 14.0f;
  }
  const std::pair<std::string, engine::Color3B> numbers[] = {
      {std::string(uiText(kCostCaption)) + ":" + std::to_string(row->getCost()), kCostColour},
      {"No." + std::to_string(row->mon_id), kNumberColour}};
  float numberY = 97.0f;
  for (const auto& [text, colour] : numbers) {
    engine::Sprite* box = picture("box_moninfo_txtbg02.png", {75.0f, numberY}, page);
    label(text, 10.0f, colour, {0.5f, 0.5f},
          {box->getContentSize().width / 2.0f, box->getContentSize().height / 2.0f}, box);
    numberY += 14.0f;
  }

  engine::Sprite* gauge = picture("box_moninfo_levelgauge_bg.png", {0.0f, 56.0f}, page);
  const engine::Size gaugeSize = gauge->getContentSize();
  engine::ProgressTimer* bar =
      engine::ProgressTimer::create(engine::Sprite::create("box_moninfo_levelgauge.png"));
  bar->setType(engine::ProgressTimer::Type::BAR);
  // The gauge fills from its left edge and only in width.
  bar->setMidpoint({0.0f, 0.0f});
  bar->setBarChangeRate({1.0f, 0.0f});
  bar->setPercentage(MonsterInfoFormat::experiencePercent(monster->mon_min_exp,
                                                          monster->mon_max_exp, monster->mon_exp));
  bar->setPosition(gaugeSize.width / 2.0f, gaugeSize.height / 2.0f);
  gauge->addChild(bar);
  label("Lv:" + std::to_string(monster->mon_lv) + "(" + uiText(kMaximumText) +
            std::to_string(row->getMaxLevel()) + ")",
        10.0f, kWhite, {0.5f, 0.5f}, {0.0f, 56.0f + 12.0f}, page);

  // Must follow setMonster on the card, since makeStatTextBox takes the sequence number from the
  // card.
  for (int stat = 0; stat < 3; ++stat) makeStatTextBox(stat, m_infoCard);

  engine::Sprite* ratings = picture("box_moninfo_txtbg05.png", {0.0f, -64.0f}, page);
  const engine::Size box = ratings->getContentSize();
  // The view is 4 lower than its picture, and the clamp keeps a very small picture from giving a
  // negative height.
  const float viewHeight = std::max(box.height - 4.0f, 0.0f);
  m_ratingScroll =
      ScrollLayer::scrollViewWithRect({0.0f, 2.0f, box.width, viewHeight}, ScrollLayer::kVertical);
  // Without a scroll layer the page simply ends here, and the touch handlers find a null pointer
  // and skip it.
  if (!m_ratingScroll) return;
  ratings->addChild(m_ratingScroll);
  // Tall enough for every row, and never less than the fixed minimum.
  const float content = std::max(kRatingContentHeight, kRatingStep * kRatingCount);
  m_ratingScroll->setContentLayerSize({box.width, content});
  engine::Node* rows = m_ratingScroll->getContentLayer();
  for (int i = 0; i < kRatingCount; ++i) {
    // Counts on from the critical stat, so the enum values after it must be consecutive and in the
    // same order as the naming texts from kFirstRatingName on.
    const auto stat = static_cast<eActorStat>(eActorStat_Critical + i);
    // Rows are placed from the top, each centred in its step. With a step of 20 and a content
    // height of 140, the first is at 130 and the second at 110.
    const float y = content - kRatingStep * static_cast<float>(i) - kRatingStep / 2.0f;
    label(namingText(kFirstRatingName + i), 10.0f, kWhite, {0.0f, 0.5f}, {10.0f, y}, rows);
    label(std::to_string(GameUtil::statCalc(m_shownSeq, stat, true)) + "%", 10.0f, kWhite,
          {1.0f, 0.5f}, {box.width - 10.0f, y}, rows);
  }
  m_ratingScroll->resumeScrollTimer();
}

// Draws one main stat on the info page: the caption at the left, the value 35 short of the right
// edge, and a smaller box centred on that edge for the bonus. Rows 0, 1 and 2 lie at y 35, 16 and
// -3. A row outside that range or a null card draws nothing.
void BasecampHomeMonsterBox::makeStatTextBox(int row, MonsterBox* card) {
  if (row < 0 || row >= 3 || !card) return;
  const eActorStat stat = kStatRows[row];
  const int seq = card->getSeq();
  engine::Sprite* box =
      picture("box_moninfo_txtbg03.png", {-10.0f, 35.0f - 19.0f * static_cast<float>(row)},
              m_pages[Page_Info]);
  const engine::Size size = box->getContentSize();
  label(std::string(namingText(kFirstStatName + row)) + ":", 10.0f, kWhite, {0.0f, 0.5f},
        {5.0f, size.height / 2.0f}, box);
  label(std::to_string(GameUtil::statCalc(seq, stat, false)), 10.0f, kWhite, {1.0f, 0.5f},
        {size.width - 35.0f, size.height / 2.0f}, box);
  engine::Sprite* plusBox =
      picture("box_moninfo_txtbg04.png", {size.width, size.height / 2.0f}, box);
  const int plus = GameUtil::statCalcPlus(seq, stat);
  // The bonus box is always drawn, which keeps the rows alike; its number appears only for a bonus
  // above zero.
  if (plus > 0) {
    label("+" + std::to_string(plus), 10.0f, kCostColour, {0.5f, 0.5f},
          {plusBox->getContentSize().width / 2.0f, plusBox->getContentSize().height / 2.0f},
          plusBox);
  }
}

// Rebuilds the skill page with one block per slot, each 67 below the one before. The same step
// spaces the dividing lines, from y 159 down to -109, so the two must change together.
void BasecampHomeMonsterBox::setMonsterSkillInfo() {
  engine::Node* page = m_pages[Page_Skill];
  page->removeAllChildren();
  const UserMonster* monster = getShownMonster();
  const monData* row = findMonsterRow(m_shownRow);
  if (!monster || !row) return;
  for (int i = 0; i < 5; ++i) {
    picture("box_moninfo_line.png", {0.0f, 159.0f - 67.0f * static_cast<float>(i)}, page);
  }
  for (int i = 0; i < kMonsterSkillSlots; ++i) {
    const float dy = -67.0f * static_cast<float>(i);
    const int level = monster->skills[i].level;
    const skillData* skill = findSkillRow(row->getSkill(i));
    engine::Sprite* icon =
        MonsterInfoFormat::skillIcon(row->getSkill(i), level, 0.6f, {-81.0f, 125.0f + dy});
    // An empty slot has no skill row. Leaving here before anything is added keeps its block blank
    // without moving the later slots.
    if (!skill || !icon) continue;
    page->addChild(icon);
    label(skill->getName() + skillLevelSuffix(level, skill->getMaxLevel(), skill->getGrade()),
          12.0f, kWhite, {0.0f, 0.5f}, {-55.0f, 150.0f + dy}, page);
    // The fixed 180 by 100 area makes a long description wrap, and centring keeps a short one
    // level with its icon.
    engine::Label* detail = engine::Label::createWithTTF(
        GameUtil::getSkillDetail(skill, level), currentLanguageFont(), 10.0f, {180.0f, 100.0f},
        engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    detail->setPosition(30.0f, 123.0f + dy);
    page->addChild(detail);
    // The turn count is printed only when it says something: a skill with 3 turns gets the line,
    // one with 1 turn does not.
    if (skill->getTurn() > 1) {
      label(std::string(uiText(kTurnsCaption)) + ":" + std::to_string(skill->getTurn()) +
                uiText(kTurnsUnit),
            10.0f, kWhite, {1.0f, 0.0f}, {100.0f, 93.0f + dy}, page);
    }
  }
}

void BasecampHomeMonsterBox::setMonsterRuneInfo() { m_pages[Page_Rune]->removeAllChildren(); }

// Slides the panel in or out and turns the arrow to match. The early return matters because the
// move is relative: opening a panel that is already open would push it a further step.
void BasecampHomeMonsterBox::openMonsterInfoBox(bool open) {
  if (open == m_panelOpen) return;
  m_panelOpen = open;
  m_arrow->setFlippedX(!open);
  m_arrowGlow->setVisible(!open);
  // The x of the panel's right edge less 18. With m_leftX 100 and a panel width of 240 the slide
  // is 202. Opening and closing use the same distance with opposite signs, so a full round trip
  // adds up to zero.
  const float dx = m_leftX + kPanelWidth / 2.0f - 18.0f;
  engine::ActionInterval* move =
      engine::MoveBy::create(kSlideSeconds, engine::Vec2(open ? dx : -dx, 0.0f));
  // The two easing classes are separate types, so one branch is cast to their common base to give
  // the conditional a single type.
  m_leftPanel->runAction(
      open ? static_cast<engine::ActionInterval*>(engine::EaseSineOut::create(move))
           : engine::EaseSineIn::create(move));
}

// Goes through this class's own setTouchEnabled, so the inventory list follows as well.
void BasecampHomeMonsterBox::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

void BasecampHomeMonsterBox::callback_network(int requestId, int subId) {
  CommonTwoFrameLayer::callback_network(requestId, subId);
  if (requestId == Request_MonsterLock) {
    NetworkManager* network = NetworkManager::sharedDirector();
    if (network->lastNetworkResult != 0) {
      // The server's reason; the marks below follow what the game state still holds.
      PopupManager::sharedDirector()->pushPopup(this, PopupType_Message,
                                                network->lastNetworkErrMsg.c_str());
    }
    // Done for success and refusal alike; otherwise a refused request would leave the button
    // disabled.
    m_buttons[Button_Lock]->setEnabled(true);
    const UserMonster* monster = getShownMonster();
    // The card is missing until a monster has been shown, and the monster itself may be gone by
    // the time the reply arrives, which counts as unlocked.
    if (m_infoCard) m_infoCard->setShowLock(monster && monster->locked);
    setMonsterLockButton();
  }
  // The list is handed every reply, whatever its id, and after this panel has updated its own
  // marks.
  MonsterInvenLayer::getInstance()->callback_network(requestId, subId);
}

void BasecampHomeMonsterBox::callback_twoFrameLayer(int op, int /*value*/, engine::Node* node) {
  // The release that ends a long press also arrives as a report, and must not count as a tap or a
  // close.
  if (isLongTouch()) return;
  if (op == MonsterInvenLayer::Report_Close) {
    close();
  } else if (op == MonsterInvenLayer::Report_CardTapped) {
    // A node that is not a card becomes null in the cast, which setShowMonster ignores.
    setShowMonster(dynamic_cast<MonsterBox*>(node));
  }
}

void BasecampHomeMonsterBox::moveOutEnd() { HouseTabWindow::leave(this); }

// The inventory list takes touches on its own, so switching only this layer would leave it
// responding, for example while a lock request is pending.
void BasecampHomeMonsterBox::setTouchEnabled(bool enabled) {
  CommonTwoFrameLayer::setTouchEnabled(enabled);
  HouseTabWindow::setListTouchEnabled(enabled);
}

bool BasecampHomeMonsterBox::onTouchBegan(engine::Touch* touch) {
  const engine::Vec2 at = touch->getLocation();
  // A bounding box is in the parent's coordinates, so the point is converted to the parent's
  // space. This also keeps the test right after the panel has slid.
  const bool onArrow =
      m_arrow->getBoundingBox().containsPoint(m_arrow->getParent()->convertToNodeSpace(at));
  // The rating list still exists while the skill page is showing, so the page's visibility has to
  // be tested too.
  const bool onRatings = m_ratingScroll && m_pages[Page_Info]->isVisible() &&
                         m_ratingScroll->getIsTouchInContentLayer(at);
  // Touches elsewhere belong to the list and the buttons.
  if (onRatings) m_ratingScroll->touchBegan(at);
  // Returning false passes the touch on, which is what lets the list behind this layer receive it.
  return onArrow || onRatings;
}

void BasecampHomeMonsterBox::onTouchMoved(engine::Touch* touch) {
  if (m_ratingScroll)
    m_ratingScroll->touchMoved(touch->getLocation(), touch->getPreviousLocation());
}

void BasecampHomeMonsterBox::onTouchEnded(engine::Touch* touch) {
  const engine::Vec2 at = touch->getLocation();
  if (m_ratingScroll) m_ratingScroll->touchEnded(at, touch->getPreviousLocation());
  // Tested again at the release, so a press on the arrow that is dragged away and let go elsewhere
  // does not toggle the panel.
  if (m_arrow->getBoundingBox().containsPoint(m_arrow->getParent()->convertToNodeSpace(at))) {
    SoundManager::getInstance()->playSound(kButtonSound);
    openMonsterInfoBox(!m_panelOpen);
  }
}
