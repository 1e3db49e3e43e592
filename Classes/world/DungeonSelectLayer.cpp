/*
 * Runs the dungeon list panel, for an area's ordinary or special dungeons as the battle type says.
 * Touches go to the list and, while it is open, to the drop popup; a tap on a row leads through
 * tapBox to the drops, the boss's page, the stamina refill or enterDungeon, which slides the panel
 * out and then opens the friend choice. Menu buttons all arrive in menuButtonClicked and are told
 * apart by tag. createDropInfoFrame and closeDropInfo set and clear the popup's members together,
 * and the touch handlers take a null m_dropScroller to mean no popup.
 */
#include "world/DungeonSelectLayer.h"

#include <algorithm>

#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInfoLayer.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "basecamp/TeamSettingPopupLayer.h"
#include "core/AreaData.h"
#include "core/PartData.h"
#include "core/BattleType.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/Language.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/LabelTTFScroll.h"
#include "framework/LanguageFont.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "framework/ScrollLayer.h"
#include "world/DungeonBox.h"
#include "world/FriendSelectLayer.h"
#include "world/Layer_Island.h"
#include "world/Scene_WorldMap.h"
#include "world/ScrollTap.h"
#include "world/SidePanel.h"

namespace {

constexpr float kCancelY = 5.0f;
constexpr float kCancelScale = 0.8f;
// Names of the two delayed calls, so that onExit can cancel them.
const char* const kRemoveKey = "removePanel";
const char* const kFriendChoiceKey = "showFriendChoice";
const engine::Color3B kAreaNameColor(255, 232, 35);
constexpr float kAreaNameSize = 20.0f;
constexpr float kAreaNameWidth = 260.0f;
constexpr float kAreaNameDrop = 18.0f;
const engine::Vec2 kTeamButtonAt(265.0f, 79.0f);
const engine::Rect kScrollerRect(5.0f, 120.0f, 290.0f, 208.0f);
constexpr float kRowHeight = 66.5f;
constexpr float kRowGap = 2.0f;
constexpr float kRowX = 5.0f;
constexpr float kPartyScale = 0.8f;
// One place for each party slot, indexed by slot number in updateSelectParty; it must have an
// entry for every slot up to PartyData::kPlaceCount.
const float kPartyX[] = {39.0f, 96.0f, 149.0f, 202.0f};
constexpr float kPartyY = 79.0f;
const engine::Color3B kPressedTint(100, 100, 100);

const engine::Rect kDropScrollerRect(12.0f, 12.0f, 230.0f, 220.0f);
constexpr float kDropTitleY = 254.0f;
constexpr float kDropTitleSize = 20.0f;
const engine::Color3B kDropTitleColor(49, 219, 230);
const engine::Vec2 kDropCloseAt(230.0f, 254.0f);
constexpr float kDropGap = 4.0f;
constexpr float kDropTop = 15.0f;
const engine::Size kDropRowSize(204.0f, 48.0f);
constexpr float kDropRowPitch = 54.5f;
constexpr float kDropRowGap = 5.0f;
constexpr float kDropNameX = 62.0f;
constexpr float kDropNameSize = 14.0f;
constexpr float kDropNameWidth = 152.0f;
constexpr float kDropCardScale = 0.85f;
constexpr float kStarPitch = 19.0f;
// In a monster row only a tap left of this x, in the row's own coordinates, opens the monster's
// page.
constexpr float kDropMonsterTapX = 55.0f;

// The monster of a dropped-monster row: the card and its name with its rarity stars.
engine::Node* dropMonsterRow(int monId) {
  // An id without a table row gives null, and createDropInfoFrame leaves it out of the list.
  const monData* monster = findMonsterRow(monId);
  if (!monster) return nullptr;
  engine::Layer* row = engine::Layer::create();
  row->setContentSize(kDropRowSize);
  // tapDropInfo reads the monster's id back from this tag.
  row->setTag(monId);
  MonsterBox* card = MonsterBox::create();
  card->setMonsterID(monId, 1, 0, 1, 1, 1, 1);
  card->setScale(kDropCardScale);
  const engine::Size cardSize = card->getContentSize();
  card->setPosition(cardSize.width / 2.0f, cardSize.height / 2.0f);
  row->addChild(card);
  LabelTTFScroll* name =
      LabelTTFScroll::create(monster->getName(), currentLanguageFont(), kDropNameSize,
                             kDropNameWidth, {255, 255, 255}, {255, 255, 255}, 0.0f);
  name->setAnchorPoint({0.0f, 0.5f});
  name->setPosition(kDropNameX, cardSize.height * 2.0f / 3.0f);
  row->addChild(name);
  for (int i = 0; i < monster->rare; ++i) {
    engine::Sprite* star = engine::Sprite::create("rare_star.png");
    star->setAnchorPoint({0.0f, 0.5f});
    // The stars run right from the name's left edge: a rarity of 3 puts them at x 62, 81 and 100.
    // They sit at a third of the card's height, the name at two thirds.
    star->setPosition(kDropNameX + kStarPitch * static_cast<float>(i), cardSize.height / 3.0f);
    row->addChild(star);
  }
  return row;
}

// The part of a dropped-part row: its icon on a blank thumb and its name.
engine::Node* dropPartRow(int partId) {
  const PartData* part = findTableRow(DataSheet::getInstance()->m_partDataMap, partId);
  if (!part) return nullptr;
  // No monster tag is set on this row, unlike in dropMonsterRow; tapDropInfo acts only on tags
  // above 0.
  engine::Layer* row = engine::Layer::create();
  row->setContentSize(kDropRowSize);
  engine::Sprite* thumb = engine::Sprite::create("thumb_blank.png");
  const engine::Size thumbSize = thumb->getContentSize();
  engine::Sprite* icon = engine::Sprite::create(part->part_icon + ".png");
  icon->setPosition(thumbSize.width / 2.0f, thumbSize.height / 2.0f);
  thumb->addChild(icon);
  thumb->setScale(kPartyScale);
  // Read after the scale is set, so that half the bounding box is half the size as drawn.
  thumb->setPosition(thumb->getBoundingBox().size.width / 2.0f,
                     thumb->getBoundingBox().size.height / 2.0f);
  row->addChild(thumb);
  LabelTTFScroll* name = LabelTTFScroll::create(
      TextManager::sharedDirector()->getText(TextKind_Text, part->part_nm), currentLanguageFont(),
      kDropNameSize, kDropNameWidth, {255, 255, 255}, {255, 255, 255}, 0.0f);
  name->setAnchorPoint({0.0f, 0.5f});
  name->setPosition(kDropNameX, thumb->getBoundingBox().size.height * 2.0f / 3.0f);
  row->addChild(name);
  return row;
}

void showMonsterDetail(int monId) {
  MonsterInfoLayer* page = MonsterInfoLayer::getInstance();
  // The page opens only when monSetting accepts the monster.
  if (page->monSetting(0, monId, 1, 0, 1, 1, 1, 1, {})) page->activity(0);
}

// A special area's dungeon as a list row, with the drops of its table row.
DungeonData fromSpecial(const SpecialDungeon& special) {
  DungeonData data;
  data.dungeon_no = special.dungeon_no;
  const int language = getLanguage();
  // A language without a name in the array leaves nameText as it was made.
  if (language >= 0 && language < kLocalizedNameCount) data.nameText = special.names[language];
  data.island_no = special.island_no;
  data.area_no = special.area_no;
  data.entrance_stamina = special.entrance_stamina;
  data.boss_info = special.boss_info;
  data.metaName = special.tmx_meta_id;
  if (const SpDungeonData* drops =
          findTableRow(DataSheet::getInstance()->m_spDungeonDataMap, special.dungeon_no)) {
    // The cast assigns only the DungeonDrops part, so the fields filled in above survive. Without
    // a table row the drops keep their initial values.
    static_cast<DungeonDrops&>(data) = *drops;
  }
  return data;
}

}  // namespace

