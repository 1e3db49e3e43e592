/*
 * Shows a player's board in two pages: an overview of profile, team and equipped masteries, and a
 * mastery page that fills one slot. Slot count, equipped ids and mastery levels come through
 * getters that read the own account or the target player's JSON, as m_other says. A tap on an open
 * slot of the own board sets m_editedSlot and builds the mastery page, where a tapped icon goes
 * through selectMastery into m_selectedMastery. The buttons send these to the server, and a
 * successful reply refreshes the page. Closing it rebuilds the overview.
 */
#include "modes/UserInfoLayer.h"

#include <json/value.h>

#include <algorithm>
#include <string>

#include "basecamp/MonsterBox.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonData.h"
#include "core/MonsterManager.h"
#include "core/SkillData.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/PopupManager.h"
#include "framework/ScrollLayer.h"
#include "modes/BoardLabel.h"
#include "modes/ProfileCard.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "framework/TextButton.h"

namespace {

constexpr int kTeamCostEffect = 4;
constexpr int kLockedSlotText = 156;
constexpr int kCostRefusedText = 238;
constexpr float kIconStep = 74.0f;
constexpr float kFirstIconX = 114.0f;
constexpr float kIconY = 44.0f;
constexpr float kEffectLineHeight = 17.0f;
constexpr int kLevelBackTag = 10;
constexpr int kLevelNumberTag = 11;
// Two rows of three, relative to the slot frame and in slot order; the index here is also the
// slot's tag and its place in the equipped set.
const engine::Vec2 kSlotAt[UserInfoLayer::kSlotCount] = {{-70, 80}, {0, 80}, {70, 80},
                                                         {-70, 0},  {0, 0},  {70, 0}};
const engine::Rect kMasteryListRect(30, 195, 488, 90);
// Fixed, not derived from the table: the 19th mastery icon, at 114 + 18 * 74 = 1446, is the last
// one centred inside it. A longer table needs a larger width, which the scroll limits and arrows
// also use.
const float kMasteryContentWidth = 1482.0f;

const char* ui(int id, const char* a1 = nullptr) {
  return TextManager::sharedDirector()->getText(TextKind_UI, id, a1);
}

// A missing or non-integer field reads as 0, which the callers take as no monster, no mastery or
// level 0.
int intOf(const Json::Value& value) { return value.isIntegral() ? value.asInt() : 0; }

std::string iconPicture(const MasteryData& mastery) { return mastery.mastery_icon + ".png"; }

// Parts spent on the next level of a mastery at `level`.
int partsNeeded(const MasteryData& mastery, int level) {
  // The price rises by one part each lv_up_need levels: with a need of 5, level 4 costs 1, level 5
  // costs 2 and level 10 costs 3. A need of 0 counts as 1, which avoids dividing by zero.
  return level / std::max(mastery.lv_up_need, 1) + 1;
}

}  // namespace

UserInfoLayer* UserInfoLayer::create(int other, int second) {
  auto* board = new UserInfoLayer();
  return engine::autoreleasedOrNull(board, board->init(other, second));
}

bool UserInfoLayer::init(int other, int second) {
  // Both values are stored before the base init, so anything drawn during it already knows whose
  // board this is.
  m_other = other == 1;
  m_second = second;
  return CommonFrame2Layer::init();
}

int UserInfoLayer::teamCostBonus(const MasteryData& mastery, int level) {
  float bonus = 0.0f;
  // The base value holds at level 1, and each further level adds the step. A base of 2 with a step
  // of 0.5 at level 4 gives 3.5, returned as 3; two matching effects are summed before that cut.
  const float levels = static_cast<float>(level - 1);
  if (mastery.mastery_effect_1 == kTeamCostEffect)
    bonus +=
        static_cast<float>(mastery.mastery_base_value_1) + mastery.mastery_lv_up_effect_1 * levels;
  if (mastery.mastery_effect_2 == kTeamCostEffect)
    bonus +=
        static_cast<float>(mastery.mastery_base_value_2) + mastery.mastery_lv_up_effect_2 * levels;
  return static_cast<int>(bonus);
}

// --- the shown player's records ---------------------------------------------------------------

int UserInfoLayer::slotCount() const {
  // The count is held between 0 and kSlotCount, since the slot loops use it as their bound.
  // Another player's record without the field gives 0, so that board shows locked slots
  // throughout.
  const int count = m_other ? intOf(m_pGameData->targetUser["max_mastery_slot"])
                            : m_pGameData->userInfo.getMax_mastery_slot();
  return std::clamp(count, 0, kSlotCount);
}

int UserInfoLayer::equippedMastery(int slot) const {
  // 0 stands for an empty slot, and also answers a slot out of range, so callers may pass the
  // result straight on.
  if (slot < 0 || slot >= kSlotCount) return 0;
  if (!m_other) return m_pGameData->equippedMasteryIds[static_cast<size_t>(slot)];
  const Json::Value& set = m_pGameData->targetMasterySet;
  // Slots count from 0 here but from 1 in the JSON keys: slot 2 reads "mastery_3".
  return set.isObject() ? intOf(set["mastery_" + std::to_string(slot + 1)]) : 0;
}

