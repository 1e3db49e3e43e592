/*
 * Shows the guild match with the opponents on one half and the season record, own team and score
 * on the other, and starts an attack from it. To edit the team, both halves slide out, their
 * content is swapped for the team editor and the shared monster list, and they slide back in;
 * m_teamEditing tells which of the two states holds and who gets the touches. An attack goes from
 * attack() through the team popup and startBattle() to the reply in callback_network(), with
 * m_enemyAccount carrying the chosen opponent along. The countdown and score are built from the
 * data present when the window is created.
 */
#include "modes/Basecamp_guild_battle.h"

#include <algorithm>
#include <cstdio>

#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "basecamp/MonsterInvenLayer.h"
#include "basecamp/TeamSettingPopupLayer.h"
#include "core/BattleType.h"
#include "core/CountdownClock.h"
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
#include "framework/PopupManager.h"
#include "framework/ScrollLayer.h"
#include "framework/SceneId.h"
#include "modes/ArenaScreen.h"
#include "modes/Basecamp_ArenaTeamSetting.h"
#include "modes/Basecamp_guild.h"
#include "modes/ListTabs.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"

namespace {

using GuildScreen::addPicture;

using GuildScreen::number;
using GuildScreen::text;
using GuildScreen::ui;

constexpr int kPanelType = 7;
constexpr int kGuildDeck = 1;
constexpr int kSummaryZOrder = 10;
constexpr int kTeamPopupZOrder = 11;
constexpr float kSlideSeconds = 0.2f;
const engine::Color3B kTeamCaption(10, 26, 65);
// Indexed by deck place in teamRefresh(), so it needs an entry for each of
// PartyData2::kPlaceCount. The first gap is 55 and the others 48, which sets the leader apart.
constexpr float kSlotX[] = {26.0f, 81.0f, 129.0f, 177.0f, 225.0f};
constexpr float kSlotY = 26.5f;

int lastState() { return NetworkManager::sharedDirector()->lastNetworkResult; }

bool isPlayersRow(const Json::Value& row, int account) {
  // The object test comes first because JsonCpp does not allow a lookup by name on a number or
  // string.
  return row.isObject() && number(row["account"]) == account;
}

}  // namespace

Basecamp_guild_battle* Basecamp_guild_battle::create() {
  return engine::createAndInit<Basecamp_guild_battle>();
}

bool Basecamp_guild_battle::init() {
  if (!CommonTwoFrameLayer::init("guild_bg.jpg", engine::Color3B(255, 255, 255), kPanelType))
    return false;
  // Must come first: the boxes built below hang on the panels and layers it returns.
  m_window = GuildScreen::buildListWindow(m_leftPanel, m_rightPanel, m_designSize);
  const int captions[kTabCount] = {231, 276, 277, 278};
  ListTabs::add(m_window.listPanel, captions);
  drawList(Tab_Opponents);
  buildOwnAttack();

  GuildScreen::addSeasonRecordBox(m_window.infoLayer, {140.0f, m_designSize.height / 2.0f - 122.0f},
                                  m_pGameData->myGuildRank);
  buildTeamBox();
  buildMatchBox();
  m_teamEditing = 0;
  return true;
}