DungeonSelectLayer::DungeonSelectLayer() = default;

DungeonSelectLayer::~DungeonSelectLayer() = default;

DungeonSelectLayer* DungeonSelectLayer::create(int battleType, int side) {
  auto* layer = new DungeonSelectLayer();
  return engine::autoreleasedOrNull(layer, layer->init(battleType, side));
}

// The order matters: moveMainFrame works on m_frame, the list needs m_scroller and the party cards
// need m_frame, so each is stored before the step that uses it.
bool DungeonSelectLayer::init(int battleType, int side) {
  if (!CommonLayer::init()) return false;
  m_battleType = battleType;
  m_side = side;
  m_pGameData->setBattleType(battleType);

  const engine::Size win = engine::Director::getInstance()->getWinSize();
  engine::Sprite* frame = engine::Sprite::create("area_dungeon_select_background.png");
  const float frameHeight = frame->getContentSize().height;
  // Fits the frame to the window's height: a frame 480 high in a window of 960 is scaled by 2. The
  // test avoids dividing by zero.
  if (frameHeight > 0) frame->setScale(win.height / frameHeight);
  setContentSize(frame->getContentSize());
  addChild(frame);
  m_frame = frame;
  // The frame is first put at its outside place, from which the next call slides it in.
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

  // Children are placed in the frame's own unscaled coordinates, so the window fit above applies
  // to them as well.
  const engine::Size size = frame->getContentSize();
  LabelTTFScroll* name =
      LabelTTFScroll::create(m_pGameData->areaName, currentLanguageFont(), kAreaNameSize,
                             kAreaNameWidth, kAreaNameColor, kAreaNameColor, 0.0f);
  name->setAnchorPoint({0.5f, 0.5f});
  name->setPosition(size.width / 2.0f, size.height - kAreaNameDrop);
  frame->addChild(name);

  const char* teamPicture =
      GameUtil::getFileName2MultiLanguage("area_dungeon_select_team_setting.png");
  // The same picture again, darkened, serves as the pressed look.
  engine::Sprite* teamPressed = engine::Sprite::create(teamPicture);
  teamPressed->setColor(kPressedTint);
  engine::MenuItemSprite* team =
      engine::MenuItemSprite::create(engine::Sprite::create(teamPicture), teamPressed, nullptr,
                                     [this](engine::Ref* sender) { menuButtonClicked(sender); });
  team->setTag(kTeamTag);
  team->setPosition(kTeamButtonAt);
  menu->addChild(team);
  m_teamButton = team;

  ScrollLayer* scroller = ScrollLayer::scrollViewWithRect(kScrollerRect, ScrollLayer::kVertical);
  frame->addChild(scroller);
  m_scroller = scroller;
  drawDungeonList();
  updateSelectParty();
  return true;
}