int UserInfoLayer::masteryLevel(int masteryId) const {
  // Level 0 means the mastery is not owned. The own levels come from a map; the target player's
  // are searched row by row, and the first row with the id decides.
  if (!m_other) {
    const auto& levels = m_pGameData->masteryInfo.levels;
    const auto found = levels.find(masteryId);
    return found == levels.end() ? 0 : found->second;
  }
  const Json::Value& rows = m_pGameData->targetMastery;
  if (!rows.isArray()) return 0;
  for (const Json::Value& row : rows) {
    if (row.isObject() && intOf(row["mastery_id"]) == masteryId) return intOf(row["mastery_lv"]);
  }
  return 0;
}

bool UserInfoLayer::isEquipped(int masteryId) const {
  for (int slot = 0; slot < slotCount(); ++slot) {
    // Id 0 never counts as equipped, although empty slots hold it. This keeps the mark off the
    // blank thumb with tag 0 on the mastery page, so it can be chosen to empty a slot.
    if (masteryId != 0 && equippedMastery(slot) == masteryId) return true;
  }
  return false;
}

// --- overview ---------------------------------------------------------------------------------

void UserInfoLayer::drawFrame() { drawFrameUserInfo(); }

void UserInfoLayer::drawFrameUserInfo() {
  m_page = Page_Overview;
  closePartPopup();
  // The mastery page is only hidden here; drawFrameMastery removes it when it builds the next one.
  // The overview is removed and built anew, so changed slots and a changed cost limit show on the
  // way back.
  if (m_pageNode) m_pageNode->setVisible(false);
  unschedule("masteryArrowCheck");
  if (m_overview) m_overview->removeFromParent();
  m_overview = engine::Node::create();
  m_board->addChild(m_overview);
  m_overviewMenu = engine::Menu::create();
  m_overviewMenu->setPosition(0, 0);

  engine::Node* slotFrame = GameUtil::makeFrame("runebox", 270, true);
  slotFrame->setPosition(395, 155);
  m_overview->addChild(slotFrame);
  // Must be set before drawEffects and drawSlots run, because both add their nodes to it.
  m_slotNode = slotFrame;
  m_slotNode->addChild(m_overviewMenu);
  drawCharacterBox();
  engine::Sprite* material =
      engine::Sprite::create(GameUtil::getFileName2MultiLanguage("material.png"));
  material->setPosition(294, 288);
  m_overview->addChild(material);
  engine::Node* effectsBox = GameUtil::makeFrame("monbox_infobox", 260, true);
  effectsBox->setPosition(0, -77);
  m_slotNode->addChild(effectsBox);
  drawEffects();
  drawSlots();
}

void UserInfoLayer::drawCharacterBox() {
  engine::Sprite* box = engine::Sprite::create("characterbox.png");
  box->setPosition(130, 240);
  m_overview->addChild(box);

  // The team: the leader and three members by monster-table id.
  int team[4] = {};
  int levels[4] = {};
  int enchants[4] = {};
  std::string nickname;
  int level = 0;
  int cost = 0;
  int stamina = 0;
  // Either source fills the same arrays, with the leader at index 0, so the drawing below does not
  // depend on whose board it is.
  if (m_other) {
    const Json::Value& target = m_pGameData->targetUser;
    const char* const keys[4] = {"mon_leader", "mon_1", "mon_2", "mon_3"};
    for (int i = 0; i < 4; ++i) {
      team[i] = intOf(target[keys[i]]);
      // The levels sit beside each member under a suffixed key, such as "mon_1", "mon_1_lv" and
      // "mon_1_enhance_lv".
      levels[i] = intOf(target[std::string(keys[i]) + "_lv"]);
      enchants[i] = intOf(target[std::string(keys[i]) + "_enhance_lv"]);
    }
    nickname = target["nickname"].isString() ? target["nickname"].asString() : std::string();
    level = intOf(target["lv"]);
    cost = intOf(target["max_cost"]);
    stamina = intOf(target["max_stamina"]);
  } else {
    PartyData page;
    // The party page holds the ids of owned monsters, which are looked up to get their table ids.
    // A failed read or an empty place leaves zeros, and those draw no card.
    if (m_pGameData->partyInfo.getParty(m_pGameData->userInfo.getSelectParty(), page)) {
      for (int i = 0; i < 4; ++i) {
        const UserMonster* owned = MonsterManager::sharedDirector()->getMonster(page.monsters[i]);
        team[i] = owned ? owned->mon_id : 0;
        levels[i] = owned ? owned->mon_lv : 0;
        enchants[i] = owned ? owned->enhance_lv : 0;
      }
    }
    nickname = m_pGameData->userInfo.getNickname();
    level = m_pGameData->userInfo.getLevel();
    // The own limit is the calculated one that costWouldExceed also starts from; the other
    // player's is taken as the record gives it.
    cost = m_pGameData->getMaxCostCalc();
    stamina = m_pGameData->userInfo.getStaminaMax();
  }
  // Null for id 0 or a monster the table lacks, in which case the place in the box stays empty.
  if (engine::Node* leader =
          ProfileCard::createCentred(team[0], levels[0], enchants[0], 1.0f, {36, 50}))
    box->addChild(leader);
  m_nickname = BoardLabel::create(nickname, 16, {0, 0}, {76, 53});
  box->addChild(m_nickname);
  box->addChild(
      BoardLabel::create(std::string(ui(157)) + " " + std::to_string(level), 12, {0, 0}, {76, 71}));
  m_cost =
      BoardLabel::create(std::string(ui(152)) + ":" + std::to_string(cost), 11, {0, 0}, {79, 36});
  m_cost->setColor(engine::Color3B(25, 188, 255));
  box->addChild(m_cost);
  m_stamina = BoardLabel::create(std::string(ui(153)) + ":" + std::to_string(stamina), 11, {0, 0},
                                 {79, 17});
  m_stamina->setColor(engine::Color3B(204, 255, 13));
  box->addChild(m_stamina);

  engine::Node* monbox = GameUtil::makeFrame("monbox", 235, true);
  monbox->setPosition(130, 110);
  m_overview->addChild(monbox);
  engine::Node* infobox = GameUtil::makeFrame("monbox_infobox", 225, true);
  infobox->setPosition(0, -30);
  monbox->addChild(infobox);
  drawLeaderSkill(team[0]);
  engine::Sprite* party = engine::Sprite::create("monster_party_box.png");
  party->setPosition(0, 46);
  monbox->addChild(party);
  const float xs[4] = {30, 87, 140, 193};
  for (int i = 0; i < 4; ++i) {
    if (engine::Node* card =
            ProfileCard::createCentred(team[i], levels[i], enchants[i], 0.8f, {xs[i], 29}))
      party->addChild(card);
  }
}