void Basecamp_guild_battle::buildOwnAttack() {
  engine::Node* box = GameUtil::makeFrame("arena_ranking_box", 124.0f, false);
  box->setPosition(72.0f, 30.0f);
  m_window.listPanel->addChild(box);
  engine::Label* caption = GuildScreen::addLabel(box, ui(281), 14.0f, {0.0f, 0.0f}, {0.5f, 0.5f},
                                                 GuildScreen::kCaptionColor);
  GameUtil::setScale2Width(caption, 114.0f);
  const Json::Value* own = nullptr;
  const Json::Value& results = m_pGameData->guildMatchResult;
  const int account = m_pGameData->userInfo.account;
  if (results.isArray()) {
    for (const Json::Value& row : results) {
      if (isPlayersRow(row, account)) {
        // Points into the stored results rather than at a copy, so it holds only while they stay
        // unchanged, which is enough within this method.
        own = &row;
        break;
      }
    }
  }
  // The player has no result yet, so a dash fills the line.
  if (!own) {
    GuildScreen::addLabel(m_window.listPanel, "-", 18.0f, {150.0f, 30.0f}, {0.5f, 0.5f},
                          GuildScreen::kCaptionColor);
    return;
  }
  addPicture(m_window.listPanel, "icon_vs.png", {155.0f, 30.0f})->setScale(0.7f);
  engine::Label* name = GuildScreen::addLabel(m_window.listPanel, text((*own)["enemy_nickname"]),
                                              12.0f, {175.0f, 30.0f}, {0.0f, 0.5f});
  GameUtil::setScale2Width(name, 100.0f);
  const int points = number((*own)["match_point"]);
  // The points decide the outcome: anything below 1 is shown as a loss, without a number.
  if (points < 1) {
    addPicture(m_window.listPanel, "text_lose.png", {300.0f, 30.0f})->setAnchorPoint({1.0f, 0.5f});
    return;
  }
  // The strip's first character is '+', so the sign and the digits come from the same picture,
  // each 9 wide.
  engine::LabelAtlas* digits =
      engine::LabelAtlas::create("+" + std::to_string(points), "numberset_a.png", 9, 21, '+');
  digits->setAnchorPoint({1.0f, 0.5f});
  digits->setPosition(300.0f, 30.0f);
  m_window.listPanel->addChild(digits);
  engine::Sprite* win = addPicture(m_window.listPanel, "text_win.png", {0.0f, 30.0f});
  win->setAnchorPoint({1.0f, 0.5f});
  // The line is laid out from the right. "+12" is 27 wide and ends at 300, so the win picture ends
  // at 300 - 27 - 6 = 267.
  win->setPositionX(300.0f - digits->getContentSize().width - 6.0f);
}

void Basecamp_guild_battle::buildTeamBox() {
  engine::Node* box = GameUtil::makeFrameByFourPiece("box_moninfo", 270.0f, 120.0f, false);
  box->setPosition(140.0f, m_designSize.height / 2.0f - 4.0f);
  m_window.infoLayer->addChild(box);
  engine::Node* bar = makeTitleBar(260.0f);
  bar->setPosition(0.0f, 40.0f);
  box->addChild(bar);
  engine::Label* title = GuildScreen::addLabel(bar, ui(280), 15.0f, {-115.0f, 0.0f}, {0.0f, 0.5f},
                                               GuildScreen::kCaptionColor);
  GameUtil::setScale2Width(title, 130.0f);
  m_teamButton =
      addPicture(bar, GameUtil::getFileName2MultiLanguage("arena_team_setting.png"), {120, 0});
  m_teamButton->setAnchorPoint({1.0f, 0.5f});
  m_teamPanel = addPicture(box, "arena_team_back.png", {0.0f, -14.0f});
  // Needs m_teamPanel, so it comes last.
  teamRefresh();
}