// Brings both kinds of dungeon into one row type, so that the drawing code need not tell them
// apart. An unknown area or another battle type gives an empty list.
std::vector<DungeonData> DungeonSelectLayer::listedDungeons() const {
  std::vector<DungeonData> rows;
  if (m_battleType == eBattleType_Dungeon) {
    const AreaData* area = findTableRow(m_pDataSheet->m_areaDataMap, m_pGameData->areaNo);
    if (!area) return rows;
    for (const auto& [number, dungeon] : area->dungeonMap) {
      // The area's map can hold null entries; they are skipped, so list positions need not match
      // the map's keys.
      if (dungeon) rows.push_back(*dungeon);
    }
  } else if (m_battleType == eBattleType_SpecialDungeon) {
    // Several special dungeons can share an area number; the range covers all of this area's.
    const auto range = m_pGameData->specialDungeonInfo.dungeons.equal_range(m_pGameData->areaNo);
    for (auto it = range.first; it != range.second; ++it) rows.push_back(fromSpecial(it->second));
  }
  return rows;
}

void DungeonSelectLayer::drawDungeonList() {
  // The old boxes go first, so the list can be drawn again without doubling its rows.
  for (const auto& box : m_boxes) box->removeFromParent();
  m_boxes.clear();
  const std::vector<DungeonData> rows = listedDungeons();
  m_dungeonCount = static_cast<int>(rows.size());
  // Room for the rows and one extra gap: 5 rows need 5 * 66.5 + 2 = 334.5.
  m_scroller->setContentLayerSize(
      {kScrollerRect.size.width, m_dungeonCount * kRowHeight + kRowGap});
  for (int i = 0; i < m_dungeonCount; ++i) {
    DungeonBox* box = DungeonBox::create();
    box->setDungeon(&rows[i]);
    // y grows upward, so the first dungeon gets the highest place. With 3 rows, row 0 stands two
    // steps above row 2, whose y is just the gap, 2.
    box->setPosition(kRowX,
                     (box->getContentSize().height + kRowGap) * (m_dungeonCount - 1 - i) + kRowGap);
    box->setTag(i);
    m_scroller->getContentLayer()->addChild(box);
    m_boxes.emplace_back(box);
  }
  m_scroller->resumeScrollTimer();
}