void UserInfoLayer::drawLeaderSkill(int monId) {
  const monData* monster = findMonsterRow(monId);
  // The leader skill is the fourth entry of the monster's skills. If the monster or the skill has
  // no row, the bar and its text are left out altogether.
  const skillData* skill = monster ? findSkillRow(monster->skill[3]) : nullptr;
  if (!skill) return;
  engine::Sprite* bar = engine::Sprite::create("monsterbox_infobar.png");
  bar->setPosition(130, 110);
  m_overview->addChild(bar);
  const engine::Size size = bar->getContentSize();
  engine::Label* caption =
      BoardLabel::create(std::string(ui(147)) + ":", 12, {0, 0.5f}, {5, size.height / 2});
  caption->setColor(engine::Color3B(130, 236, 255));
  bar->addChild(caption);
  // The name follows the caption's measured width: a caption 40 wide puts it at 5 + 40 + 5 = 50,
  // so translated captions of other lengths still fit.
  bar->addChild(BoardLabel::create(skill->getName(), 12, {0, 0.5f},
                                   {5 + caption->getContentSize().width + 5, size.height / 2}));
  engine::Label* detail =
      BoardLabel::create(GameUtil::getSkillDetail(skill, 1), 12, {0.5f, 1}, {130, 70});
  detail->setDimensions(210, 60);
  detail->setHorizontalAlignment(engine::TextHAlignment::CENTER);
  m_overview->addChild(detail);
}

void UserInfoLayer::drawEffects() {
  m_effects =
      ScrollLayer::scrollViewWithRect(engine::Rect(-135, -114, 266, 74), ScrollLayer::kVertical);
  m_effects->setScrollBar("empty.png", "scrollbar_height.png");
  m_slotNode->addChild(m_effects);
  std::vector<std::string> lines;
  for (int slot = 0; slot < slotCount(); ++slot) {
    const int id = equippedMastery(slot);
    const int level = masteryLevel(id);
    // Slots without an owned mastery are skipped, so the lines close up and their number may be
    // lower than the slot count.
    if (id > 0 && level > 0) lines.push_back(GameUtil::getMasteryDetail(id, level));
  }
  // The content is at least as high as the 74 high view, so a short list still starts at the top:
  // three lines need 51 and get 74, while six need 102 and can scroll.
  const float height = std::max(kEffectLineHeight * static_cast<float>(lines.size()), 74.0f);
  m_effects->setContentLayerSize(engine::Size(266, height));
  engine::Node* content = m_effects->getContentLayer();
  if (lines.empty()) {
    content->addChild(BoardLabel::create(ui(154), 10, {0, 1}, {12, height}));
    return;
  }
  for (size_t i = 0; i < lines.size(); ++i)
    content->addChild(BoardLabel::create(lines[i], 10, {0, 1},
                                         {12, height - kEffectLineHeight * static_cast<float>(i)}));
}