void Basecamp_guild_battle::buildMatchBox() {
  m_matchBox = GameUtil::makeFrameByFourPiece("box_moninfo", 270.0f, 100.0f, false);
  m_matchBox->setPosition(140.0f, m_designSize.height / 2.0f + 120.0f);
  m_window.infoLayer->addChild(m_matchBox);
  engine::Node* bar = makeTitleBar(260.0f);
  bar->setPosition(0.0f, 30.0f);
  m_matchBox->addChild(bar);
  // The window is built while the match info reply is still the latest one, so this is that
  // reply's result. Only 0 brings a score; 1 and 2 get a picture, and anything else leaves the box
  // with its bar alone.
  const int state = lastState();
  if (state == 1 || state == 2) {
    const char* picture = state == 1 ? "no_participation.png" : "unearned_win.png";
    addPicture(m_matchBox, GameUtil::getFileName2MultiLanguage(picture), {0.0f, -16.0f});
    return;
  }
  if (state != 0) return;
  const int status = number(m_pGameData->guildSeason["status"]);
  // The two tests overlap on purpose: status 0 gets a caption and the countdown, 1 only the
  // countdown, 2 only a caption.
  if (status == 0 || status == 2) {
    GuildScreen::addLabel(bar, ui(status == 0 ? 282 : 283), 15.0f, {-115.0f, 0.0f}, {0.0f, 0.5f},
                          GuildScreen::kCaptionColor);
  }
  if (status == 0 || status == 1) {
    m_timerLabel = GuildScreen::addLabel(bar, "", 12.0f, {128.0f, 0.0f}, {1.0f, 0.5f},
                                         GuildScreen::kCaptionColor);
    // Filled once by hand, or the label would stay blank until the first scheduled update.
    updateTimer();
    scheduleUpdate();
    const Json::Value& info = m_pGameData->guildMatchInfo;
    engine::Sprite* base = addPicture(m_matchBox, "guildwar_barbase.png", {0.0f, -16.0f});
    addPicture(m_matchBox, "guildwar_bar.png", {0.0f, -16.0f});
    const engine::Size bar = base->getContentSize();
    const int own = number(info["match_point"]);
    const int rival = number(info["target_match_point"]);
    const engine::Color3B black(0, 0, 0);
    GuildScreen::addLabel(base, std::to_string(own) + " Points", 10.0f, {8.0f, bar.height / 2},
                          {0.0f, 0.5f}, black);
    GuildScreen::addLabel(base, std::to_string(rival) + " Points", 10.0f,
                          {bar.width - 8.0f, bar.height / 2}, {1.0f, 0.5f}, black);
    // The mark sits over the leading side: with 30 points to 20 it stands at x 10, with 20 to 30
    // at 10 from the right end, and on a tie in the middle.
    const float leaderX = own > rival ? 10.0f : own < rival ? bar.width - 10.0f : bar.width / 2;
    engine::Sprite* leader = addPicture(base, "guildwar_win.png", {leaderX, bar.height + 10.0f});
    leader->setScale(0.6f);
    leader->setTag(0);
    addPicture(m_matchBox, "icon_vs.png", {0.0f, -36.0f})->setScale(0.6f);
    // The player's guild stands on the left and the rival on the right, matching the points above
    // them. Long names are fitted to 110 so that they do not meet.
    for (const auto& [name, x] : {std::make_pair(text(info["g_nm"]), -70.0f),
                                  std::make_pair(text(info["target_g_nm"]), 70.0f)}) {
      engine::Label* label =
          GuildScreen::addLabel(m_matchBox, name, 15.0f, {x, -36.0f}, {0.5f, 0.5f});
      GameUtil::setScale2Width(label, 110.0f);
    }
  }
  const Json::Value& results = m_pGameData->guildMatchResult;
  if (results.isArray()) {
    for (const Json::Value& row : results) {
      // One row with the player's account is enough to count the attack as used; attack() then
      // refuses another.
      if (isPlayersRow(row, m_pGameData->userInfo.account)) m_attacked = true;
    }
  }
}

engine::Node* Basecamp_guild_battle::makeTitleBar(float width) {
  return GuildScreen::makeTitleBar(width);
}

// --- countdown ------------------------------------------------------------------------------

int Basecamp_guild_battle::timeLeft() const {
  // The server gives the seconds left at the moment of its reply, so the time passed since then is
  // taken off. With 600 left, received at 1000 and read at 1250, 350 remain. The result goes
  // negative once the time is over, which attack() relies on.
  return number(m_pGameData->guildSeason["remain_sec"]) + m_pGameData->guildSeasonRecvTime -
         CountdownClock::nowSeconds();
}

std::string Basecamp_guild_battle::countdownText(int left) {
  // Stops the display at zero, since timeLeft() can be negative. For example, 93784 seconds read
  // as 1 day and 02:03:04.
  left = std::max(0, left);
  char line[128];
  std::snprintf(line, sizeof line, "%s %d%s %02d:%02d:%02d", ui(74).c_str(), left / 86400,
                ui(52).c_str(), left / 3600 % 24, left / 60 % 60, left % 60);
  return line;
}

void Basecamp_guild_battle::update(float /*dt*/) { updateTimer(); }

void Basecamp_guild_battle::updateTimer() {
  // Needs the label. The update is scheduled only in the branch of buildMatchBox() that creates
  // it, so no tick comes without one.
  ArenaScreen::showCountdown(m_timerLabel, countdownText(timeLeft()), 128.0f);
}

// --- the guild match team -------------------------------------------------------------------