// Runs again whenever touch is enabled, so it rebuilds the cards from the selected page. If that
// page can't be read, the old cards are already gone and none are shown.
void DungeonSelectLayer::updateSelectParty() {
  for (const auto& card : m_partyCards) card->removeFromParent();
  m_partyCards.clear();
  PartyData page;
  if (!m_pGameData->partyInfo.getParty(m_pGameData->userInfo.getSelectParty(), page)) return;
  for (int slot = 0; slot < PartyData::kPlaceCount; ++slot) {
    // A value of 0 or less is an empty slot. The other cards keep their own places instead of
    // closing up.
    if (page.monsters[slot] <= 0) continue;
    MonsterBox* card = MonsterBox::create();
    card->setMonster(page.monsters[slot]);
    card->setScale(kPartyScale);
    card->setPosition(kPartyX[slot], kPartyY);
    m_frame->addChild(card);
    m_partyCards.emplace_back(card);
  }
}

// Both scroll views learn of the touch, but party cards react at once, on touch down. The method
// always returns true, whatever lies under the finger.
bool DungeonSelectLayer::onTouchBegan(engine::Touch* touch) {
  const engine::Vec2 point = touch->getLocation();
  ScrollTap::began(m_scroller.get(), touch);
  if (m_dropScroller) ScrollTap::began(m_dropScroller.get(), touch);
  for (const auto& card : m_partyCards) {
    // The cards are children of the frame, so the point must be in the frame's space to compare
    // with their bounding boxes.
    if (!card->getBoundingBox().containsPoint(m_frame->convertToNodeSpace(point))) continue;
    SoundManager::getInstance()->playSound(SoundId_MenuSelect);
    MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
    if (summary->monSetting(card->getSeq())) {
      summary->activity(m_side != 0, true, getLocalZOrder());
    }
    break;
  }
  return true;
}

void DungeonSelectLayer::onTouchMoved(engine::Touch* touch) {
  m_scroller->touchMoved(touch->getLocation(), touch->getPreviousLocation());
  if (m_dropScroller)
    m_dropScroller->touchMoved(touch->getLocation(), touch->getPreviousLocation());
}

void DungeonSelectLayer::onTouchEnded(engine::Touch* touch) {
  const engine::Vec2 point = touch->getLocation();
  // Both views get the end, each to finish its own drag.
  const bool dropTap = m_dropScroller && ScrollTap::endedAsTap(m_dropScroller.get(), touch);
  const bool listTap = ScrollTap::endedAsTap(m_scroller.get(), touch);
  // A tap in the popup ends here, so it can't also choose a dungeon in the list.
  if (dropTap) {
    tapDropInfo(point);
    return;
  }
  if (!listTap) return;
  const int box = ScrollTap::rowAt(m_boxes, point);
  // The point is handed on in the box's own space, which the hit tests in tapBox and showBoxInfo
  // use. A negative index means that no box was hit.
  if (box >= 0) tapBox(m_boxes[box].get(), m_boxes[box]->convertToNodeSpace(point));
}