void UserInfoLayer::drawSlots() {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    engine::Sprite* blank = engine::Sprite::create("thumb_blank.png");
    blank->setPosition(kSlotAt[slot]);
    // The slot number is the tag by which getSlot finds the thumb again for touches.
    m_slotNode->addChild(blank, 1, slot);
    const engine::Size size = blank->getContentSize();
    if (slot >= slotCount()) {
      engine::Sprite* lock = engine::Sprite::create("lock.png");
      lock->setPosition(size.width / 2, size.height / 2);
      blank->addChild(lock);
      continue;
    }
    const MasteryData* mastery = findMasteryRow(equippedMastery(slot));
    // A slot whose id has no table row keeps its blank thumb, with no lock and no level.
    if (!mastery) continue;
    engine::Sprite* icon = engine::Sprite::create(iconPicture(*mastery));
    icon->setPosition(size.width / 2, size.height / 2);
    blank->addChild(icon);
    addLevelMark(blank, masteryLevel(mastery->mastery_id));
  }
}

engine::Node* UserInfoLayer::getSlot(int slot) const {
  return m_slotNode ? m_slotNode->getChildByTag(slot) : nullptr;
}

void UserInfoLayer::addLevelMark(engine::Node* icon, int level) const {
  // Old marks go first, so the method can be called again on the same icon after an enchant
  // without stacking numbers. A level below 1 then leaves the icon unmarked.
  for (int tag : {kLevelBackTag, kLevelNumberTag}) {
    if (engine::Node* old = icon->getChildByTag(tag)) old->removeFromParent();
  }
  if (level < 1) return;
  // The backing ends at x and the number starts there. A single digit moves both 5 to the right:
  // on a thumb 60 wide, level 7 meets at 35 and level 12 at 30.
  const float x = icon->getContentSize().width / 2 + (level < 10 ? 5.0f : 0.0f);
  engine::Sprite* back = engine::Sprite::create("thumbparts_01.png");
  back->setAnchorPoint({1.0f, 0.5f});
  back->setPosition(x, 8);
  icon->addChild(back, 1, kLevelBackTag);
  engine::LabelAtlas* number =
      engine::LabelAtlas::create(std::to_string(level), "numberset_a.png", 9, 21, '+');
  number->setAnchorPoint({0.0f, 0.5f});
  number->setPosition(x, 8);
  icon->addChild(number, 2, kLevelNumberTag);
}

// --- mastery page -----------------------------------------------------------------------------

void UserInfoLayer::drawFrameMastery() {
  m_overview->setVisible(false);
  m_page = Page_Mastery;
  // The page left hidden by the last visit is removed here, so at most one exists. m_editedSlot
  // must be set before this method runs, because the first selection depends on it.
  if (m_pageNode) m_pageNode->removeFromParent();
  m_pageNode = engine::Node::create();
  m_board->addChild(m_pageNode);
  m_pageMenu = engine::Menu::create();
  m_pageMenu->setPosition(0, 0);
  m_pageNode->addChild(m_pageMenu, 1);
  // The list's position is polled ten times a second to keep the arrows right while it moves;
  // drawFrameUserInfo stops the check under the same name.
  schedule([this](float) { masteryScrollLayerArrowCheck(); }, 0.1f, "masteryArrowCheck");

  const auto pressed = [this](engine::Ref* sender) { menuButtonClicked(sender); };
  engine::MenuItemSprite* enchant = TextButton::make("text_enchant.png", pressed);
  enchant->setTag(Tag_Enchant);
  enchant->setPosition(330, 30);
  m_pageMenu->addChild(enchant);
  engine::MenuItemSprite* equip = TextButton::make("txt_equip.png", pressed);
  equip->setTag(Tag_Equip);
  equip->setPosition(460, 30);
  m_pageMenu->addChild(equip);
  for (const auto& [picture, x] : {std::pair<const char*, float>{"mastery_txt_box1.png", 190},
                                   {"mastery_txt_box2.png", 450}}) {
    engine::Sprite* panel = engine::Sprite::create(picture);
    panel->setPosition(x, 130);
    m_pageNode->addChild(panel);
  }

  m_masteryList = ScrollLayer::scrollViewWithRect(kMasteryListRect, ScrollLayer::kHorizontal);
  m_masteryList->setScrollBar("empty.png", "scrollbar_width.png");
  m_masteryList->setContentLayerSize(
      engine::Size(kMasteryContentWidth, kMasteryListRect.size.height));
  m_pageNode->addChild(m_masteryList);
  engine::Node* content = m_masteryList->getContentLayer();
  engine::SkeletonAnimation* selection = engine::SkeletonAnimation::createWithFile(
      "mastery_select.json", "mastery_select.atlas", 0.6f);
  content->addChild(selection, 2, kSelectionTag);
  engine::Sprite* none = engine::Sprite::create("thumb_blank.png");
  none->setPosition(40, kIconY);
  // The blank thumb has tag 0, the id of an empty slot, so selecting and equipping it clears the
  // edited slot.
  content->addChild(none, 0, 0);
  float x = kFirstIconX;
  for (const auto& [id, mastery] : m_pDataSheet->m_masteryDataMap) {
    engine::Sprite* blank = engine::Sprite::create("thumb_blank.png");
    blank->setPosition(x, kIconY);
    const engine::Size size = blank->getContentSize();
    engine::Sprite* icon = engine::Sprite::create(iconPicture(mastery));
    icon->setPosition(size.width / 2, size.height / 2);
    blank->addChild(icon);
    addLevelMark(blank, masteryLevel(id));
    // The mastery id is the icon's tag, which the selection, the equipped marks and the touch code
    // all read back. It must differ from kSelectionTag, used by the animation in the same node.
    content->addChild(blank, 0, id);
    x += kIconStep;
  }
  // The marks come before the first selection, since selectMastery reads them to decide whether
  // Equip is enabled.
  markEquipped();

  const int current = equippedMastery(m_editedSlot);
  engine::Node* selected = getMasteryIcon(current);
  // An empty slot, or an id without an icon, starts on the blank thumb.
  if (!selected) selected = none;
  moveSelection(selected);
  selectMastery(selected->getTag());
  // The selected icon centred, within the list's ends.
  const float view = kMasteryListRect.size.width;
  // The view is 488 wide, so the offset runs from 488 - 1482 = -994 to 0. An icon at 854 gives 244
  // - 854 = -610 and is centred; the first, at 114, would give 130 and is held at 0.
  const float left =
      std::clamp(view / 2 - selected->getPositionX(), view - kMasteryContentWidth, 0.0f);
  m_masteryList->setContenctLayerPosition({left, 0});

  engine::Sprite* leftArrow = engine::Sprite::create("mastery_arrow.png");
  leftArrow->setPosition(30, 238);
  m_pageNode->addChild(leftArrow, 1, Detail_LeftArrow);
  engine::Sprite* rightArrow = engine::Sprite::create("mastery_arrow.png");
  rightArrow->setFlippedX(true);
  rightArrow->setPosition(518, 238);
  m_pageNode->addChild(rightArrow, 1, Detail_RightArrow);
  // Called once now, so the arrows are right before the first timed check.
  masteryScrollLayerArrowCheck();
}