void Basecamp_guild_battle::teamRefresh() {
  // Everything in the panel is made anew, the caption included, so this can be called after each
  // edit.
  m_teamPanel->removeAllChildren();
  GuildScreen::addLabel(m_teamPanel, ui(18), 10.0f, {23.0f, 57.0f}, {0.5f, 0.5f}, kTeamCaption);
  PartyData2 deck;
  m_pGameData->partyInfo.getParty2(kGuildDeck, deck);
  for (int slot = 0; slot < PartyData2::kPlaceCount; ++slot) {
    const int seq = deck.monsters[slot];
    engine::Node* shown = nullptr;
    if (seq != 0) {
      MonsterBox* card = MonsterBox::create();
      if (!card) continue;
      card->setMonster(seq);
      card->setScale(0.7f);
      shown = card;
    } else {
      // An empty place is a plain sprite and not a MonsterBox, so the cast in onTouchBegan()
      // passes over it when tapped.
      shown = engine::Sprite::create("teamsetting_empty_box.png");
      shown->setScale(0.6f);
    }
    shown->setPosition(kSlotX[slot], kSlotY);
    m_teamPanel->addChild(shown, 0, slot);
  }
}

Basecamp_ArenaTeamSetting* Basecamp_guild_battle::getEditor() const {
  // The editor is found by its tag instead of being kept in a field, so there is no pointer to go
  // stale. The result is null while no editor is open.
  return dynamic_cast<Basecamp_ArenaTeamSetting*>(m_leftPanel->getChildByTag(kEditorTag));
}

// A direction is 1 for right and -1 for left, times half the screen: on a width of 480, -1 moves a
// panel 240 to the left. The moves are relative, so each slide out needs a slide in of the same
// size, or the panels end up displaced.
void Basecamp_guild_battle::slideHalves(float leftDirection, float rightDirection, bool easeIn) {
  const float half = m_designSize.width / 2.0f;
  auto move = [easeIn](float dx) -> engine::FiniteTimeAction* {
    engine::MoveBy* by = engine::MoveBy::create(kSlideSeconds, engine::Vec2(dx, 0.0f));
    if (easeIn) return engine::EaseSineIn::create(by);
    return engine::EaseSineOut::create(by);
  };
  m_leftPanel->runAction(move(leftDirection * half));
  m_rightPanel->runAction(move(rightDirection * half));
}

void Basecamp_guild_battle::moveOutInfo() {
  // Touches stay off while the halves move, so a second tap cannot start another slide on top of
  // this one.
  setTouchEnabled(false);
  const float half = m_designSize.width / 2.0f;
  m_leftPanel->runAction(
      engine::EaseSineIn::create(engine::MoveBy::create(kSlideSeconds, engine::Vec2(-half, 0.0f))));
  m_rightPanel->runAction(
      engine::EaseSineOut::create(engine::MoveBy::create(kSlideSeconds, engine::Vec2(half, 0.0f))));
  scheduleOnce([this](float) { moveOutInfoEnd(); }, kSlideSeconds, "Basecamp_guild_battle::info");
}

void Basecamp_guild_battle::moveOutInfoEnd() {
  // Set before touches return, so that setTouchEnabled() already treats the window as being in
  // team editing.
  m_teamEditing = 1;
  setTouchEnabled(true);
  // The swap happens while both halves are off the screen. The layers are only hidden, so the
  // scroll list and its rows survive the editing.
  m_window.listLayer->setVisible(false);
  m_window.infoLayer->setVisible(false);
  MonsterInvenLayer* list = MonsterInvenLayer::getInstance();
  // The list is shared between screens and a node can have only one parent, so it is taken from
  // its old place first.
  list->removeFromParent();
  list->setInventoryType(MonsterInvenLayer::Inven_GuildDeck, 0, Json::Value());
  m_rightPanel->addChild(list);
  Basecamp_ArenaTeamSetting* editor =
      Basecamp_ArenaTeamSetting::create(Basecamp_ArenaTeamSetting::Kind_GuildMatch);
  if (editor) {
    m_leftPanel->addChild(editor, 0, kEditorTag);
    // The editor takes no touches while it slides in; the timer below switches them on when the
    // slide is over.
    editor->setTouchEnabled(false);
  }
  slideHalves(1.0f, -1.0f, true);
  scheduleOnce(
      [this](float) {
        if (Basecamp_ArenaTeamSetting* shown = getEditor()) shown->setTouchEnabledTrue();
      },
      kSlideSeconds, "Basecamp_guild_battle::editorIn");
}

void Basecamp_guild_battle::moveOutTeamSetting() {
  setTouchEnabled(false);
  // The reverse of the slide that brought the editor in; the contents are swapped back once the
  // halves are out of sight.
  slideHalves(-1.0f, 1.0f, false);
  scheduleOnce([this](float) { moveOutTeamSettingEnd(); }, kSlideSeconds,
               "Basecamp_guild_battle::team");
}

void Basecamp_guild_battle::moveOutTeamSettingEnd() {
  // Cleared before touches return, so that setTouchEnabled() does not pass them on to the list and
  // editor that are about to be removed.
  m_teamEditing = 0;
  setTouchEnabled(true);
  if (MonsterInvenLayer::pSingleton) MonsterInvenLayer::pSingleton->removeFromParent();
  m_window.listLayer->setVisible(true);
  if (Basecamp_ArenaTeamSetting* editor = getEditor()) editor->removeFromParent();
  m_window.infoLayer->setVisible(true);
  // The deck may have changed in the editor, so the cards are drawn again before the panel slides
  // back in.
  teamRefresh();
  slideHalves(1.0f, -1.0f, true);
}

void Basecamp_guild_battle::setTouchEnabled(bool enabled) {
  CommonTwoFrameLayer::setTouchEnabled(enabled);
  if (m_teamEditing != 1) return;
  // The shared list may exist without being on display, so it is touched only while it has a
  // parent.
  if (MonsterInvenLayer::pSingleton && MonsterInvenLayer::pSingleton->getParent())
    MonsterInvenLayer::pSingleton->setTouchEnabled(enabled);
  if (Basecamp_ArenaTeamSetting* editor = getEditor()) editor->setTouchEnabled(enabled);
}

void Basecamp_guild_battle::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

void Basecamp_guild_battle::callback_PopupButton(int kind, int tag) {
  CommonPopupCallLayer::callback_PopupButton(kind, tag);
}

void Basecamp_guild_battle::callback_twoFrameLayer(int op, int /*value*/, engine::Node* node) {
  // The shared list reports here: its close button ends the editing, and a tapped card goes to the
  // editor, which decides what to do with it.
  if (op == MonsterInvenLayer::Report_Close) {
    moveOutTeamSetting();
  } else if (op == MonsterInvenLayer::Report_CardTapped) {
    if (Basecamp_ArenaTeamSetting* editor = getEditor())
      editor->selectMonster(dynamic_cast<MonsterBox*>(node));
  }
}

// --- touches --------------------------------------------------------------------------------

bool Basecamp_guild_battle::onTouchBegan(engine::Touch* touch) {
  // During team editing the window swallows touches, so its hidden buttons and tabs cannot react.
  if (m_teamEditing == 1) return true;
  // Told of every press, even one on a button, because onTouchEnded() asks it later whether the
  // touch was a tap or a drag.
  m_listTouch.began(m_window.scrollList, touch);
  const engine::Vec2 world = touch->getLocation();
  SoundManager* sound = SoundManager::getInstance();
  if (m_teamButton->getBoundingBox().containsPoint(
          m_teamButton->getParent()->convertToNodeSpace(world))) {
    sound->playSound(GuildScreen::kButtonSound);
    moveOutInfo();
    return true;
  }
  const int tab = ListTabs::at(m_window.listPanel, world, kTabCount);
  if (tab >= 0) {
    sound->playSound(GuildScreen::kButtonSound);
    drawList(tab);
    return true;
  }
  if (auto* card = dynamic_cast<MonsterBox*>(GuildScreen::childAt(m_teamPanel, world))) {
    sound->playSound(GuildScreen::kButtonSound);
    MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
    // The summary opens only if it could be filled for this monster.
    if (summary->monSetting(card->getSeq())) summary->activity(true, true, kSummaryZOrder);
  }
  return true;
}

void Basecamp_guild_battle::onTouchMoved(engine::Touch* touch) {
  if (m_teamEditing == 1) return;
  m_listTouch.moved(touch);
}

void Basecamp_guild_battle::onTouchEnded(engine::Touch* touch) {
  if (m_teamEditing == 1) return;
  // Called before the early returns, so that the list's touch is finished whatever the release
  // hits.
  const bool tapped = m_listTouch.ended(touch);
  const engine::Vec2 world = touch->getLocation();
  if (GuildScreen::closeAt(this, m_window, world)) return;
  // A drag that ends over an attack button must not start an attack, and only the opponents' tab
  // has such buttons.
  if (!tapped || m_tab != Tab_Opponents) return;
  engine::Node* row = GuildScreen::childAt(m_window.scrollList->getContentLayer(), world);
  // The cast is unchecked: a row on this tab must carry a GuildBattleInfo or nothing as its user
  // data, and that data must live as long as the row.
  auto* opponent = row ? static_cast<GuildBattleInfo*>(row->getUserData()) : nullptr;
  engine::Node* button = row ? row->getChildByTag(kAttackButtonTag) : nullptr;
  if (!opponent || !button) return;
  if (!button->getBoundingBox().containsPoint(row->convertToNodeSpace(world))) return;
  SoundManager::getInstance()->playSound(GuildScreen::kButtonSound);
  attack(*opponent);
}

void Basecamp_guild_battle::attack(const GuildBattleInfo& opponent) {
  const int status = number(m_pGameData->guildSeason["status"]);
  const int left = timeLeft();
  // Refusals are tested in order: before the start, after the end, then an attack already made. At
  // exactly 0 seconds neither time test applies.
  if (status == 0 && left > 0) return GuildScreen::showMessage(this, kNotStartedText);
  if (status == 1 && left < 0) return GuildScreen::showMessage(this, kMatchOverText);
  if (m_attacked) return GuildScreen::showMessage(this, kAlreadyAttackedText);
  // The account is kept because the battle starts later, from the team popup; startBattle() sends
  // it and the reply's handler looks the enemy up by it.
  m_enemyAccount = opponent.enemy_account;
  if (TeamSettingPopupLayer* team =
          TeamSettingPopupLayer::create(TeamSettingPopupLayer::Mode_Guild, 0)) {
    team->setPosition(0, 0);
    team->activity(kTeamPopupZOrder);
  }
}

// --- battle ---------------------------------------------------------------------------------

void Basecamp_guild_battle::startBattle() {
  // Relies on attack() having chosen the opponent first.
  Json::Value body(Json::objectValue);
  body["enemy_account"] = m_enemyAccount;
  m_pGameData->setBattleType(eBattleType_GuildBattle);
  send_network(Request_GuildMatchEnt, 0, body);
}

void Basecamp_guild_battle::callback_network(int requestId, int subId) {
  CommonFrameLayer::callback_network(requestId, subId);
  const int state = lastState();
  if (requestId == Request_GuildMatchTeam) {
    // The editor sees the reply before the window begins to close it. On any result but 0 the
    // editing stays open, so the player can change the team and try again.
    if (Basecamp_ArenaTeamSetting* editor = getEditor()) editor->callback_network(requestId, subId);
    if (state == 0) moveOutTeamSetting();
    return;
  }
  if (requestId != Request_GuildMatchEnt) return;
  if (state >= 1 && state <= 4) {
    // Results 1 to 4 map to entries 0 to 3, so result 3 shows the third text. The range test above
    // guards the index.
    GuildScreen::showMessage(this, kEntryRefusedTexts[state - 1]);
    return;
  }
  if (state != 0) {
    // A refusal the screen has no words of its own for: the server's.
    GuildScreen::showServerMessage();
    return;
  }
  // Without stored data for this opponent there is nobody to fight, so the screen stays as it is.
  const auto found = m_pGameData->guildMatchEnemies.find(m_enemyAccount);
  if (found == m_pGameData->guildMatchEnemies.end()) return;
  // Set before the scene changes, so that the enemy is in place when the battle scene is made.
  m_pGameData->guildMatchEnemy = found->second;
  if (CommonScene* scene = getRunningScene()) scene->replaceScene(SceneId_Battle);
}

// --- closing --------------------------------------------------------------------------------

void Basecamp_guild_battle::moveOutEnd() {
  // Fetched and held before the removal, because this window may be destroyed by it. After that
  // line only the local pointer is used, no member.
  engine::RefPtr<Basecamp_guild> hub(dynamic_cast<Basecamp_guild*>(getPreviousLayer()));
  removeFromParent();
  if (hub) hub->comeIn();
}

void Basecamp_guild_battle::onExit() {
  // Stops the countdown; it does nothing if buildMatchBox() never started one.
  unscheduleUpdate();
  CommonTwoFrameLayer::onExit();
}
