/*
 * Draws three record maps of the game data as cards in one scroll list and turns a tap on a card's
 * fight picture into a battle request. The choice runs from onTouchEnded, which stores the account
 * and the revenge flag, through the team popup to startBattle, then to callback_network, where
 * enterBattle copies the record and changes the scene. The same two panels also host the team
 * editor; m_editorOpen decides which content takes touches and flips between a slide out and the
 * slide back in. Cards point into the maps, so a refilled map needs its cards redrawn.
 */
#include "modes/Basecamp_ArenaEnemyList.h"

#include <vector>

#include "basecamp/BasecampBadge.h"
#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "basecamp/MonsterInvenLayer.h"
#include "basecamp/TeamSettingPopupLayer.h"
#include "core/BattleType.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonScene.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"
#include "framework/ScrollLayer.h"
#include "modes/ArenaScreen.h"
#include "modes/Basecamp_ArenaTeamSetting.h"
#include "modes/ListTabs.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"

namespace {

using GuildScreen::addLabel;
using GuildScreen::addPicture;
using GuildScreen::ui;

constexpr int kTabCaptions[ListTabs::kCount] = {231, 232, 233};
// Indexed by team slot in getEnemyBox, so it needs at least ArenaBattleInfo::kTeamSize entries.
constexpr float kCardX[] = {32.0f, 80.0f, 126.0f, 172.0f, 218.0f};
// The same rule ties these positions to PartyData2::kPlaceCount in arenaTeamRefresh.
constexpr float kTeamX[] = {26.0f, 81.0f, 129.0f, 177.0f, 225.0f};
constexpr int kDeckArena = 0;
// A season is over when less than a second of it is left.
constexpr int kLeastSeasonSeconds = 1;
// The result code of a refused entry that callback_network answers with the season text instead of
// the network error message.
constexpr int kSeasonOverState = 1;

Json::Value opponentBody(int account) {
  Json::Value body(Json::objectValue);
  body["enemy_account"] = account;
  return body;
}

const char* languagePicture(const char* picture) {
  return GameUtil::getFileName2MultiLanguage(picture);
}

// A card of the table monster; null when the table does not hold it.
MonsterBox* opponentCard(const CustomMonsterData& monster) {
  const auto& table = DataSheet::getInstance()->m_monDataMap;
  // The caller skips a null card without moving the others, so an unknown monster leaves a gap at
  // its own slot.
  if (monster.monID <= 0 || table.find(monster.monID) == table.end()) return nullptr;
  MonsterBox* card = MonsterBox::create();
  if (!card) return nullptr;
  card->setMonsterID(monster.monID, monster.level, monster.enhanceLv, monster.skills[0].level,
                     monster.skills[1].level, monster.skills[2].level, monster.skills[3].level);
  return card;
}

}  // namespace

Basecamp_ArenaEnemyList* Basecamp_ArenaEnemyList::create() {
  return engine::createAndInit<Basecamp_ArenaEnemyList>();
}

// The badge must exist before refreshCnt, and the time label before the first update. drawList
// draws here although the opponents' tab is the first one, because m_tab starts at -1 and so
// differs from it.
bool Basecamp_ArenaEnemyList::init() {
  if (!ArenaScreen::initWindow(this, m_window)) return false;
  ListTabs::add(m_window.listPanel, kTabCaptions);
  m_badge = BasecampBadge::create();
  m_badge->setPosition(216.0f, 326.0f);
  m_window.listPanel->addChild(m_badge, 2);
  refreshCnt();

  m_timeLabel = ArenaScreen::addTimePanel(m_window.infoLayer, m_designSize);
  engine::Node* record = GameUtil::makeFrameByFourPiece("box_moninfo", 270.0f, 100.0f, false);
  record->setPosition(140.0f, m_designSize.height / 2.0f - 122.0f);
  m_window.infoLayer->addChild(record);
  ArenaScreen::addRecordBox(record, m_pGameData->arenaRank.ownRow);
  buildTeamBox();

  drawList(Tab_Opponents);
  ArenaScreen::addOwnRankLine(m_window.listPanel, m_pGameData->arenaRank.ownRow);
  m_editorOpen = false;
  // Fills the countdown at once instead of leaving it blank until the first scheduled update.
  update(0.0f);
  scheduleUpdate();
  return true;
}