engine::Node* UserInfoLayer::getMasteryIcon(int masteryId) const {
  // The selection animation is a child of the same content node, so its tag is refused and cannot
  // be taken for an icon.
  if (!m_masteryList || masteryId == kSelectionTag) return nullptr;
  return m_masteryList->getContentLayer()->getChildByTag(masteryId);
}

engine::MenuItemSprite* UserInfoLayer::getButton(int tag) const {
  return m_pageMenu ? dynamic_cast<engine::MenuItemSprite*>(m_pageMenu->getChildByTag(tag))
                    : nullptr;
}

engine::Node* UserInfoLayer::getDetail(int tag) const {
  return m_pageNode ? m_pageNode->getChildByTag(tag) : nullptr;
}

void UserInfoLayer::moveSelection(engine::Node* icon) {
  auto* selection = dynamic_cast<engine::SkeletonAnimation*>(
      m_masteryList->getContentLayer()->getChildByTag(kSelectionTag));
  if (!selection || !icon) return;
  // Icon and animation share a parent, so the position is copied without conversion. The loop then
  // restarts from its beginning.
  selection->setPosition(icon->getPosition());
  selection->setAnimation(0, "animation", true);
}

void UserInfoLayer::markEquipped() {
  for (engine::Node* icon : m_masteryList->getContentLayer()->getChildren()) {
    if (icon->getTag() == kSelectionTag) continue;
    // The old mark is dropped before the test, so a repeated call after a slot change both clears
    // and sets marks.
    if (engine::Node* mark = icon->getChildByTag(kEquippedMarkTag)) mark->removeFromParent();
    if (!isEquipped(icon->getTag())) continue;
    engine::Sprite* mark = engine::Sprite::create("select_sell.png");
    const engine::Size size = icon->getContentSize();
    mark->setPosition(size.width / 2, size.height / 2);
    mark->setScale(1.1f);
    icon->addChild(mark, 1, kEquippedMarkTag);
  }
}

void UserInfoLayer::masteryScrollLayerArrowCheck() {
  if (!m_masteryList || !m_pageNode) return;
  const float x = m_masteryList->getContentLayerPosition().x;
  // One unit of slack at each end keeps rounding from leaving an arrow on: the left one shows from
  // -1 down, the right one while x is above -993.
  if (engine::Node* left = getDetail(Detail_LeftArrow)) left->setVisible(x <= -1.0f);
  if (engine::Node* right = getDetail(Detail_RightArrow))
    right->setVisible(x > kMasteryListRect.size.width - kMasteryContentWidth + 1.0f);
}

void UserInfoLayer::addDetail(engine::Node* node, int tag) { m_pageNode->addChild(node, 1, tag); }