// Acts as if the stamina button of the top bar had been pressed, so the refill follows that
// button's own path. Without the button nothing happens.
void DungeonSelectLayer::offerStaminaRefill() {
  MenuTopUi* top = MenuTopUi::sharedDirector();
  if (engine::MenuItemSprite* button = top->getButton(MenuTopUi::Frame_Stamina)) {
    top->menuButtonClicked(button);
  }
}

// True means the tap is used up. That includes a boss spot without a monster, where nothing opens
// but the dungeon must not be entered either.
bool DungeonSelectLayer::showBoxInfo(DungeonBox* box, const engine::Vec2& point) {
  if (box->isContainsPointQuestion(point)) {
    createDropInfoFrame(&box->getData());
    return true;
  }
  if (box->isContainsPointBoss(point)) {
    const int boss = box->getData().boss_info;
    if (boss != MonsterBox::kNoMonsterId) showMonsterDetail(boss);
    return true;
  }
  return false;
}

void DungeonSelectLayer::tapBox(DungeonBox* box, const engine::Vec2& point) {
  // The sound plays here for information and for entry. A row short of stamina gets none from this
  // method.
  if (box->isContainsPointQuestion(point) || box->isContainsPointBoss(point) ||
      box->getState() == DungeonBox::Entrance_Open) {
    SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  }
  // Information comes before the state test, so the drops and the boss can be seen in a dungeon
  // that can't be entered now.
  if (showBoxInfo(box, point)) return;
  switch (box->getState()) {
    case DungeonBox::Entrance_Open:
      enterDungeon(box);
      return;
    case DungeonBox::Entrance_StaminaShort:
      offerStaminaRefill();
      return;
    default:
      return;
  }
}

// Slot 0 is the leader's. On failure the message is already shown here, so the caller only has to
// stop.
bool DungeonSelectLayer::selectedPageHasLeader() {
  PartyData page;
  if (m_pGameData->partyInfo.getParty(m_pGameData->userInfo.getSelectParty(), page) &&
      page.monsters[0] > 0) {
    return true;
  }
  PopupManager::sharedDirector()->pushPopup(
      this, PopupType_Message, TextManager::sharedDirector()->getText(TextKind_UI, kNoLeaderText));
  return false;
}

// Two conditions can stop the entry, each with its own popup: a partner app that is not installed,
// then a party without a leader. Nothing of the choice is stored and the panel stays until both
// have passed.
void DungeonSelectLayer::enterDungeon(const DungeonBox* box) {
  const auto& collabos = m_pGameData->specialDungeonInfo.collabos;
  const auto partner = collabos.find(box->getData().area_no);
  if (partner != collabos.end() &&
      !GameUtil::installPgmCheck(partner->second.pakage_name.c_str())) {
    // Kept for callback_PopupButton, which opens it if the player answers yes.
    m_partnerUrl = partner->second.install_url_google;
    PopupManager::sharedDirector()->pushPopup(
        this, PopupType_YesNo28,
        TextManager::sharedDirector()->getText(TextKind_UI, kPartnerAppText));
    return;
  }
  if (!selectedPageHasLeader()) return;
  // Off before the slide, so that a second tap can't start another entry while the panel moves.
  setTouchEnabled(false);
  m_pGameData->dungeonNo = box->getID();
  FriendSelectLayer* choice = FriendSelectLayer::create(m_side);
  moveMainFrame(false, 0.0f);
  closeDropInfo();
  if (!choice) return;
  // The friend layer has no parent yet; the reference captured by the delayed call keeps it alive
  // until the slide is over.
  engine::RefPtr<FriendSelectLayer> held(choice);
  scheduleOnce([held](float) { held->activity(kZOrder); }, SidePanel::kSeconds, kFriendChoiceKey);
}

