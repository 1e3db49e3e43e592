/*
 * Keeps boxes for the player's runes and lays out the visible ones as a grid. Boxes come in
 * through addRune, first from init's pass over the held runes and later through the listener, and
 * stay hidden until runeDrawUpdate filters them by mode, sorts them by tab and places them. A
 * touch that starts in the scroll area drives the scroll; one that ends without a drag is matched
 * against the panel's close and tab spots, then the boxes, then the detail buttons. Taps go to the
 * owner as reports, and the details follow whichever box the owner has set as chosen.
 */
#include "basecamp/RuneInvenLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "basecamp/BasecampHomeSell.h"
#include "basecamp/ListPanelParts.h"
#include "basecamp/RuneBox.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"
#include "core/UserRune.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonTwoFrameLayer.h"
#include "framework/LanguageFont.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/ScrollLayer.h"

namespace {

constexpr float kFrameWidth = 316.0f;
constexpr float kListFrameLift = 53.0f;
constexpr float kScrollWidth = 317.0f;
constexpr float kScrollHeight = 161.0f;
constexpr float kScrollLift = -27.0f;
constexpr float kTabX = 50.0f;
constexpr float kTabStep = 80.0f;
constexpr float kTabY = 25.0f;
// The second tab of the panel's frame is the list's own.
constexpr int kOwnTab = 1;
constexpr float kGridLeft = 12.0f;
constexpr float kColumnGap = 10.0f;
constexpr float kRowGap = 6.0f;
const engine::Color3B kPressedTint(100, 100, 100);

// The details panel, around a point at the panel's centre and this height.
constexpr float kDetailHeight = 60.0f;
constexpr float kNameSize = 12.0f;
constexpr float kOptionSize = 12.0f;
const engine::Vec2 kNameAt(0.0f, 65.0f);
const engine::Vec2 kIconAt(-120.0f, 25.0f);
constexpr float kOptionNameX = -90.0f;
constexpr float kOptionValueX = 50.0f;
// Option i stands at 50 - 15 i above the details point, so the first three rows are at 50, 35 and
// 20.
constexpr float kOptionTop = 50.0f;
constexpr float kOptionStep = 15.0f;
constexpr float kOptionNameWidth = 220.0f;
const engine::Vec2 kDestroyAt(105.0f, 43.0f);
const engine::Vec2 kRemoveAt(105.0f, 10.0f);
constexpr int kDestroyText = 115;

// The option kinds that sort first on the option tab.
constexpr int kFirstOption = 100002;
constexpr int kSecondOption = 100001;

void playButtonSound() { SoundManager::getInstance()->playSound(SoundId_MenuSelect); }

// Tab 0 uses btn_rune1.png. The disabled picture is tinted like the pressed one because selectTab
// disables the chosen tab, which makes the dark look the sign of the current sort.
engine::MenuItemSprite* makeTab(int tab, const engine::MenuItem::Callback& callback) {
  char name[32];
  std::snprintf(name, sizeof name, "btn_rune%d.png", tab + 1);
  const std::string picture = GameUtil::getFileName2MultiLanguage(name);
  engine::Sprite* pressed = engine::Sprite::create(picture);
  engine::Sprite* disabled = engine::Sprite::create(picture);
  pressed->setColor(kPressedTint);
  disabled->setColor(kPressedTint);
  return engine::MenuItemSprite::create(engine::Sprite::create(picture), pressed, disabled,
                                        callback);
}

}  // namespace

// The seq decides last, so runes with equal keys and grades keep the same order from one redraw to
// the next, which std::sort alone does not promise.
bool RuneInvenLayer::sortsBefore(const RuneList& a, const RuneList& b) {
  if (a.key != b.key) return a.key > b.key;
  if (a.grade != b.grade) return a.grade > b.grade;
  return a.seq > b.seq;
}

RuneInvenLayer::~RuneInvenLayer() {
  GameData* data = GameData::sharedDirector();
  // The listener is cleared only while it is still this list, so another one registered since then
  // stays in place.
  if (data->getRuneListListener() == this) data->setRuneListListener(nullptr);
}

bool RuneInvenLayer::init() {
  if (!CommonLayer::init()) return false;
  m_root = listpanel::addRoot(this);
  if (!m_root) return false;
  m_panel = listpanel::addPanel(m_root);
  const engine::Size panel = m_panel->getContentSize();
  engine::Node* listFrame = GameUtil::makeFrame("rune_in_panel", kFrameWidth, false);
  listFrame->setPosition(panel.width / 2, panel.height / 2 + kListFrameLift);
  m_panel->addChild(listFrame);
  engine::Node* detailFrame = GameUtil::makeFrame("inventory_in_rune_panel", kFrameWidth, false);
  detailFrame->setPosition(panel.width / 2, kDetailHeight);
  m_panel->addChild(detailFrame);
  m_detail = engine::Node::create();
  m_panel->addChild(m_detail, 1);

  m_tabMenu = engine::Menu::create();
  m_tabMenu->setPosition(0, 0);
  m_panel->addChild(m_tabMenu, 1);
  for (int tab = 0; tab < kTabCount; ++tab) {
    m_tabs[tab] = makeTab(tab, [this](engine::Ref* sender) { menuButtonClicked(sender); });
    m_tabs[tab]->setTag(kFirstTabTag + tab);
    m_tabs[tab]->setPosition(kTabX + kTabStep * static_cast<float>(tab), kTabY);
    m_tabMenu->addChild(m_tabs[tab]);
  }
  // Only the tab state is set here: a redraw needs the scroll and the count label, which are made
  // further down. selectTab touches each of the tabs, so it has to follow the loop.
  selectTab(Sort_Newest);

  m_scroll = listpanel::addScroll(m_root, m_panel, kScrollLift, kScrollHeight);
  if (!m_scroll) return false;

  m_countLabel = listpanel::addCountLabel(m_panel);

  setSwallowsTouches(true);
  // The runes held before the list was made.
  GameData* data = GameData::sharedDirector();
  // addRune puts boxes into the scroll content, so this pass must come after the scroll is made.
  // The boxes stay hidden until the first redraw, which setInventoryType brings.
  for (const auto& [seq, rune] : data->userRunes) addRune(&rune);
  data->setRuneListListener(this);
  return true;
}

void RuneInvenLayer::onEnter() {
  engine::Layer::onEnter();
  m_scroll->resumeScrollTimer();
}

void RuneInvenLayer::onExit() {
  // Emptying the details on the way out also resets m_detailSeq, so the list does not come back
  // with buttons for an earlier rune.
  setRuneInfoLayer(0);
  engine::Layer::onExit();
}

void RuneInvenLayer::setTouchEnabled(bool enabled) {
  CommonLayer::setTouchEnabled(enabled);
  // The check covers a call that comes before init has made the menu.
  if (m_tabMenu) m_tabMenu->setEnabled(enabled);
}

// --- mode and redraw ---------------------------------------------------------------------------

void RuneInvenLayer::setInventoryType(int type) {
  // The mode is stored before the redraw because both the filter and the count label read it.
  m_type = type;
  setTouchEnabled(true);
  runeDrawUpdate(true);
}

// Runes no longer held or marked deleted are left out in both modes; the fitting mode also leaves
// out runes already fitted to a monster.
bool RuneInvenLayer::showsInMode(int seq) const {
  const UserRune* rune = GameData::sharedDirector()->getUserRune(seq);
  if (!rune || rune->del_yn == 1) return false;
  return m_type != Inven_RuneFitting || rune->equip_yn == 0;
}

// The rune is used without a null check, so call this only for a box that showsInMode has
// accepted, as runeDrawUpdate does.
int RuneInvenLayer::sortKey(const RuneBox& box) const {
  const UserRune* rune = GameData::sharedDirector()->getUserRune(box.getSeq());
  switch (m_sortTab) {
    case Sort_Grade:
      return rune->rune_grade;
    // Negative keys serve as well: tile 10001 gives -9001 and 10002 gives -9002, so 10001 comes
    // first.
    case Sort_Shape:
      // Descending keys put the shape kinds in ascending order.
      return 1000 - rune->rune_tile;
    case Sort_Option: {
      const RuneData* row = findTableRow(DataSheet::getInstance()->m_runeDataMap, rune->rune_id);
      // A rune without a table row gets 0 and sorts behind the others, whose keys are 3 to 5.
      if (!row) return 0;
      return row->opt == kFirstOption ? 5 : row->opt == kSecondOption ? 4 : 3;
    }
    default:
      return box.getSeq();
  }
}

bool RuneInvenLayer::isPlaced(const engine::Node* node) { return listpanel::isPlaced(node); }

void RuneInvenLayer::runeDrawUpdate(bool keepScroll) {
  // The scroll position is read before the content is resized and put back at the end, so that a
  // redraw with keepScroll leaves the player at the same offset.
  const engine::Vec2 offset = m_scroll->getContentLayerPosition();
  GameData* data = GameData::sharedDirector();
  std::vector<RuneList> shown;
  for (RuneBox* box : m_boxes) {
    if (!showsInMode(box->getSeq())) {
      box->setVisible(false);
      // Hidden boxes are also parked off the grid, since isPlaced judges a box by its place.
      box->setPosition(kOffGrid, kOffGrid);
      continue;
    }
    shown.push_back(
        {box->getSeq(), data->getUserRune(box->getSeq())->rune_grade, sortKey(*box), box});
  }
  std::sort(shown.begin(), shown.end(), sortsBefore);

  // Every box has the icon size of its frame; rows are as high as the boxes placed in them.
  const engine::Size icon = shown.empty() ? engine::Size() : shown.front().box->getContentSize();
  const int count = static_cast<int>(shown.size());
  // Rounds up to whole rows: 11 boxes give (11 + 4) / 5 = 3 rows, and none gives 0.
  const int rows = (count + kColumns - 1) / kColumns;
  m_scroll->setContentLayerSize(
      engine::Size(kScrollWidth, (icon.height + kRowGap) * static_cast<float>(rows)));
  // The height is read back from the scroll, not taken from the size just asked for, because the
  // rows are hung from the top of the content as it really is.
  const float contentHeight = m_scroll->getContentLayerSize().height;

  m_shown.clear();
  for (int place = 0; place < count; ++place) {
    RuneBox* box = shown[static_cast<size_t>(place)].box;
    const int column = place % kColumns;
    const int row = place / kColumns;
    // Positions are box centres. With 40 by 40 icons and a content height of 138, place 6 is
    // column 1, row 1: x = 20 + 12 + 50 = 82 and y = 138 + 20 - 92 = 66.
    box->setPosition(icon.width / 2 + kGridLeft + (icon.width + kColumnGap) * column,
                     contentHeight + icon.height / 2 - (icon.height + kRowGap) * (row + 1));
    box->setVisible(true);
    // Each redraw reads the fitted state again, so team marks follow runes fitted or removed since
    // the last one.
    box->setShowEquip(true);
    m_shown.push_back(box->getSeq());
  }
  if (keepScroll) m_scroll->setContenctLayerPosition(offset);
  updateCountLabel(count);
}

// The number counts the runes placed by this redraw, so fitted runes are not part of it; the sale
// mode shows no count.
void RuneInvenLayer::updateCountLabel(int shown) {
  if (m_type != Inven_RuneFitting) {
    m_countLabel->setString("");
    return;
  }
  m_countLabel->setString(std::to_string(shown) + "/" +
                          std::to_string(GameData::sharedDirector()->getRuneInvenMaxCnt()));
}

// The details panel is left as it is; emptying it takes setRuneInfoLayer(0).
void RuneInvenLayer::runeSelectFree() {
  m_selected = nullptr;
  for (RuneBox* box : m_boxes) box->setShowSelect(false);
}

// --- the runes of the replies ------------------------------------------------------------------

RuneBox* RuneInvenLayer::getBox(int seq) const {
  for (RuneBox* box : m_boxes) {
    if (box->getSeq() == seq) return box;
  }
  return nullptr;
}

// A rune that already has a box only gets its team mark refreshed, so the same rune may be handed
// in repeatedly without a second box. A new one needs a runeDrawUpdate before it can be seen.
void RuneInvenLayer::addRune(const UserRune* rune) {
  if (!rune) return;
  RuneBox* box = getBox(rune->seq);
  if (!box) {
    box = RuneBox::create(rune->seq);
    if (!box) return;
    box->setVisible(false);
    box->setTag(rune->seq);
    box->setPosition(kOffGrid, kOffGrid);
    // The content layer holds the box as its child, and m_boxes keeps a plain pointer beside it;
    // removing a box from one means removing it from the other.
    m_scroll->getContentLayer()->addChild(box);
    m_boxes.push_back(box);
  }
  box->setShowEquip(true);
}

// --- tabs ---------------------------------------------------------------------------------------

engine::MenuItemSprite* RuneInvenLayer::getTab(int tab) const {
  return tab >= 0 && tab < kTabCount ? m_tabs[tab] : nullptr;
}

// Just one tab is disabled at a time, so the current tab cannot be tapped again. The caller does
// the redraw.
void RuneInvenLayer::selectTab(int tab) {
  m_sortTab = tab;
  for (int other = 0; other < kTabCount; ++other) m_tabs[other]->setEnabled(other != tab);
}

void RuneInvenLayer::menuButtonClicked(engine::Ref* sender) {
  // Tab tags start at 2, so tag 2 is tab 0 and tag 5 is tab 3; other tags are ignored.
  const int tab = static_cast<engine::Node*>(sender)->getTag() - kFirstTabTag;
  if (tab < 0 || tab >= kTabCount) return;
  playButtonSound();
  selectTab(tab);
  runeDrawUpdate(true);
}

// --- details ------------------------------------------------------------------------------------

void RuneInvenLayer::setRuneInfoLayer(int seq) {
  m_detail->removeAllChildren();
  // This stays -1 unless the rune turns out to be fitted, so an unfitted rune can show its details
  // while getDetailRune still gives -1.
  m_detailSeq = -1;
  const UserRune* rune = seq > 0 ? GameData::sharedDirector()->getUserRune(seq) : nullptr;
  if (!rune) return;
  const engine::Vec2 p(m_panel->getContentSize().width / 2, kDetailHeight);
  engine::Label* name =
      engine::Label::createWithTTF(GameUtil::getRuneName(rune), currentLanguageFont(), kNameSize);
  name->setPosition(p + kNameAt);
  m_detail->addChild(name);
  if (engine::Sprite* icon = GameUtil::getRuneMiniIconSprite(seq, false)) {
    icon->setPosition(p + kIconAt);
    m_detail->addChild(icon);
  }
  TextManager* texts = TextManager::sharedDirector();
  const auto& options = DataSheet::getInstance()->m_runeOptDataMap;
  for (int i = 0; i < UserRune::kOptionCount; ++i) {
    // An empty option is skipped but keeps its row, because y comes from i: with option 1 empty,
    // option 2 still stands at 20.
    if (rune->opt[i] == 0) continue;
    const RuneOptData* row = findTableRow(options, rune->opt[i]);
    const float y = kOptionTop - kOptionStep * static_cast<float>(i);
    // An option missing from the table gets an empty name, and its value is still shown.
    engine::Label* optionName = engine::Label::createWithTTF(
        row ? texts->getText(TextKind_Text, row->rune_opt_nm) : std::string(),
        currentLanguageFont(), kOptionSize);
    optionName->setAnchorPoint({0, 0.5f});
    optionName->setPosition(p + engine::Vec2(kOptionNameX, y));
    const float width = optionName->getContentSize().width;
    // Long names are only shrunk, not stretched: a width of 275 gives a scale of 220 / 275 = 0.8.
    if (width > kOptionNameWidth) optionName->setScale(kOptionNameWidth / width);
    m_detail->addChild(optionName);
    engine::Label* value = engine::Label::createWithTTF(
        std::to_string(static_cast<int>(rune->optVal[i])), currentLanguageFont(), kOptionSize);
    value->setPosition(p + engine::Vec2(kOptionValueX, y));
    m_detail->addChild(value);
  }
  // Only a fitted rune can be destroyed or removed from here, so for others the details end
  // without buttons.
  if (!GameData::sharedDirector()->isEquipRune(seq)) return;
  m_detailSeq = seq;
  const struct {
    const char* picture;
    int tag;
    engine::Vec2 at;
  } buttons[] = {{"rune_button_destroy.png", Detail_Destroy, kDestroyAt},
                 {"rune_button_clear.png", Detail_Remove, kRemoveAt}};
  for (const auto& button : buttons) {
    engine::Sprite* sprite =
        engine::Sprite::create(GameUtil::getFileName2MultiLanguage(button.picture));
    sprite->setPosition(p + button.at);
    m_detail->addChild(sprite, 1, button.tag);
  }
}

engine::Sprite* RuneInvenLayer::getDetailButton(int tag) const {
  // The children under m_detail carry button tags only when a fitted rune is shown, which
  // m_detailSeq tells.
  if (m_detailSeq < 0) return nullptr;
  return dynamic_cast<engine::Sprite*>(m_detail->getChildByTag(tag));
}

// --- owner and popups ---------------------------------------------------------------------------

CommonTwoFrameLayer* RuneInvenLayer::owner() const { return listpanel::ownerOf(this); }

// A list without an owner window still plays the sound, but the report goes nowhere.
void RuneInvenLayer::report(int op, int value, engine::Node* node) {
  playButtonSound();
  if (CommonTwoFrameLayer* window = owner()) window->callback_twoFrameLayer(op, value, node);
}

void RuneInvenLayer::setOwnerTouch(bool enabled) {
  if (CommonTwoFrameLayer* window = owner()) window->setTouchEnabled(enabled);
}

void RuneInvenLayer::callback_PopupButton(int kind, int tag) {
  CommonPopupCallLayer::callback_PopupButton(kind, tag);
  // Other popup kinds end here after the base class has seen them.
  if (kind != PopupType_YesNo16 && kind != PopupType_RuneUnequip) return;
  if (tag != kPopupTagYes) {
    // Touch was taken from the owner when the popup opened. Declining gives it back here; after a
    // yes it stays off and the owner gets the report.
    setOwnerTouch(true);
    return;
  }
  report(kind == PopupType_YesNo16 ? Report_Destroy : Report_Remove, m_detailSeq, nullptr);
}

void RuneInvenLayer::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

// --- touches -------------------------------------------------------------------------------------

bool RuneInvenLayer::inScrollArea(const engine::Vec2& world) const {
  return listpanel::holds(m_scroll, m_scroll->convertToNodeSpace(world));
}

RuneBox* RuneInvenLayer::boxAt(const engine::Vec2& world) const {
  return listpanel::placedBoxAt(m_boxes, m_scroll->getContentLayer(), world);
}

bool RuneInvenLayer::onTouchBegan(engine::Touch* touch) {
  const engine::Vec2 world = touch->getLocation();
  // Where the touch began decides whether later moves go to the scroll, even if the finger leaves
  // the area.
  m_touchInArea = inScrollArea(world);
  if (m_touchInArea) {
    m_scroll->touchBegan(world);
    return true;
  }
  // A touch on the rest of the panel is claimed too, so that its end can reach the tabs, the close
  // button and the detail buttons.
  return listpanel::holds(m_panel, m_panel->convertToNodeSpace(world));
}

void RuneInvenLayer::onTouchMoved(engine::Touch* touch) {
  if (m_touchInArea) m_scroll->touchMoved(touch->getLocation(), touch->getPreviousLocation());
}

void RuneInvenLayer::onTouchEnded(engine::Touch* touch) {
  const engine::Vec2 world = touch->getLocation();
  bool dragged = false;
  // The scroll must hear the end of each touch it was given, even one released outside the panel,
  // so this comes before the checks that return. Its answer tells a drag from a tap.
  if (m_touchInArea) dragged = m_scroll->touchEnded(world, touch->getPreviousLocation());
  m_touchInArea = false;
  if (dragged || !listpanel::holds(m_panel, m_panel->convertToNodeSpace(world))) return;
  touchEndOnPanel(world);
}

void RuneInvenLayer::touchEndOnPanel(const engine::Vec2& world) {
  switch (listpanel::spotOnPanel(m_panel, world, kOwnTab)) {
    case listpanel::Spot::Close: {
      // The list serves two kinds of window that expect different close reports, so the owner's
      // type picks the one to send.
      const bool sale = dynamic_cast<BasecampHomeSell*>(owner()) != nullptr;
      report(sale ? Report_SaleClose : Report_Close, 0, nullptr);
      return;
    }
    case listpanel::Spot::OtherTab:
      report(Report_MonsterList, 0, nullptr);
      return;
    case listpanel::Spot::OwnTab:
      return;
    case listpanel::Spot::None:
      break;
  }
  if (inScrollArea(world)) {
    if (RuneBox* box = boxAt(world)) {
      // The report goes first because the owner may choose or drop a box in its callback; the
      // details are then drawn from the result, and are emptied when nothing is chosen.
      report(Report_RuneTapped, box->getSeq(), box);
      setRuneInfoLayer(m_selected ? m_selected->getSeq() : 0);
    }
    // A tap in a gap between boxes stops here and does not go on to the detail buttons.
    return;
  }
  touchDetailButton(world);
}

// Gives true only when a button was hit and its popup opened. The rune is looked up again because
// the removal popup shows its current price.
bool RuneInvenLayer::touchDetailButton(const engine::Vec2& world) {
  const UserRune* rune = GameData::sharedDirector()->getUserRune(m_detailSeq);
  if (!rune) return false;
  for (int tag : {Detail_Destroy, Detail_Remove}) {
    engine::Sprite* button = getDetailButton(tag);
    if (!button || !listpanel::holds(button, button->convertToNodeSpace(world))) continue;
    playButtonSound();
    PopupManager* popups = PopupManager::sharedDirector();
    if (tag == Detail_Destroy) {
      popups->pushPopup(this, PopupType_YesNo16,
                        TextManager::sharedDirector()->getText(TextKind_UI, kDestroyText));
    } else {
      popups->pushPopup(this, PopupType_RuneUnequip, PopupArgument::ofNumber(rune->unequip_price));
    }
    // The owner takes no touches while the question is open; callback_PopupButton deals with the
    // answer.
    setOwnerTouch(false);
    return true;
  }
  return false;
}

void RuneInvenLayer::onTouchCancelled(engine::Touch* touch) {
  // The scroll is told that the touch is over, but its answer is dropped, so a cancelled touch
  // does not count as a tap.
  if (m_touchInArea) m_scroll->touchEnded(touch->getLocation(), touch->getPreviousLocation());
  m_touchInArea = false;
}