void UserInfoLayer::selectMastery(int masteryId) {
  m_selectedMastery = masteryId;
  // Both buttons start disabled and are enabled again only where the conditions below hold, so a
  // choice without a table row cannot be enchanted.
  getButton(Tag_Enchant)->setEnabled(false);
  getButton(Tag_Equip)->setEnabled(false);
  // Clears the details of the last selection by tag range. A new detail tag must lie between these
  // two, or its nodes pile up with each selection.
  for (int tag = Detail_PartThumb; tag <= Detail_Title; ++tag) {
    if (engine::Node* old = getDetail(tag)) old->removeFromParent();
  }
  // Reset so that the part popup cannot show the part of the previous mastery.
  m_partId = 0;
  const MasteryData* mastery = findMasteryRow(masteryId);
  if (mastery) {
    const int level = masteryLevel(masteryId);
    const bool owned = level > 0;
    addDetail(BoardLabel::create(ui(155), 16, {0.5f, 0.5f}, {452, 173}), Detail_Title);
    const PartData* part = findTableRow(m_pDataSheet->m_partDataMap, mastery->lv_up_item);
    if (part) {
      engine::Sprite* thumb = engine::Sprite::create("thumb_blank.png");
      thumb->setScale(0.8f);
      thumb->setPosition(452, 127);
      engine::Sprite* picture = engine::Sprite::create(part->part_icon + ".png");
      const engine::Size size = thumb->getContentSize();
      picture->setPosition(size.width / 2, size.height / 2);
      thumb->addChild(picture);
      addDetail(thumb, Detail_PartThumb);
      m_partId = part->part_id;
    }
    const int have = m_pGameData->getKeyCnt(mastery->lv_up_item);
    // A mastery not owned needs 0, so its count reads like "5/0" and stays uncoloured; the
    // ownership test keeps Enchant off.
    const int needed = owned ? partsNeeded(*mastery, level) : 0;
    engine::LabelAtlas* count = engine::LabelAtlas::create(
        std::to_string(have) + "/" + std::to_string(needed), "numberset_a.png", 9, 21, '+');
    count->setAnchorPoint({0.5f, 0.5f});
    count->setPosition(451, 86);
    if (have < needed) count->setColor(engine::Color3B(255, 0, 0));
    addDetail(count, Detail_PartCount);
    const bool highest = level >= mastery->mastery_max_lv;
    // Level 5 with a need of 5 wants two parts: with one the count turns red and Enchant stays
    // off, with two it is enabled unless level 5 is the highest.
    getButton(Tag_Enchant)->setEnabled(owned && have >= needed && !highest);
    // A mastery not owned reads at level 1, the level it would be equipped at.
    const int shownLevel = std::max(level, 1);
    const std::string name = mastery->getName() + " Lv." +
                             (owned && highest ? std::string("MAX") : std::to_string(shownLevel));
    addDetail(BoardLabel::create(name, 12, {0, 0.5f}, {48, 172}), Detail_NameLine);
    engine::Label* detail = BoardLabel::create(GameUtil::getMasteryDetail(masteryId, shownLevel),
                                               12, {0, 0.5f}, {48, 130});
    detail->setDimensions(300, 0);
    addDetail(detail, Detail_Description);
    // Left out at the highest level, which has no next one, and for a mastery not yet owned.
    if (owned && !highest) {
      addDetail(BoardLabel::create("Lv." + std::to_string(level + 1) + " " +
                                       GameUtil::getMasteryDetail(masteryId, level + 1),
                                   9, {0, 0.5f}, {48, 87}),
                Detail_NextLevel);
    }
    if (engine::Node* icon = getMasteryIcon(masteryId)) {
      // The icons are not rebuilt after an enchant, so this is where the new level reaches the
      // list.
      if (owned) addLevelMark(icon, level);
    }
  }
  engine::Node* icon = getMasteryIcon(masteryId);
  // A mastery equipped in an open slot carries the mark and cannot be equipped again, which keeps
  // it from filling two slots. The blank thumb never carries it, so emptying stays possible.
  getButton(Tag_Equip)->setEnabled(icon && !icon->getChildByTag(kEquippedMarkTag));
}

// --- buttons, popups, replies -----------------------------------------------------------------

bool UserInfoLayer::costWouldExceed() const {
  const int current = equippedMastery(m_editedSlot);
  const MasteryData* mastery = findMasteryRow(current);
  const int bonus = mastery ? teamCostBonus(*mastery, masteryLevel(current)) : 0;
  // The mastery leaving the slot takes its team cost bonus along: with a limit of 40 and a bonus
  // of 3, a party costing 38 is over 37 and blocks the change.
  const int limit = m_pGameData->getMaxCostCalc() - bonus;
  const PartyInfo& parties = m_pGameData->partyInfo;
  // The limit holds for saved parties too, so each deck and each page is checked, not just the
  // selected one; a single party over it is enough to refuse.
  for (int deck = 0; deck < PartyInfo::kDeckCount; ++deck) {
    if (parties.getSelectPartyCost(deck, 0) > limit) return true;
  }
  for (int page = 0; page < PartyInfo::kPageCount; ++page) {
    if (parties.getSelectPartyCost(PartyInfo::kPagesKind, page) > limit) return true;
  }
  return false;
}

void UserInfoLayer::menuButtonClicked(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  if (button->getTag() == Tag_Enchant) {
    const MasteryData* mastery = findMasteryRow(m_selectedMastery);
    const int level = masteryLevel(m_selectedMastery);
    if (!mastery || level < 1) return;
    // Nothing is sent yet: the request goes out from callback_PopupButton once the player agrees.
    PopupManager::sharedDirector()->pushPopup(this, PopupType_MasteryEnchant,
                                              mastery->getName() + " Lv." + std::to_string(level));
    return;
  }
  if (button->getTag() != Tag_Equip) return;
  // Checked before the request is built, so a refused change leaves the equipped set as it was.
  if (costWouldExceed()) {
    PopupManager::sharedDirector()->pushPopup(this, PopupType_Message, ui(kCostRefusedText));
    return;
  }
  Json::Value body(Json::objectValue);
  // The whole set is sent, not just the change: with three slots open and slot 1 edited,
  // "mastery_2" takes the selected id while "mastery_1" and "mastery_3" repeat theirs. Locked
  // slots are left out.
  for (int slot = 0; slot < slotCount(); ++slot) {
    body["mastery_" + std::to_string(slot + 1)] =
        slot == m_editedSlot ? m_selectedMastery : equippedMastery(slot);
  }
  send_network(Request_MasterySetting, 0, body);
}

void UserInfoLayer::callback_PopupButton(int kind, int tag) {
  CommonPopupCallLayer::callback_PopupButton(kind, tag);
  // Other popups and any answer but yes end here without a request.
  if (kind != PopupType_MasteryEnchant || tag != kPopupTagYes) return;
  Json::Value body(Json::objectValue);
  body["mastery_id"] = m_selectedMastery;
  send_network(Request_MasteryEnhance, 0, body);
}

void UserInfoLayer::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

void UserInfoLayer::callback_network(int requestId, int subId) {
  CommonFrame2Layer::callback_network(requestId, subId);
  // After a failed request, or when the player has gone back to the overview, there is nothing to
  // refresh. The base class has had its turn by then.
  if (NetworkManager::sharedDirector()->lastNetworkResult != 0 || m_page != Page_Mastery) return;
  if (requestId == Request_MasterySetting) {
    // Marks first, then the selection, so Equip goes off for the mastery just equipped.
    markEquipped();
    selectMastery(m_selectedMastery);
    return;
  }
  if (requestId != Request_MasteryEnhance) return;
  engine::Node* icon = getMasteryIcon(m_selectedMastery);
  // This exit comes before touch is switched off; past it, endEffect is what switches touch on
  // again.
  if (!icon) return;
  // Touch stays off while the enchant plays.
  setTouchEnabled(false);
  engine::SkeletonAnimation* effect = engine::SkeletonAnimation::createWithFile(
      "monsterhouse_enchant_eff.json", "monsterhouse_enchant_eff.atlas", 0.35f);
  effect->setAnimation(0, "normal", false);
  const engine::Size size = icon->getContentSize();
  effect->setPosition(size.width / 2, size.height / 2);
  icon->addChild(effect, 2, kEffectTag);
  // The details change shortly before the animation is over: one lasting 1.5 seconds is removed
  // after 1.2.
  const float wait = 0.8f * effect->getAnimationDuration("normal");
  effect->runAction(
      engine::Sequence::create(engine::DelayTime::create(wait),
                               engine::CallFunc::create([this, effect] { endEffect(effect); })));
}

void UserInfoLayer::endEffect(engine::Node* node) {
  // The effect is removed first, then the menus come back on, and the selection is drawn again to
  // show the new level, the remaining parts and the next price.
  if (node) node->removeFromParent();
  setTouchEnabled(true);
  selectMastery(m_selectedMastery);
}

void UserInfoLayer::close() {
  // Closing the mastery page goes back one step; the board itself closes from the overview.
  if (m_page == Page_Mastery) {
    drawFrameUserInfo();
    return;
  }
  CommonFrame2Layer::close();
}

void UserInfoLayer::setTouchEnabled(bool enabled) {
  CommonFrame2Layer::setTouchEnabled(enabled);
  // The menus are switched along with the layer, so their buttons stay off during the enchant too.
  // Either may still be null, as the mastery menu is until a slot is first opened.
  if (m_overviewMenu) m_overviewMenu->setEnabled(enabled);
  if (m_pageMenu) m_pageMenu->setEnabled(enabled);
}

// --- touch ------------------------------------------------------------------------------------

void UserInfoLayer::openPartPopup() {
  closePartPopup();
  const PartData* part = findTableRow(m_pDataSheet->m_partDataMap, m_partId);
  // Without a part for the selected mastery no popup opens, and an earlier one is already gone.
  if (!part) return;
  TextManager* texts = TextManager::sharedDirector();
  engine::Label* name =
      BoardLabel::create(texts->getText(TextKind_Text, part->part_nm), 12, {0.5f, 1}, {0, 0});
  engine::Label* description = BoardLabel::create(
      texts->getText(TextKind_Text, 71000 + part->part_id), 12, {0.5f, 0}, {0, 0});
  // The width is set before the height is measured, because wrapping decides how many lines the
  // text takes.
  description->setDimensions(236, 0);
  description->setHorizontalAlignment(engine::TextHAlignment::CENTER);
  // The extra 20 is the margins of 8 at top and bottom plus 4 between the texts: heights of 14 and
  // 28 ask for a frame of 62.
  const float height = name->getContentSize().height + description->getContentSize().height + 20;
  engine::Node* frame = GameUtil::makeFrame2("popup_mini", height);
  const engine::Size size = frame->getContentSize();
  name->setPosition(size.width / 2, size.height - 8);
  description->setPosition(size.width / 2, 8);
  frame->addChild(name);
  frame->addChild(description);
  const engine::Size board = m_board->getContentSize();
  // The offset of half the frame's size centres it, which takes the frame's origin to be its lower
  // left corner.
  frame->setPosition(board.width / 2 - size.width / 2, board.height / 2 - size.height / 2);
  m_board->addChild(frame, 5);
  m_partPopup = frame;
}

void UserInfoLayer::closePartPopup() {
  if (m_partPopup) m_partPopup->removeFromParent();
  // Cleared after the removal, so further calls do nothing; touches and page changes call this
  // whether or not a popup is open.
  m_partPopup = nullptr;
}

bool UserInfoLayer::onTouchBegan(engine::Touch* touch) {
  const engine::Vec2 point = touch->getLocation();
  // Cleared for each new touch. It records that a list was handed the start, and the later steps
  // pass movement on only then.
  m_dragging = false;
  if (m_page == Page_Overview) {
    if (m_effects && m_effects->getIsTouchInContentLayer(point)) {
      m_effects->touchBegan(point);
      m_dragging = true;
    }
    // On another player's board the effects list still scrolls, but the slots do not react.
    if (m_other) return true;
    for (int slot = 0; slot < kSlotCount; ++slot) {
      engine::Node* blank = getSlot(slot);
      // The thumb's box is in the slot frame's coordinates, so the touch point is converted to
      // them first.
      if (!blank || !blank->getBoundingBox().containsPoint(m_slotNode->convertToNodeSpace(point)))
        continue;
      if (slot >= slotCount()) {
        // The level named in the message depends on the slot: index 4 names 40, index 5 names 50
        // and lower ones 30.
        const char* level = slot == 4 ? "40" : slot == 5 ? "50" : "30";
        PopupManager::sharedDirector()->pushPopup(this, PopupType_Message,
                                                  ui(kLockedSlotText, level));
      } else {
        SoundManager::getInstance()->playSound(SoundId_MenuSelect);
        // Stored before the page is built, since the page opens on what this slot holds.
        m_editedSlot = slot;
        drawFrameMastery();
      }
      break;
    }
    return true;
  }
  if (m_masteryList->getIsTouchInContentLayer(point)) {
    m_masteryList->touchBegan(point);
    m_dragging = true;
  }
  engine::Node* thumb = getDetail(Detail_PartThumb);
  // The popup opens on touch down and stays while the finger does; onTouchEnded takes it away.
  if (thumb && thumb->getBoundingBox().containsPoint(m_pageNode->convertToNodeSpace(point)))
    openPartPopup();
  return true;
}

void UserInfoLayer::onTouchMoved(engine::Touch* touch) {
  if (!m_dragging) return;
  ScrollLayer* list = m_page == Page_Overview ? m_effects : m_masteryList;
  list->touchMoved(touch->getLocation(), touch->getPreviousLocation());
}

void UserInfoLayer::onTouchEnded(engine::Touch* touch) {
  // Comes before the drag test, because a touch that began on the part's thumb never started a
  // drag.
  closePartPopup();
  if (!m_dragging) return;
  m_dragging = false;
  const engine::Vec2 point = touch->getLocation();
  if (m_page == Page_Overview) {
    m_effects->touchEnded(point, touch->getPreviousLocation());
    return;
  }
  // When the list reports true the touch ends here, and no icon is picked.
  if (m_masteryList->touchEnded(point, touch->getPreviousLocation())) return;
  // Icons scrolled out of view still have boxes in the content, so the point must lie inside the
  // visible window.
  if (!m_masteryList->getScissorRect().containsPoint(point)) return;
  engine::Node* content = m_masteryList->getContentLayer();
  const engine::Vec2 local = content->convertToNodeSpace(point);
  for (engine::Node* icon : content->getChildren()) {
    // The animation lies over the selected icon and is passed over, so it cannot take the tap. The
    // blank thumb is not, so tag 0 can be selected.
    if (icon->getTag() == kSelectionTag || !icon->getBoundingBox().containsPoint(local)) continue;
    SoundManager::getInstance()->playSound(SoundId_MenuSelect);
    moveSelection(icon);
    selectMastery(icon->getTag());
    return;
  }
}