// An open popup is closed first, so there is one at most, and a null pointer merely closes it.
void DungeonSelectLayer::createDropInfoFrame(const DungeonData* data) {
  closeDropInfo();
  if (!data) return;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  engine::Sprite* popup = engine::Sprite::create("area_dungeon_pop_up.png");
  popup->setScale(m_frame->getScale());
  const float frameWidth = m_frame->getBoundingBox().size.width;
  // The width left beside the frame with a gap on both sides: a window of 800 and a frame of 300
  // leave 800 - 300 - 8 = 492. A wider popup is shrunk to that; a narrower one keeps the frame's
  // scale.
  const float room = win.width - frameWidth - 2.0f * kDropGap;
  if (popup->getBoundingBox().size.width > room && popup->getContentSize().width > 0) {
    popup->setScale(room / popup->getContentSize().width);
  }
  // Side 0 opens the popup to the right of the frame, another side to its left. The anchor is the
  // corner nearest the frame, so a shrunken popup stays next to it.
  if (m_side == 0) {
    popup->setAnchorPoint({0.0f, 1.0f});
    popup->setPosition(m_frame->getPositionX() + frameWidth + kDropGap, win.height - kDropTop);
  } else {
    popup->setAnchorPoint({1.0f, 1.0f});
    popup->setPosition(m_frame->getPositionX() - frameWidth - kDropGap, win.height - kDropTop);
  }
  addChild(popup);
  m_dropFrame = popup;
  const engine::Size size = popup->getContentSize();

  engine::Label* title = engine::Label::createWithTTF(
      TextManager::sharedDirector()->getText(TextKind_UI, kDropTitleText), currentLanguageFont(),
      kDropTitleSize);
  title->setColor(kDropTitleColor);
  title->setPosition(size.width / 2.0f, kDropTitleY);
  popup->addChild(title);
  engine::Menu* menu = engine::Menu::create();
  menu->setPosition(0.0f, 0.0f);
  popup->addChild(menu);
  m_dropMenu = menu;
  engine::Sprite* pressed = engine::Sprite::create("area_dungeon_pop_up_x_button.png");
  pressed->setColor(kPressedTint);
  engine::MenuItemSprite* close = engine::MenuItemSprite::create(
      engine::Sprite::create("area_dungeon_pop_up_x_button.png"), pressed, nullptr,
      [this](engine::Ref* sender) { menuButtonClicked(sender); });
  close->setTag(kDropCloseTag);
  close->setPosition(kDropCloseAt);
  menu->addChild(close);
  m_dropClose = close;

  ScrollLayer* scroller =
      ScrollLayer::scrollViewWithRect(kDropScrollerRect, ScrollLayer::kVertical);
  scroller->setScrollBar("area_inside_scrollbar_bg_high.png", "area_inside_scrollbar_high.png");
  popup->addChild(scroller);
  m_dropScroller = scroller;

  // Rows are built before they are placed, because the content height depends on how many there
  // are. An id of 0 is an empty place and an id without a table row gives no node, so neither
  // leaves a hole.
  std::vector<engine::Node*> rows;
  for (int monId : data->dropMon) {
    if (monId == 0) continue;
    if (engine::Node* row = dropMonsterRow(monId)) rows.push_back(row);
  }
  for (int partId : data->dropPart) {
    if (partId == 0) continue;
    if (engine::Node* row = dropPartRow(partId)) rows.push_back(row);
  }
  const float count = static_cast<float>(rows.size());
  // 5 rows need 5 * 59.5 - 5 = 292.5. 2 rows need only 114 and are raised to the view's 220, so
  // that a short list starts at the top and not at the bottom.
  const float height =
      std::max(count * (kDropRowPitch + kDropRowGap) - kDropRowGap, kDropScrollerRect.size.height);
  scroller->setContentLayerSize({kDropScrollerRect.size.width, height});
  for (size_t i = 0; i < rows.size(); ++i) {
    const float place = static_cast<float>(i);
    // Counted down from the top: with a height of 292.5, row 0 gets y 238 and row 4 gets y 0.
    rows[i]->setPosition(0.0f, height - (place + 1.0f) * kDropRowPitch - place * kDropRowGap);
    scroller->getContentLayer()->addChild(rows[i]);
  }
  scroller->resumeScrollTimer();
}

