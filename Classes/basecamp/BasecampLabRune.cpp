/*
 * Runs the screen where the player picks a monster on the right, sees its rune board on the left
 * and fits, removes or destroys runes. Taps in the right-hand lists arrive in
 * callback_twoFrameLayer, which leads to selectMonster, selectRune or takeOff; touches on the left
 * half drag the chosen rune or tap the board. A monster must be chosen before a rune, because
 * selectRune tests the rune against m_cells, which setEquipRune fills from the monster. fit and
 * takeOff just send requests; the board changes in callback_network, redrawn from the stored
 * monster data. Both lists are shared singletons that swapRightFrame exchanges in the right panel,
 * with m_rightFrame naming the one in use.
 */
#include "basecamp/BasecampLabRune.h"

#include <vector>

#include "basecamp/Basecamp_Lab.h"
#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "basecamp/MonsterInvenLayer.h"
#include "basecamp/RuneBox.h"
#include "basecamp/RuneInvenLayer.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonsterManager.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "core/UserDefaultKey.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/storage/UserDefault.h"
#include "framework/LongTouchChecker.h"
#include "framework/PopupManager.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "world/EventLayer.h"
#include "framework/TextButton.h"

namespace {

constexpr int kButtonSound = 20;
// The mark selectMonster puts on the chosen card in the monster list; 0 takes it off again.
constexpr int kLeaderMark = 2;
constexpr int kSummaryCloseTag = 100;
// Above the open cells and fitted tiles, which use the default order; the glow and the fitting
// effect share it.
constexpr int kDraggedZOrder = 10;
constexpr int kScriptZOrder = 20;
constexpr float kButtonY = 50.0f;
constexpr float kBigCardScale = 0.8f;
constexpr float kEffectScale = 0.5f;
const engine::Vec2 kBigCardPosition(32.0f, 184.0f);
const char* const kOpenCell = "rune_box_2.png";

const UserRune* runeOf(int seq) { return GameData::sharedDirector()->getUserRune(seq); }

// Passed to RuneBoard::boardOf to turn a rune seq into its tile kind; a seq with no rune gives 0.
int tileOf(int seq) {
  const UserRune* rune = runeOf(seq);
  return rune ? rune->rune_tile : 0;
}

// A tile may cover several cells, so its picture is centred at the anchor cell plus the offset of
// its shape. A kind without a shape sits right on the anchor cell.
engine::Vec2 iconPosition(int tileKind, int anchor) {
  const RuneBoard::Shape* shape = RuneBoard::shapeOf(tileKind);
  return RuneBoard::cellPosition(anchor) + (shape ? shape->iconOffset : engine::Vec2());
}

// The flag becomes 1 after the first successful fitting, in callback_network. Until then the
// scripts for the visit and for opening the rune list play each time.
bool tutorialDone() {
  return engine::UserDefault::getInstance()->getIntegerForKey(
             GameData::getDataKey(UserDefaultKey_TutorialRune), 0) == 1;
}

}  // namespace

BasecampLabRune* BasecampLabRune::create() { return engine::createAndInit<BasecampLabRune>(); }

BasecampLabRune::~BasecampLabRune() {
  if (RuneInvenLayer::pSingleton) RuneInvenLayer::pSingleton->runeSelectFree();
}

// The board node must exist before a monster can be selected, since clearBoard and setEquipRune
// work on its children. The rune list button starts disabled because no monster is chosen yet.
bool BasecampLabRune::init() {
  if (!CommonTwoFrameLayer::init("laboratory_bg.png", engine::Color3B(255, 255, 255), 1))
    return false;
  m_runeListButton = addButton(Button_RuneList, "text_rune.png");
  m_runeListButton->setEnabled(false);
  m_fitButton = addButton(Button_Fit, "text_rune_equip.png");
  m_fitButton->setVisible(false);
  m_boardContent = engine::Node::create();
  m_leftPicture->addChild(m_boardContent);
  fillMonsterList();
  return true;
}

// Both buttons get the same position, so whoever shows one must hide the other. The tag is what
// menuButtonClicked uses to tell them apart.
engine::MenuItemSprite* BasecampLabRune::addButton(int tag, const char* textPicture) {
  engine::MenuItemSprite* button =
      TextButton::make(textPicture, [this](engine::Ref* sender) { menuButtonClicked(sender); });
  button->setTag(tag);
  button->setPosition(m_leftX, kButtonY);
  m_panelMenu->addChild(button);
  return button;
}

engine::MenuItemSprite* BasecampLabRune::getButton(int tag) const {
  if (tag == Button_RuneList) return m_runeListButton;
  if (tag == Button_Fit) return m_fitButton;
  return nullptr;
}

// The pointers reset here refer to children of m_boardContent, so they must be nulled together
// with removeAllChildren or they would dangle. With the cells closed and m_anchor at -1, no rune
// can be placed or sent until a monster is drawn again.
void BasecampLabRune::clearBoard() {
  m_boardContent->removeAllChildren();
  m_bigCard = nullptr;
  m_dragged = nullptr;
  m_glow = nullptr;
  m_cellPictures.fill(nullptr);
  m_fitted.fill(nullptr);
  m_cells.fill(RuneBoard::Cell_Closed);
  m_runeSeq = 0;
  m_runeTile = 0;
  m_anchor = -1;
  m_dragging = false;
}

// Selecting the current monster again clears the choice: with 7 chosen, a card of seq 7 leaves
// monster null and m_monsterSeq becomes 0. A null card counts as seq 0 and clears too. Tapping the
// big card and closing the rune list both rely on this by passing m_listCard.
void BasecampLabRune::selectMonster(MonsterBox* listCard) {
  MonsterInvenLayer* list = MonsterInvenLayer::getInstance();
  const int seq = listCard ? listCard->getSeq() : 0;
  // The old mark must go while m_monsterSeq still holds the previous monster.
  if (m_monsterSeq != 0) list->setShowSelect(m_monsterSeq, 0);
  releaseRune();
  clearBoard();
  const UserMonster* monster =
      seq == m_monsterSeq ? nullptr : MonsterManager::sharedDirector()->getMonster(seq);
  m_monsterSeq = monster ? seq : 0;
  m_listCard = monster ? listCard : nullptr;
  m_fitButton->setVisible(false);
  m_runeListButton->setVisible(true);
  m_runeListButton->setEnabled(monster != nullptr);
  if (!monster) {
    // Without a monster there is nothing to fit runes to, so the rune list gives way to the
    // monster list.
    if (m_rightFrame == Frame_Runes) showMonsterList();
    return;
  }
  list->setShowSelect(seq, kLeaderMark);
  m_bigCard = MonsterBox::create();
  m_bigCard->setMonster(seq);
  m_bigCard->setScale(kBigCardScale);
  m_bigCard->setPosition(kBigCardPosition);
  m_bigCard->setUserData(m_listCard.get());
  m_boardContent->addChild(m_bigCard);
  // Open cells are added before setEquipRune adds the tiles, so the tiles are drawn over them.
  for (int cell = 0; cell < RuneBoard::kCellCount; ++cell) {
    if (!monster->rune_slot[cell]) continue;
    engine::Sprite* open = engine::Sprite::create(kOpenCell);
    open->setPosition(RuneBoard::cellPosition(cell));
    m_boardContent->addChild(open);
    m_cellPictures[cell] = open;
  }
  setEquipRune();
}

// Rebuilds the fitted tiles and m_cells from the monster's current data, so it can be called again
// after any server answer. The old tiles are removed first; the open cell pictures stay as
// selectMonster made them.
void BasecampLabRune::setEquipRune() {
  for (engine::Sprite*& fitted : m_fitted) {
    if (fitted) fitted->removeFromParent();
    fitted = nullptr;
  }
  const UserMonster* monster = MonsterManager::sharedDirector()->getMonster(m_monsterSeq);
  if (!monster) return;
  m_cells = RuneBoard::boardOf(monster->rune_slot, monster->rune_equip, tileOf);
  // The index in rune_equip is the rune's anchor cell, and the same index is used in m_fitted.
  for (int anchor = 0; anchor < RuneBoard::kCellCount; ++anchor) {
    const UserRune* rune = runeOf(monster->rune_equip[anchor]);
    if (!rune) continue;
    engine::Sprite* tile = engine::Sprite::create(GameUtil::getRuneTileIcon(rune));
    const engine::Size size = tile->getContentSize();
    engine::Sprite* icon = engine::Sprite::create(GameUtil::getRuneIcon(rune));
    // A child's position counts from its parent's lower left corner, so half the size centres the
    // icon: on a 60 by 40 tile it lands at (30, 20).
    icon->setPosition(size.width / 2.0f, size.height / 2.0f);
    tile->addChild(icon);
    tile->setPosition(iconPosition(rune->rune_tile, anchor));
    // tapBoard and playFittingEffect read the rune's seq back from this tag.
    tile->setTag(rune->seq);
    m_boardContent->addChild(tile);
    m_fitted[anchor] = tile;
  }
}

// Drops the chosen rune on the board and in the list, and empties the list's info panel. It leaves
// m_glow alone: selectRune and callback_network remove the glow themselves, while tapBoard sets a
// new one just before calling this.
void BasecampLabRune::releaseRune() {
  if (m_dragged) m_dragged->removeFromParent();
  m_dragged = nullptr;
  m_runeSeq = 0;
  m_runeTile = 0;
  m_runeBox = nullptr;
  m_anchor = -1;
  m_dragging = false;
  m_fitButton->setEnabled(false);
  if (RuneInvenLayer::pSingleton) {
    RuneInvenLayer::pSingleton->runeSelectFree();
    RuneInvenLayer::pSingleton->setRuneInfoLayer(0);
  }
}

// Marks the rune in the list even when it cannot be placed. A rune that fits nowhere in m_cells
// gets no draggable icon, and the fit button stays disabled as releaseRune left it.
void BasecampLabRune::selectRune(int seq, RuneBox* box) {
  RuneInvenLayer* list = RuneInvenLayer::getInstance();
  releaseRune();
  if (m_glow) m_glow->removeFromParent();
  m_glow = nullptr;
  m_runeBox = box;
  list->setSlectRune(box);
  if (box) box->setShowSelect(true);
  const UserRune* rune = runeOf(seq);
  if (!rune || m_monsterSeq == 0 || !RuneBoard::equipEnableRune(m_cells, rune->rune_tile)) return;
  m_dragged = GameUtil::getRuneIconSprite(seq, true);
  if (!m_dragged) return;
  m_runeSeq = seq;
  m_runeTile = rune->rune_tile;
  m_boardContent->addChild(m_dragged, kDraggedZOrder);
  m_fitButton->setEnabled(true);
  // The first place it fits counts as chosen: the fit button works without a drag.
  placeIcon(RuneBoard::firstFittingAnchor(m_cells, m_runeTile));
}

// m_anchor is the cell that fit sends, so the icon and the anchor are changed together here. A
// negative anchor leaves the icon where it is and makes fit do nothing.
void BasecampLabRune::placeIcon(int anchor) {
  m_anchor = anchor;
  if (m_dragged && anchor >= 0) m_dragged->setPosition(iconPosition(m_runeTile, anchor));
}

void BasecampLabRune::menuButtonClicked(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  // Touch is off while the right panel slides out, so a second press cannot start another swap
  // then.
  if (!button || !isTouchEnabled()) return;
  SoundManager::getInstance()->playSound(kButtonSound);
  if (button->getTag() == Button_RuneList) {
    showRuneList();
  } else if (button->getTag() == Button_Fit) {
    fit();
  }
}

void BasecampLabRune::showRuneList() {
  m_runeListButton->setVisible(false);
  m_runeListButton->setEnabled(false);
  m_fitButton->setVisible(true);
  // Stays disabled until selectRune finds a rune that fits.
  m_fitButton->setEnabled(false);
  swapRightFrame(&BasecampLabRune::fillRuneList);
  if (!tutorialDone()) playEvent(kFirstRuneListEvent);
}

void BasecampLabRune::showMonsterList() {
  m_fitButton->setVisible(false);
  m_runeListButton->setVisible(true);
  m_runeListButton->setEnabled(m_monsterSeq != 0);
  swapRightFrame(&BasecampLabRune::fillMonsterList);
}

// Slides the right panel out by half the screen, exchanges the lists there and slides it back:
// with a half width of 480 it moves +480, then -480, and ends where it began. The exchange itself
// is the member function passed in.
void BasecampLabRune::swapRightFrame(void (BasecampLabRune::*swap)()) {
  // The base version is called on purpose: the override would also reach into a list, and
  // m_rightFrame is about to change.
  CommonTwoFrameLayer::setTouchEnabled(false);
  m_rightFrame = swap == &BasecampLabRune::fillRuneList ? Frame_Runes : Frame_Monsters;
  const engine::Vec2 width(m_halfWidth, 0.0f);
  m_rightPanel->stopAllActions();
  m_rightPanel->runAction(engine::Sequence::create(
      engine::EaseSineOut::create(engine::MoveBy::create(kSwapSeconds, width)),
      engine::CallFunc::create([this, swap] {
        (this->*swap)();
        // m_rightFrame already names the new list, so this override enables the one just put in.
        setTouchEnabled(true);
      }),
      engine::EaseSineIn::create(engine::MoveBy::create(kSwapSeconds, width * -1.0f))));
}

void BasecampLabRune::fillRuneList() {
  MonsterInvenLayer::getInstance()->removeFromParent();
  RuneInvenLayer* list = RuneInvenLayer::getInstance();
  // The list may still hang under another parent, and a node can have just one, so it is detached
  // before being added.
  list->removeFromParent();
  m_rightPanel->addChild(list);
  list->setInventoryType(RuneInvenLayer::Inven_RuneFitting);
}

void BasecampLabRune::fillMonsterList() {
  // init also comes through here, when the rune list may not have been created, so pSingleton is
  // tested first.
  if (RuneInvenLayer::pSingleton) RuneInvenLayer::pSingleton->removeFromParent();
  MonsterInvenLayer* list = MonsterInvenLayer::getInstance();
  list->removeFromParent();
  m_rightPanel->addChild(list);
  list->setInventoryType(MonsterInvenLayer::Inven_RuneFitting, 0, Json::Value());
}

// Sends the whole board, not just the change: with rune 31 chosen at anchor 5, entry 5 is 31 and
// the others repeat rune_equip.
void BasecampLabRune::fit() {
  if (m_rightFrame != Frame_Runes || m_runeSeq == 0 || m_anchor < 0) return;
  const UserMonster* monster = MonsterManager::sharedDirector()->getMonster(m_monsterSeq);
  if (!monster) return;
  Json::Value body(Json::objectValue);
  body["mon_seq"] = m_monsterSeq;
  Json::Value& cells = body["mon_rune"] = Json::Value(Json::arrayValue);
  for (int cell = 0; cell < RuneBoard::kCellCount; ++cell)
    cells.append(cell == m_anchor ? m_runeSeq : monster->rune_equip[cell]);
  // Kept apart from m_anchor, which releaseRune sets to -1 before the fitting effect needs the
  // cell.
  m_fittedAnchor = m_anchor;
  send_network(Request_MonsterRuneEquip, 0, body);
}

// destroy goes out as del_yn: 0 for Report_Remove, 1 for Report_Destroy.
void BasecampLabRune::takeOff(int runeSeq, int destroy) {
  Json::Value body(Json::objectValue);
  body["mon_seq"] = m_monsterSeq;
  body["rune_seq"] = runeSeq;
  body["del_yn"] = destroy;
  send_network(Request_MonsterRuneUnEquip, 0, body);
}

void BasecampLabRune::callback_twoFrameLayer(int op, int value, engine::Node* node) {
  // Reports are dropped while the monster summary or a popup is open, so the choice cannot change
  // beneath them.
  if (isLongTouch() || !PopupManager::sharedDirector()->isPopupEmpty()) return;
  // Both lists report through this one switch, so their Report_ values must stay distinct.
  switch (op) {
    case MonsterInvenLayer::Report_Close:
      close();
      break;
    case MonsterInvenLayer::Report_CardTapped:
      selectMonster(dynamic_cast<MonsterBox*>(node));
      break;
    case RuneInvenLayer::Report_RuneTapped:
      if (GameData::sharedDirector()->isEquipRune(value)) {
        PopupManager::sharedDirector()->pushPopup(
            this, PopupType_Message,
            TextManager::sharedDirector()->getText(TextKind_UI, kFittedRuneText));
      } else {
        selectRune(value, dynamic_cast<RuneBox*>(node));
      }
      break;
    case RuneInvenLayer::Report_Remove: {
      const UserRune* rune = runeOf(value);
      // Gold equal to the price is enough: at a price of 500, 500 sends the request and 499 shows
      // the message. Report_Destroy has no such check.
      if (rune && m_pGameData->userInfo.getGold() < rune->unequip_price) {
        PopupManager::sharedDirector()->pushPopup(
            this, PopupType_Message,
            TextManager::sharedDirector()->getText(TextKind_UI, kGoldShortText));
      } else {
        takeOff(value, 0);
      }
      break;
    }
    case RuneInvenLayer::Report_Destroy:
      takeOff(value, 1);
      break;
    case RuneInvenLayer::Report_Close:
      // Passing the current card deselects the monster, which in turn brings the monster list
      // back.
      selectMonster(m_listCard.get());
      break;
    default:
      break;
  }
}

// The base class and the monster list see every answer before the rune requests are picked out. On
// success the board is redrawn before the effect, because playFittingEffect looks up the new tile
// in m_fitted.
void BasecampLabRune::callback_network(int requestId, int subId) {
  CommonTwoFrameLayer::callback_network(requestId, subId);
  MonsterInvenLayer::getInstance()->callback_network(requestId, subId);
  if (requestId != Request_MonsterRuneEquip && requestId != Request_MonsterRuneUnEquip) return;
  NetworkManager* network = NetworkManager::sharedDirector();
  if (network->lastNetworkResult != 0) {
    // The server says why; the board and the chosen rune are checked again.
    PopupManager::sharedDirector()->pushPopup(this, PopupType_Message, network->lastNetworkErrMsg);
    const int chosen = m_runeSeq;
    // m_cells must be current before selectRune tests whether the rune still fits.
    setEquipRune();
    if (chosen != 0) selectRune(chosen, m_runeBox);
    return;
  }
  releaseRune();
  if (m_glow) m_glow->removeFromParent();
  m_glow = nullptr;
  setEquipRune();
  if (RuneInvenLayer::pSingleton)
    RuneInvenLayer::pSingleton->setInventoryType(RuneInvenLayer::Inven_RuneFitting);
  if (requestId != Request_MonsterRuneEquip) return;
  playFittingEffect();
  if (!tutorialDone()) {
    playEvent(kFirstFittingEvent);
    engine::UserDefault::getInstance()->setIntegerForKey(
        GameData::getDataKey(UserDefaultKey_TutorialRune), 1);
  }
}

// Plays once on each cell the new rune covers, or on the anchor alone when the tile kind gives no
// cells.
void BasecampLabRune::playFittingEffect() {
  if (m_fittedAnchor < 0 || !m_fitted[m_fittedAnchor]) return;
  const int tile = tileOf(m_fitted[m_fittedAnchor]->getTag());
  std::vector<int> cells = RuneBoard::coveredCells(tile, m_fittedAnchor);
  if (cells.empty()) cells.push_back(m_fittedAnchor);
  for (int cell : cells) {
    engine::SkeletonAnimation* effect = engine::SkeletonAnimation::createWithFile(
        "eff_monster_rune.json", "eff_monster_rune.atlas", kEffectScale);
    effect->setBlendMode(BlendType_Additive);
    effect->setPosition(RuneBoard::cellPosition(cell));
    effect->setAnimation(0, "animation", false);
    m_boardContent->addChild(effect, kDraggedZOrder);
  }
}

void BasecampLabRune::playEvent(int eventId) {
  EventLayer* script = EventLayer::sharedDirector();
  // The script layer is added only when setEventID accepts the event.
  if (script->setEventID(eventId)) script->addTo(this, this, kScriptZOrder);
}

// Closing the summary ends the long touch, which lets list reports and board taps through again.
void BasecampLabRune::callback_childLayer(engine::Ref* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (node && node->getTag() == kSummaryCloseTag) setLongTouch(false);
}

void BasecampLabRune::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

// Passes the state on to the list now in the right frame, so lists and screen are blocked
// together.
void BasecampLabRune::setTouchEnabled(bool enabled) {
  CommonTwoFrameLayer::setTouchEnabled(enabled);
  if (m_rightFrame == Frame_Runes) {
    RuneInvenLayer::getInstance()->setTouchEnabled(enabled);
  } else {
    MonsterInvenLayer::getInstance()->setTouchEnabled(enabled);
  }
}

// The long touch flag set here stays on until callback_childLayer hears that the summary closed.
// The value shown is the one given to touchCheckBegin, for the big card m_monsterSeq.
void BasecampLabRune::touchCheckDetect() {
  setLongTouch(true);
  MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
  summary->removeFromParent();
  summary->monSetting(LongTouchChecker::sharedDirector()->getCheckValue());
  summary->activity(false, true, MonsterInvenLayer::kSummaryZOrder);
}

void BasecampLabRune::comeInEnd() {
  CommonTwoFrameLayer::comeInEnd();
  if (!tutorialDone()) playEvent(kFirstVisitEvent);
}

void BasecampLabRune::moveOutEnd() {
  // The base moveOutEnd may drop the last reference to this layer, so one is held until the
  // function returns.
  engine::RefPtr<BasecampLabRune> keep(this);
  if (auto* lab = dynamic_cast<Basecamp_Lab*>(getPreviousLayer())) lab->comeIn();
  // The lists are shared with other screens, so they are detached before this layer goes.
  MonsterInvenLayer::getInstance()->removeFromParent();
  if (RuneInvenLayer::pSingleton) RuneInvenLayer::pSingleton->removeFromParent();
  CommonTwoFrameLayer::moveOutEnd();
}

// Claims just the left half: on a screen 960 wide, x = 479 is taken and 480 is refused. The rune
// icon goes before the big card, so a drag starting where they overlap does not begin a long
// touch.
bool BasecampLabRune::onTouchBegan(engine::Touch* touch) {
  const float half = engine::Director::getInstance()->getWinSize().width / 2.0f;
  if (touch->getLocation().x >= half) return false;
  const engine::Vec2 local = m_boardContent->convertToNodeSpace(touch->getLocation());
  m_dragging = m_dragged && m_dragged->getBoundingBox().containsPoint(local);
  m_touchOnCard = !m_dragging && m_bigCard && m_bigCard->getBoundingBox().containsPoint(local);
  if (m_touchOnCard) {
    LongTouchChecker* checker = LongTouchChecker::sharedDirector();
    checker->touchCheckBegin(this, m_monsterSeq, 0);
    // A hard press ends the wait of the long touch at once.
    if (touch->getForce() > LongTouchChecker::kForcePressure) checker->forceEndTimer();
  }
  return true;
}

void BasecampLabRune::onTouchMoved(engine::Touch* touch) {
  if (m_touchOnCard) {
    LongTouchChecker* checker = LongTouchChecker::sharedDirector();
    checker->touchCheckMoved({touch});
    if (touch->getForce() > LongTouchChecker::kForcePressure) checker->forceEndTimer();
  }
  // The icon follows the finger freely; m_anchor keeps its cell until the finger lifts.
  if (m_dragging && m_dragged)
    m_dragged->setPosition(m_boardContent->convertToNodeSpace(touch->getLocation()));
}

// A dropped rune snaps to the nearest anchor where it fits. Otherwise the touch counts as a tap,
// unless it opened the summary or scrolled; without that test, lifting the finger after a long
// touch on the big card would deselect the monster.
void BasecampLabRune::onTouchEnded(engine::Touch* touch) {
  LongTouchChecker::sharedDirector()->touchCheckEnded();
  m_touchOnCard = false;
  if (m_dragging && m_dragged) {
    m_dragging = false;
    const int nearest =
        RuneBoard::nearestFittingAnchor(m_cells, m_runeTile, m_dragged->getPosition());
    if (nearest >= 0) placeIcon(nearest);
    return;
  }
  if (isLongTouch() || GameUtil::scrollCheck({touch})) return;
  tapBoard(m_boardContent->convertToNodeSpace(touch->getLocation()));
}

// Bounding boxes of neighbouring tiles can overlap; the lowest anchor wins then.
int BasecampLabRune::fittedAnchorAt(const engine::Vec2& local) const {
  for (int anchor = 0; anchor < RuneBoard::kCellCount; ++anchor) {
    if (m_fitted[anchor] && m_fitted[anchor]->getBoundingBox().containsPoint(local)) return anchor;
  }
  return -1;
}

// A tap on the big card deselects the monster; a tap on a fitted rune makes it glow and shows its
// details, opening the rune list if needed.
void BasecampLabRune::tapBoard(const engine::Vec2& local) {
  if (m_bigCard && m_bigCard->getBoundingBox().containsPoint(local)) {
    selectMonster(m_listCard.get());
    return;
  }
  const int anchor = fittedAnchorAt(local);
  if (anchor < 0) return;
  SoundManager::getInstance()->playSound(kButtonSound);
  const int seq = m_fitted[anchor]->getTag();
  if (m_glow) m_glow->removeFromParent();
  m_glow = GameUtil::getRuneIconSpriteGlow(seq);
  if (m_glow) {
    m_glow->setPosition(m_fitted[anchor]->getPosition());
    m_boardContent->addChild(m_glow, kDraggedZOrder);
  }
  if (m_rightFrame == Frame_Monsters) showRuneList();
  // Must come before setRuneInfoLayer, since releaseRune resets the info panel to 0.
  releaseRune();
  RuneInvenLayer::getInstance()->setRuneInfoLayer(seq);
}