void Basecamp_ArenaEnemyList::buildTeamBox() {
  engine::Node* box = GameUtil::makeFrameByFourPiece("box_moninfo", 270.0f, 120.0f, false);
  box->setPosition(140.0f, m_designSize.height / 2.0f - 4.0f);
  m_window.infoLayer->addChild(box);
  engine::Node* bar = GuildScreen::makeTitleBar(260.0f);
  bar->setPosition(0.0f, 40.0f);
  box->addChild(bar);
  engine::Label* title =
      addLabel(bar, ui(234), 15.0f, {-115.0f, 0.0f}, {0.0f, 0.5f}, GuildScreen::kCaptionColor);
  GameUtil::setScale2Width(title, 130.0f);
  m_teamButton = addPicture(bar, languagePicture("arena_team_setting.png"), {120.0f, 0.0f});
  m_teamButton->setAnchorPoint({1.0f, 0.5f});
  m_teamHolder = addPicture(box, "arena_team_back.png", {0.0f, -14.0f});
  arenaTeamRefresh();
}

void Basecamp_ArenaEnemyList::update(float /*dt*/) {
  ArenaScreen::showCountdown(m_timeLabel,
                             ArenaScreen::countdownWithDays(ArenaScreen::secondsLeft()));
}

void Basecamp_ArenaEnemyList::onExit() {
  unscheduleUpdate();
  CommonTwoFrameLayer::onExit();
}

// Returns the game data's own map, not a copy, because the cards keep addresses of its entries.
// Any tab other than the two record tabs gives the opponents.
std::map<int, ArenaBattleInfo>& Basecamp_ArenaEnemyList::recordsOf(int tab) const {
  if (tab == Tab_Attacks) return m_pGameData->arenaAttackList;
  if (tab == Tab_Defences) return m_pGameData->arenaDefenceList;
  return m_pGameData->arenaBattleEnemies;
}

// Switches tabs. A number outside 0 to 2 falls back to the opponents, so 5 acts like 0, and
// choosing the shown tab again does nothing. To redraw the same tab with new data, call drawCards
// instead.
void Basecamp_ArenaEnemyList::drawList(int tab) {
  if (tab < 0 || tab >= kTabCount) tab = Tab_Opponents;
  if (tab == m_tab) return;
  // Set before anything is drawn or sent: drawCards, getEnemyBox and the Request_ArenaCheck reply
  // all read m_tab.
  m_tab = tab;
  // Opening the defences while lost fights are still counted sends the check request. The stored
  // records are drawn meanwhile, and a successful reply draws them again.
  if (tab == Tab_Defences && m_pGameData->userInfo.pvp_lose_cnt > 0) {
    send_network(Request_ArenaCheck, 0, Json::Value(Json::objectValue));
  }
  ListTabs::show(m_window.listPanel, tab);
  drawCards();
}

void Basecamp_ArenaEnemyList::drawCards() {
  m_window.scrollList->getContentLayer()->removeAllChildren();
  m_window.scrollList->resumeScrollTimer();

  std::vector<engine::Node*> cards;
  for (auto& entry : recordsOf(m_tab)) {
    engine::Node* card = getEnemyBox(&entry.second);
    // The card carries the address of the map entry for onTouchEnded. Entries of a std::map stay
    // in place while others come and go, but the address dies with its own entry.
    card->setUserData(&entry.second);
    cards.push_back(card);
  }
  GuildScreen::placeRows(m_window.scrollList, cards, kCardHeight);
}

// Builds one card for the tab in m_tab, which decides the right-hand side. Only a picture tagged
// kFightTag makes the card react to a tap, so attack records and defences without a revenge are
// for reading only.
engine::Node* Basecamp_ArenaEnemyList::getEnemyBox(ArenaBattleInfo* record) {
  engine::Sprite* card = engine::Sprite::create("arena_team_panel.png");
  const float half = card->getContentSize().height / 2.0f;
  for (int slot = 0; slot < ArenaBattleInfo::kTeamSize; ++slot) {
    MonsterBox* monster = opponentCard(record->monsters[slot]);
    if (!monster) continue;
    monster->setScale(0.7f);
    monster->setPosition(kCardX[slot], 51.0f);
    card->addChild(monster);
  }
  addLabel(card, "Lv." + std::to_string(record->lv), 12.0f, {15.0f, 15.0f}, {0.0f, 0.5f},
           ArenaScreen::kLevelColor);
  addLabel(card, record->nickname, 13.0f, {70.0f, 15.0f}, {0.0f, 0.5f});
  addLabel(card, std::to_string(record->rating), 14.0f, {292.0f, 15.0f}, {1.0f, 0.5f},
           GuildScreen::kCaptionColor);
  const char* outcome = languagePicture(record->win_flag != 0 ? "text_win.png" : "text_lose.png");
  switch (m_tab) {
    case Tab_Opponents:
      addPicture(card, languagePicture("arena_icon_battle.png"), {280.0f, half + 10.0f})
          ->setTag(kFightTag);
      break;
    case Tab_Attacks: {
      addPicture(card, outcome, {277.0f, half + 20.0f});
      const int earned = record->earn_rating;
      // The glyph strip starts at '+', and '-' and the digits follow it in ASCII order, so one
      // strip serves both signs. A gain of 12 shows as "+12", a loss of 8 as "-8" and no change as
      // "0"; to_string supplies the minus itself.
      engine::LabelAtlas* digits = engine::LabelAtlas::create(
          (earned > 0 ? "+" : "") + std::to_string(earned), "numberset_a.png", 9, 21, '+');
      digits->setAnchorPoint({0.5f, 0.5f});
      digits->setPosition(277.0f, half - 2.0f);
      card->addChild(digits);
      break;
    }
    default:
      // battle_state alone decides whether a revenge is offered; win_flag only picks the win or
      // lose picture.
      if (record->battle_state == 1) {
        addPicture(card, outcome, {277.0f, half + 20.0f});
        engine::Sprite* revenge =
            addPicture(card, languagePicture("arena_revenge.png"), {277.0f, half - 2.0f});
        revenge->setTag(kFightTag);
        // Serves as a mark only: onTouchEnded tests it against null and does not use it as an
        // object. The fight icon of the opponents' tab gets no user data here.
        revenge->setUserData(this);  // set: the fight is a revenge
      } else {
        addPicture(card, outcome, {277.0f, half + 10.0f});
      }
      break;
  }
  return card;
}

void Basecamp_ArenaEnemyList::refreshCnt() {
  if (m_badge) m_badge->setCount(m_pGameData->userInfo.pvp_lose_cnt, true);
}

// Rebuilds the whole holder from the arena deck, caption included, since removeAllChildren drops
// that too. A place holding 0 or less gets the empty box. It runs once from buildTeamBox and again
// when the editor has slid out, to pick up a changed deck.
void Basecamp_ArenaEnemyList::arenaTeamRefresh() {
  m_teamHolder->removeAllChildren();
  addLabel(m_teamHolder, ui(18), 10.0f, {23.0f, 57.0f}, {0.5f, 0.5f}, engine::Color3B(10, 26, 65));
  const PartyData2& deck = m_pGameData->partyInfo.decks[kDeckArena];
  for (int slot = 0; slot < PartyData2::kPlaceCount; ++slot) {
    const engine::Vec2 at(kTeamX[slot], 26.5f);
    engine::Node* shown = nullptr;
    if (deck.monsters[slot] > 0) {
      MonsterBox* card = MonsterBox::create();
      card->setMonster(deck.monsters[slot]);
      card->setScale(0.7f);
      shown = card;
    } else {
      shown = engine::Sprite::create("teamsetting_empty_box.png");
      shown->setScale(0.6f);
    }
    shown->setPosition(at);
    m_teamHolder->addChild(shown, 0, slot);
  }
}

// --- touches -----------------------------------------------------------------------------------

bool Basecamp_ArenaEnemyList::onTouchBegan(engine::Touch* touch) {
  // While the editor is open, this layer refuses new touches, as its own list and buttons are
  // hidden.
  if (m_editorOpen) return false;
  const engine::Vec2 world = touch->getLocation();
  // Tracking starts before the button checks, so that ended() in onTouchEnded has a matching start
  // for every accepted touch.
  m_listTouch.began(m_window.scrollList, touch);
  SoundManager* sound = SoundManager::getInstance();
  if (m_teamButton->getBoundingBox().containsPoint(
          m_teamButton->getParent()->convertToNodeSpace(world))) {
    sound->playSound(ArenaScreen::kButtonSound);
    moveOutArenaInfo();
    return true;
  }
  const int tab = ListTabs::at(m_window.listPanel, world, kTabCount);
  if (tab >= 0) {
    sound->playSound(ArenaScreen::kButtonSound);
    drawList(tab);
    return true;
  }
  // The cast filters the hit: the caption and the empty boxes are children of the holder as well,
  // but are no MonsterBox.
  if (auto* card = dynamic_cast<MonsterBox*>(GuildScreen::childAt(m_teamHolder, world))) {
    sound->playSound(ArenaScreen::kButtonSound);
    MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
    // The summary is one shared instance, so it is detached from its former place before being
    // filled and shown again. Its z-order of 10 keeps it below the team popup at 11.
    summary->removeFromParent();
    if (summary->monSetting(card->getSeq())) summary->activity(false, true, kPopupZOrder - 1);
  }
  return true;
}

void Basecamp_ArenaEnemyList::onTouchMoved(engine::Touch* touch) { m_listTouch.moved(touch); }

void Basecamp_ArenaEnemyList::onTouchEnded(engine::Touch* touch) {
  // Ended first, before any return, so that list tracking is closed even when the editor has
  // opened during this touch.
  const bool tapped = m_listTouch.ended(touch);
  if (m_editorOpen) return;
  const engine::Vec2 world = touch->getLocation();
  // The close check comes before the tap test, so closing does not depend on the list counting the
  // touch as a tap.
  if (GuildScreen::closeAt(this, m_window, world)) return;
  if (!tapped) return;
  engine::Node* card = GuildScreen::childAt(m_window.scrollList->getContentLayer(), world);
  engine::Node* fight = card ? card->getChildByTag(kFightTag) : nullptr;
  auto* record = card ? static_cast<ArenaBattleInfo*>(card->getUserData()) : nullptr;
  if (!fight || !record ||
      !fight->getBoundingBox().containsPoint(card->convertToNodeSpace(world))) {
    return;
  }
  SoundManager::getInstance()->playSound(ArenaScreen::kButtonSound);
  m_revenge = fight->getUserData() != nullptr;
  // Keeps the account number rather than the record's address, because the maps can be refilled
  // before the entry reply arrives; enterBattle looks the account up again.
  m_chosenOpponent = record->account;
  if (TeamSettingPopupLayer* popup =
          TeamSettingPopupLayer::create(TeamSettingPopupLayer::Mode_Arena, 1)) {
    popup->setPosition(0.0f, 0.0f);
    popup->activity(kPopupZOrder);
  }
}

// --- the fight -----------------------------------------------------------------------------------

void Basecamp_ArenaEnemyList::startBattle() {
  if (ArenaScreen::secondsLeft() < kLeastSeasonSeconds) {
    // The message is held back until setTouchEnabled(true) is next called, which then pushes it.
    m_seasonOverPending = true;
    return;
  }
  send_network(m_revenge ? Request_ArenaRevengeEnt : Request_ArenaBattleEnt, 0,
               opponentBody(m_chosenOpponent));
  m_pGameData->setBattleType(eBattleType_Arena);
  m_pGameData->arenaRevenge = m_revenge;
}

// Finds the opponent by account, so the map's keys must be the records' account numbers. The
// record is copied into the game data before the scene changes, which frees the battle from this
// screen's lists.
void Basecamp_ArenaEnemyList::enterBattle(const std::map<int, ArenaBattleInfo>& records) {
  const auto chosen = records.find(m_chosenOpponent);
  // An opponent the stored lists no longer hold: the fight cannot be set up.
  if (chosen == records.end()) return;
  m_pGameData->arenaBattleEnemy = chosen->second;
  if (CommonScene* scene = getRunningScene()) scene->replaceScene(SceneId_Battle);
}

void Basecamp_ArenaEnemyList::callback_network(int requestId, int subId) {
  CommonTwoFrameLayer::callback_network(requestId, subId);
  // The editor hears of the reply before the switch below, where a successful Request_ArenaTeam
  // starts to slide it away.
  if (Basecamp_ArenaTeamSetting* editor = getEditor()) editor->callback_network(requestId, subId);
  NetworkManager* network = NetworkManager::sharedDirector();
  const int state = network->lastNetworkResult;
  switch (requestId) {
    case Request_ArenaBattleEnt:
    case Request_ArenaRevengeEnt:
      if (state == 0) {
        // A revenge target comes from the defence records and an ordinary one from the opponents,
        // matching the tabs on which each was tapped.
        enterBattle(requestId == Request_ArenaRevengeEnt ? m_pGameData->arenaDefenceList
                                                         : m_pGameData->arenaBattleEnemies);
      } else {
        PopupManager::sharedDirector()->pushPopup(
            this, PopupType_Message,
            state == kSeasonOverState ? ui(kSeasonOverText) : network->lastNetworkErrMsg);
      }
      break;
    case Request_ArenaTeam:
      if (state == 0 && m_editorOpen) moveOutArenaTeamSetting();
      break;
    case Request_ArenaCheck:
      // The badge follows the stored count whatever the result was; the cards are redrawn only on
      // success.
      refreshCnt();
      // The reply refilled the records: the open defence list shows them.
      if (state == 0 && m_tab == Tab_Defences) drawCards();
      break;
    default:
      break;
  }
}

// --- the defence-team editor -----------------------------------------------------------------------

Basecamp_ArenaTeamSetting* Basecamp_ArenaEnemyList::getEditor() const {
  return dynamic_cast<Basecamp_ArenaTeamSetting*>(m_leftPanel->getChildByTag(kEditorTag));
}

// Moves the halves apart or together by m_halfWidth. With a half width of 240, outward sends the
// left half by -240 and the right by +240, and the way back reverses both signs. The moves are
// relative, so each slide out needs exactly one slide in, or the panels stay displaced.
void Basecamp_ArenaEnemyList::slideHalves(bool outward, bool easeOutBoth) {
  const float distance = outward ? m_halfWidth : -m_halfWidth;
  auto move = [](float dx, bool easeOut) -> engine::FiniteTimeAction* {
    engine::MoveBy* by = engine::MoveBy::create(kSlideSeconds, engine::Vec2(dx, 0.0f));
    if (easeOut) return engine::EaseSineOut::create(by);
    return engine::EaseSineIn::create(by);
  };
  // Out: the left half eases in unless both ease out; back in: both ease in.
  m_leftPanel->runAction(move(-distance, outward && easeOutBoth));
  m_rightPanel->runAction(move(distance, outward));
}

void Basecamp_ArenaEnemyList::moveOutArenaInfo() {
  // Touches stay off during the slide, so a second tap cannot start another one and shift the
  // panels twice.
  setTouchEnabled(false);
  MenuTopUi::sharedDirector()->setVisible(false);
  slideHalves(true, false);
  runAction(engine::Sequence::create(engine::DelayTime::create(kSlideSeconds),
                                     engine::CallFunc::create([this] { moveOutArenaInfoEnd(); })));
}

void Basecamp_ArenaEnemyList::moveOutArenaInfoEnd() {
  // Set before touches return, so that onTouchBegan refuses them for this layer and
  // setTouchEnabled passes the switch on to the monster list.
  m_editorOpen = true;
  setTouchEnabled(true);
  m_window.listPanel->setVisible(false);
  m_window.scrollList->setVisible(false);
  m_window.infoLayer->setVisible(false);
  MonsterInvenLayer* list = MonsterInvenLayer::getInstance();
  // The monster list is a shared instance and may still hang under another parent; a node can have
  // only one.
  list->removeFromParent();
  list->setInventoryType(MonsterInvenLayer::Inven_ArenaDeck, 0, Json::Value());
  m_rightPanel->addChild(list);
  Basecamp_ArenaTeamSetting* editor =
      Basecamp_ArenaTeamSetting::create(Basecamp_ArenaTeamSetting::Kind_Arena);
  if (editor) {
    m_leftPanel->addChild(editor, 1, kEditorTag);
    editor->setTouchEnabled(false);
  }
  slideHalves(false, false);
  // The callback holds its own reference, so the editor outlives the slide even if it is removed
  // from the panel meanwhile. A failed create leaves this null, and the callback then does
  // nothing.
  engine::RefPtr<Basecamp_ArenaTeamSetting> held(editor);
  runAction(engine::Sequence::create(engine::DelayTime::create(kSlideSeconds),
                                     engine::CallFunc::create([held] {
                                       if (held) held->setTouchEnabled(true);
                                     })));
}

void Basecamp_ArenaEnemyList::moveOutArenaTeamSetting() {
  // m_editorOpen is still true here, so this also switches off the editor and the monster list.
  setTouchEnabled(false);
  MenuTopUi::sharedDirector()->setVisible(true);
  slideHalves(true, true);
  runAction(
      engine::Sequence::create(engine::DelayTime::create(kSlideSeconds),
                               engine::CallFunc::create([this] { moveOutArenaTeamSettingEnd(); })));
}

void Basecamp_ArenaEnemyList::moveOutArenaTeamSettingEnd() {
  // Cleared before touches come back, so that the switch does not reach the editor and the list,
  // which are about to be removed.
  m_editorOpen = false;
  setTouchEnabled(true);
  MonsterInvenLayer::getInstance()->removeFromParent();
  m_window.listPanel->setVisible(true);
  m_window.scrollList->setVisible(true);
  m_leftPanel->removeChildByTag(kEditorTag);
  m_window.infoLayer->setVisible(true);
  arenaTeamRefresh();
  slideHalves(false, false);
}

// Takes reports from the monster list. They are dropped when the editor is closed or the touch was
// a long one. Close slides the editor away without sending a team request from here.
void Basecamp_ArenaEnemyList::callback_twoFrameLayer(int op, int /*value*/, engine::Node* node) {
  if (!m_editorOpen || isLongTouch()) return;
  if (op == MonsterInvenLayer::Report_Close) {
    moveOutArenaTeamSetting();
  } else if (op == MonsterInvenLayer::Report_CardTapped) {
    if (Basecamp_ArenaTeamSetting* editor = getEditor()) {
      editor->selectMonster(dynamic_cast<MonsterBox*>(node));
    }
  }
}

// --- touch switch and closing ------------------------------------------------------------------------

void Basecamp_ArenaEnemyList::setTouchEnabled(bool enabled) {
  CommonTwoFrameLayer::setTouchEnabled(enabled);
  if (m_editorOpen) {
    if (MonsterInvenLayer::pSingleton) MonsterInvenLayer::pSingleton->setTouchEnabled(enabled);
    if (Basecamp_ArenaTeamSetting* editor = getEditor()) editor->setTouchEnabled(enabled);
  }
  if (enabled && m_seasonOverPending) {
    // Cleared before the popup is pushed, so a touch switch during the push cannot show the
    // message twice.
    m_seasonOverPending = false;
    PopupManager::sharedDirector()->pushPopup(this, PopupType_Message, ui(kSeasonOverText));
  }
}

void Basecamp_ArenaEnemyList::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

void Basecamp_ArenaEnemyList::moveOutEnd() {
  // The shared list hangs under this screen's right panel while the editor is open, so it is
  // detached before the screen gives way to the arena.
  if (m_editorOpen) MonsterInvenLayer::getInstance()->removeFromParent();
  ArenaScreen::returnToArena(this);
}