// Removing the frame takes its menu, button and scroller along, so all five members are cleared
// together; the touch handlers and setTouchEnabled test them. Does nothing when no popup is open.
void DungeonSelectLayer::closeDropInfo() {
  if (!m_dropFrame) return;
  m_dropFrame->removeFromParent();
  m_dropFrame = nullptr;
  m_dropScroller = nullptr;
  m_dropMenu = nullptr;
  m_dropClose = nullptr;
}

// Needs an open popup, which onTouchEnded has made sure of.
void DungeonSelectLayer::tapDropInfo(const engine::Vec2& point) {
  for (engine::Node* row : m_dropScroller->getContentLayer()->getChildren()) {
    if (row->getTag() <= 0 || !ScrollTap::holds(row, point)) continue;
    // A tap on the name or the stars ends the search too, but opens nothing.
    if (row->convertToNodeSpace(point).x < kDropMonsterTapX) showMonsterDetail(row->getTag());
    return;
  }
}

void DungeonSelectLayer::callback_PopupButton(int kind, int tag) {
  CommonPopupCallLayer::callback_PopupButton(kind, tag);
  // The question that enterDungeon asks about the partner app; other popups and a no need nothing
  // more here.
  if (kind == PopupType_YesNo28 && tag == kPopupTagYes) GameUtil::openURL(m_partnerUrl.c_str());
}

void DungeonSelectLayer::onEnter() {
  CommonLayer::onEnter();
  // Paired with the release in onExit, so each entry into the scene must be matched by one exit.
  m_topBarHold.hold();
}

void DungeonSelectLayer::onExit() {
  // Both calls may still be waiting if the layer leaves early. Cancelled, they can neither remove
  // this layer later nor open the friend choice over whatever follows.
  unschedule(kRemoveKey);
  unschedule(kFriendChoiceKey);
  m_topBarHold.release();
  CommonLayer::onExit();
}

void DungeonSelectLayer::activity(int zOrder) {
  CommonLayer::activity(zOrder);
  // Set after the base call, so the layer's fixed order wins over the one passed in.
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
  if (item->getTag() == kCancelTag) {
    close();
  } else if (item->getTag() == kDropCloseTag) {
    closeDropInfo();
  } else if (item->getTag() == kTeamTag) {
    // create can give null, and then the tap has no effect beyond the sound.
    if (TeamSettingPopupLayer* popup = TeamSettingPopupLayer::create(0, 0)) {
      popup->setPosition(0.0f, 0.0f);
      popup->activity(kZOrder);
    }
  }
}

// Leaves in two steps: touch goes off and the frame slides out now, and the layer is removed once
// the slide's time has passed. With touch off the player can't press cancel again in between.
void DungeonSelectLayer::close() {
  closeDropInfo();
  setTouchEnabled(false);
  if (m_battleType == eBattleType_Dungeon) {
    auto* map = dynamic_cast<Scene_WorldMap*>(getRunningScene());
    if (Layer_Island* view = map ? map->getCurrentIslandLayer() : nullptr) {
      // The island forgets this layer before it is removed, but only if it still points here and
      // not to another one.
      if (view->getDungeonSelectLayer() == this) view->setDungeonSelectLayer(nullptr);
    }
  } else if (m_battleType == eBattleType_SpecialDungeon) {
    if (CommonLayer* areas = getPreviousLayer()) {
      // The layer before this one waits until the panel has slid out, then moves back to its place
      // at the origin.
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
  // The menus can be null: the button menu until init has built it, the drop menu while no popup
  // is open.
  if (m_buttonMenu) m_buttonMenu->setTouchEnabled(enabled);
  if (m_dropMenu) m_dropMenu->setTouchEnabled(enabled);
  // Touch coming back is the moment to redraw the party, which may have been changed while it was
  // off.
  if (enabled && m_frame) updateSelectParty();
}

void DungeonSelectLayer::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }
