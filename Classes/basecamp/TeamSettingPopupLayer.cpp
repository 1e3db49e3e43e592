/*
 * Shows the team about to fight and checks it before the battle starts. teamSetting() draws the
 * selected page or a fixed deck and runs again after each page turn. A press on select goes
 * through selectPressed(): decks start the owner's battle at once, while pages are first saved on
 * the server and go on in callback_network(). While the popup is up, it stands in for its owner as
 * the scene's current layer. Paging changes the player's selected page directly, so leaving by
 * close() puts the former page back.
 */
#include "basecamp/TeamSettingPopupLayer.h"

#include <string>

#include "basecamp/Basecamp_Shop.h"
#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "basecamp/TeamBattleOwner.h"
#include "core/GameConstants.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonData.h"
#include "core/MonsterManager.h"
#include "core/SkillData.h"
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
#include "framework/CommonScene.h"
#include "framework/GemRecharge.h"
#include "framework/LanguageFont.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"

namespace {

constexpr engine::GLubyte kDimOpacity = 150;
constexpr float kCardScale = 0.8f;
constexpr float kEmptyBoxScale = 0.7f;
constexpr float kSlotY = 161.0f;
// One x for each place of a deck, the leader first and set slightly apart: 58 to the second place,
// then 53 between the others. The page row below has four places in the same manner.
const float kDeckSlotX[PartyData2::kPlaceCount] = {89.0f, 147.0f, 200.0f, 253.0f, 306.0f};
const float kPageSlotX[PartyData::kPlaceCount] = {116.5f, 174.0f, 227.0f, 280.0f};
constexpr float kArrowY = 160.0f;
constexpr float kLabelSize = 12.0f;
constexpr float kSkillWidth = 270.0f;
constexpr float kSkillLabelGap = 2.0f;
const engine::Vec2 kSkillTitleAt(55.0f, 111.5f);
const engine::Vec2 kPageNumberAt(96.0f, 220.0f);
const engine::Vec2 kPageNameAt(228.0f, 220.0f);
constexpr float kLeaderBoxY = 164.0f;
constexpr float kSkillBoxY = 92.0f;
// The deck numbers serve twice, as the index into the decks and as the kind given to
// getSelectPartyCost().
constexpr int kDeckArena = 0;
constexpr int kDeckGuild = 1;
// The kind that makes getSelectPartyCost() count a page; its second argument is then the page
// number, while the decks pass 0.
constexpr int kCostOfPage = PartyInfo::kPagesKind;
constexpr int kLabelColour = 14;  // the palette's white

void playButtonSound() { SoundManager::getInstance()->playSound(SoundId_MenuSelect); }

engine::Label* boardLabel(const std::string& text) {
  engine::Label* label = engine::Label::createWithTTF(text, currentLanguageFont(), kLabelSize);
  label->setColor(kPalette[kLabelColour]);
  return label;
}

engine::Sprite* sprite(const char* picture, const engine::Vec2& at) {
  engine::Sprite* made = engine::Sprite::create(picture);
  made->setPosition(at);
  return made;
}

// A button face of "common_button.png" with an icon and a number on it.
engine::Sprite* numberFace(const char* icon, float iconShare, int number, float numberShare,
                           bool tinted) {
  engine::Sprite* face = engine::Sprite::create("common_button.png");
  const engine::Size size = face->getContentSize();
  engine::Sprite* mark = engine::Sprite::create(icon);
  // Shares are fractions of the face's width: 0.35 on a face 100 wide puts the icon's middle at x
  // 35.
  mark->setPosition(size.width * iconShare, size.height / 2);
  face->addChild(mark);
  engine::LabelAtlas* digits =
      engine::LabelAtlas::create(std::to_string(number), "numberset_b.png", 13.0f, 18.0f, '0');
  digits->setAnchorPoint({0.5f, 0.5f});
  digits->setScale(1.3f);
  digits->setPosition(size.width * numberShare, size.height / 2);
  face->addChild(digits);
  if (tinted) {
    // The casts give the list one element type, which the loop needs for three different node
    // classes.
    for (engine::Node* node : {static_cast<engine::Node*>(face), static_cast<engine::Node*>(mark),
                               static_cast<engine::Node*>(digits)}) {
      node->setColor(kPalette[0]);
    }
  }
  return face;
}

}  // namespace

// The result is null when init() refuses, as it does for a mode out of range. In a raid `number`
// is the stamina needed; in the arena it is only drawn on the button.
TeamSettingPopupLayer* TeamSettingPopupLayer::create(int mode, int number) {
  auto* popup = new TeamSettingPopupLayer();
  return engine::autoreleasedOrNull(popup, popup->init(mode, number));
}

// The order matters: the mode is set before usesTeamPage() is asked, the board before its
// children, and the buttons before teamSetting(), which enables and disables them.
bool TeamSettingPopupLayer::init(int mode, int number) {
  if (!CommonLayer::init()) return false;
  // Relies on the modes running without a gap from Mode_Dungeon to Mode_Guild.
  if (mode < Mode_Dungeon || mode > Mode_Guild) return false;
  m_mode = mode;
  m_number = number;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  m_dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimOpacity), window.width,
                                     window.height);
  if (!m_dim) return false;
  addChild(m_dim);
  m_board = sprite("teamsetting_pop_up_board.png", {window.width / 2, window.height / 2});
  addChild(m_board);
  const engine::Size board = m_board->getContentSize();

  if (usesTeamPage()) {
    m_board->addChild(sprite("teamsetting_pop_up_button_number.png", kPageNumberAt));
    m_board->addChild(sprite("teamsetting_pop_up_button_name.png", kPageNameAt));
    m_board->addChild(sprite("teamsetting_pop_up_leader_box.png", {board.width / 2, kLeaderBoxY}));
  } else {
    m_board->addChild(
        sprite("arena_teamsetting_pop_up_leader_box.png", {board.width / 2, kLeaderBoxY}));
  }
  m_board->addChild(sprite("teamsetting_pop_up_skill_box.png", {board.width / 2, kSkillBoxY}));

  m_menu = engine::Menu::create();
  m_menu->setPosition(0, 0);
  // Order 1 keeps the buttons above the frames, which are added at the default order.
  m_board->addChild(m_menu, 1);
  auto addButton = [this](int tag, const std::string& picture, const std::string& text,
                          const engine::Vec2& at) {
    engine::Sprite* normal = nullptr;
    engine::Sprite* pressed = nullptr;
    engine::Sprite* disabled = nullptr;
    GameUtil::createButton(picture, text, &normal, &pressed, &disabled);
    engine::MenuItemSprite* button = engine::MenuItemSprite::create(
        normal, pressed, disabled, [this, tag](engine::Ref*) { buttonPressed(tag); });
    button->setPosition(at);
    button->setTag(tag);
    m_menu->addChild(button);
    m_buttons[tag] = button;
  };
  addButton(Button_Close, "icon_close.png", "", {board.width - 24, board.height - 20});
  // These two modes show a number on the select button; the others carry a plain text picture.
  if (m_mode == Mode_Arena || m_mode == Mode_Raid) {
    buildSelectButton(number);
  } else {
    addButton(Button_Select, "common_button.png",
              GameUtil::getFileName2MultiLanguage("text_select.png"), {board.width / 2, 30});
  }
  // The arrows exist for team pages only, and teamSetting() touches them under the same condition.
  if (usesTeamPage()) {
    addButton(Button_Left, "teamsetting_pop_up_left.png", "", {22, kArrowY});
    addButton(Button_Right, "teamsetting_pop_up_right.png", "", {board.width - 26, kArrowY});
  }
  setSwallowsTouches(true);
  teamSetting();
  return true;
}

// Draws what the battle takes on the button itself. The face is built three times because a node
// can have only one parent; the pressed and the disabled one are both tinted.
void TeamSettingPopupLayer::buildSelectButton(int number) {
  const bool raid = m_mode == Mode_Raid;
  const char* icon = raid ? "main_icon_stamina.png" : "arena_icon_battle_2.png";
  const float iconShare = raid ? 0.35f : 0.45f;
  const float numberShare = raid ? 0.6f : 0.7f;
  engine::MenuItemSprite* button =
      engine::MenuItemSprite::create(numberFace(icon, iconShare, number, numberShare, false),
                                     numberFace(icon, iconShare, number, numberShare, true),
                                     numberFace(icon, iconShare, number, numberShare, true),
                                     [this](engine::Ref*) { buttonPressed(Button_Select); });
  button->setPosition(m_board->getContentSize().width / 2, 30);
  button->setTag(Button_Select);
  m_menu->addChild(button);
  m_buttons[Button_Select] = button;
}

engine::MenuItemSprite* TeamSettingPopupLayer::getButton(int tag) const {
  // A tag outside the known buttons gives null instead of reading past the array.
  return tag >= Button_Close && tag <= Button_Right ? m_buttons[tag] : nullptr;
}

// --- the stage ---------------------------------------------------------------------------------

void TeamSettingPopupLayer::onEnter() {
  // The owner stays visible under the popup.
  engine::Layer::onEnter();
  if (CommonScene* scene = getRunningScene()) {
    // The owner must be read before this popup takes its place as the current layer; onExit()
    // hands the place back, and battleOwner() finds the screen to start through it.
    m_owner = scene->getCurrentLayer();
    if (m_owner) m_owner->setTouchEnabled(false);
    scene->setCurrentLayer(this);
    scene->setTouchEnabled(false);
  }
  setVisible(true);
  setTouchEnabled(true);
  // Kept for close(), since the arrows write the selected page directly into the player's record.
  m_pageAtEntry = m_pGameData->userInfo.getSelectParty();
}

void TeamSettingPopupLayer::onExit() {
  engine::Layer::onExit();
  CommonScene* scene = getRunningScene();
  // The place is given back only while this popup still holds it; a window that has taken over
  // since stays current.
  if (scene && scene->getCurrentLayer() == this) {
    scene->setCurrentLayer(m_owner.get());
    if (m_owner) {
      // Touch returns to the owner, or to the scene itself when no window was open below.
      m_owner->setTouchEnabled(true);
    } else {
      scene->setTouchEnabled(true);
    }
  }
  // The popup must not hold its owner once it is off the stage. After this battleOwner() finds
  // nothing, so a battle has to be started before the popup is removed.
  m_owner = nullptr;
}

void TeamSettingPopupLayer::close() {
  // Leaving without a choice undoes the paging. The paths that keep the chosen page call
  // removeFromParent() instead.
  m_pGameData->userInfo.setSelectParty(m_pageAtEntry);
  CommonLayer::close();
}

// --- the team -----------------------------------------------------------------------------------

std::vector<int> TeamSettingPopupLayer::shownTeam() const {
  // Gives a copy of the monsters' seqs, the leader at place 0 and 0 for an empty place.
  const PartyInfo& parties = m_pGameData->partyInfo;
  if (!usesTeamPage()) {
    const PartyData2& deck = parties.decks[m_mode == Mode_Arena ? kDeckArena : kDeckGuild];
    return std::vector<int>(deck.monsters, deck.monsters + PartyData2::kPlaceCount);
  }
  const int page = m_pGameData->userInfo.getSelectParty();
  // A page number out of range gives four zeros, which are drawn as four empty boxes with select
  // disabled.
  if (page < 0 || page >= PartyInfo::kPageCount) return std::vector<int>(PartyData::kPlaceCount);
  const PartyData& shown = parties.pages[page];
  return std::vector<int>(shown.monsters, shown.monsters + PartyData::kPlaceCount);
}

// Whatever depends on the shown team is added through here, so that teamSetting() can take it all
// off again before it redraws.
void TeamSettingPopupLayer::addTeamNode(engine::Node* node) {
  m_board->addChild(node, 1);
  m_teamNodes.push_back(node);
}

// Redraws all that changes with the page, which makes it right to call after a page turn or a
// refill. The frames and buttons made in init() stay.
void TeamSettingPopupLayer::teamSetting() {
  for (engine::Node* node : m_teamNodes) node->removeFromParent();
  m_teamNodes.clear();
  const std::vector<int> team = shownTeam();
  const int page = m_pGameData->userInfo.getSelectParty();
  const MonsterManager* store = MonsterManager::sharedDirector();

  if (usesTeamPage()) {
    const int pages = m_pGameData->userInfo.getPartyCount();
    m_buttons[Button_Left]->setEnabled(page > 0);
    // Pages count from 0 but are shown from 1. With three pages and page 2 shown, the label reads
    // "3 / 3", left works and right does not, since 2 + 1 is not below 3.
    m_buttons[Button_Right]->setEnabled(page + 1 < pages && page < kLastPage);
    engine::Label* number = boardLabel(std::to_string(page + 1) + " / " + std::to_string(pages));
    number->setPosition(kPageNumberAt);
    addTeamNode(number);
    PartyData shown;
    const bool valid = m_pGameData->partyInfo.getParty(page, shown);
    const std::string name =
        valid && !shown.party_nm.empty()
            ? shown.party_nm
            : TextManager::sharedDirector()->getText(TextKind_UI, kNoPageNameText);
    engine::Label* title = boardLabel(name);
    title->setPosition(kPageNameAt);
    addTeamNode(title);
  }
  // A team without its leader cannot go.
  const bool leader = !team.empty() && team[0] > 0 && store->getMonster(team[0]);
  m_buttons[Button_Select]->setEnabled(leader);

  for (size_t slot = 0; slot < team.size(); ++slot) {
    // Pages and decks differ in their number of places, so each has its own row of positions, as
    // long as its team.
    const float x = usesTeamPage() ? kPageSlotX[slot] : kDeckSlotX[slot];
    const int seq = team[slot];
    if (seq > 0 && store->getMonster(seq)) {
      MonsterBox* card = MonsterBox::create();
      card->setMonster(seq);
      card->setScale(kCardScale);
      card->setPosition(x, kSlotY);
      // Page cards are numbered on across the pages: with four places, slot 1 of page 2 gets 1 + 4
      // * 2 = 9. Deck cards keep their slot.
      card->setTag(usesTeamPage() ? static_cast<int>(slot) + PartyData::kPlaceCount * page
                                  : static_cast<int>(slot));
      addTeamNode(card);
    } else {
      engine::Sprite* empty = sprite("teamsetting_empty_box.png", {x, kSlotY});
      empty->setScale(kEmptyBoxScale);
      addTeamNode(empty);
    }
  }
  if (leader) drawLeaderSkill(team[0]);
}

// Follows the leader's seq to its record, its table row and that row's skill 3. If one of them is
// missing, the skill box stays empty.
void TeamSettingPopupLayer::drawLeaderSkill(int leaderSeq) {
  const UserMonster* monster = MonsterManager::sharedDirector()->getMonster(leaderSeq);
  const monData* row = monster ? findMonsterRow(monster->mon_id) : nullptr;
  const skillData* skill = row ? findSkillRow(row->getSkill(3)) : nullptr;
  if (!skill) return;
  engine::Label* title = boardLabel(
      std::string(TextManager::sharedDirector()->getText(TextKind_UI, kLeaderSkillText)) + " : ");
  title->setAnchorPoint({0, 0.5f});
  title->setPosition(kSkillTitleAt);
  addTeamNode(title);
  engine::Label* name = boardLabel(skill->getName());
  name->setAnchorPoint({0, 0.5f});
  // The name starts where the title ends, so titles of different lengths in other languages fit: a
  // title 60 wide puts it at 55 + 60 + 2 = 117.
  name->setPosition(kSkillTitleAt.x + title->getContentSize().width + kSkillLabelGap,
                    kSkillTitleAt.y);
  addTeamNode(name);
  engine::Label* detail =
      engine::Label::createWithTTF(GameUtil::getSkillDetail(skill, 1), currentLanguageFont(),
                                   kLabelSize, engine::Size(kSkillWidth, 0));
  detail->setColor(kPalette[kLabelColour]);
  detail->setAnchorPoint({0, 1});
  detail->setPosition(60, usesTeamPage() ? 82 : 84);
  addTeamNode(detail);
}

// --- buttons -------------------------------------------------------------------------------------

void TeamSettingPopupLayer::buttonPressed(int tag) {
  playButtonSound();
  UserInfo& user = m_pGameData->userInfo;
  // Read before the switch, so the arrows step from the page that was shown when the press came.
  const int page = user.getSelectParty();
  switch (tag) {
    case Button_Close:
      close();
      break;
    case Button_Left:
      if (page > 0) {
        user.setSelectParty(page - 1);
        teamSetting();
      }
      break;
    case Button_Right:
      // This holds the fixed upper limit only. That the player has the next page is seen to by
      // teamSetting(), which disables the arrow on the last one.
      if (page < kLastPage) {
        user.setSelectParty(page + 1);
        teamSetting();
      }
      break;
    case Button_Select:
      selectPressed();
      break;
    default:
      break;
  }
}

void TeamSettingPopupLayer::refuse(int text) {
  PopupManager::sharedDirector()->pushPopup(
      this, PopupType_Message, TextManager::sharedDirector()->getText(TextKind_UI, text));
}

TeamBattleOwner* TeamSettingPopupLayer::battleOwner() const {
  // Null when there is no owner or when the owner is not a screen that starts battles; the callers
  // then skip the start.
  return dynamic_cast<TeamBattleOwner*>(m_owner.get());
}

// Checks the leader first, then what the battle takes, then the team's cost, and stops at the
// first that fails. A player short of both stamina and cost is therefore asked about stamina.
void TeamSettingPopupLayer::selectPressed() {
  const std::vector<int> team = shownTeam();
  if (team.empty() || team[0] <= 0) return;
  const GameData& data = *m_pGameData;
  const PartyInfo& parties = data.partyInfo;
  const int maxCost = data.getMaxCostCalc();
  PopupManager* popups = PopupManager::sharedDirector();
  // Every refusal ends the press: the battle waits for the next one.
  switch (m_mode) {
    case Mode_Arena:
      // Having exactly the needed points is enough: with 1 needed, 0 brings up the refill popup
      // and 1 goes on.
      if (data.getBattlePtCalc() < data.quellmarkDataInfo.arena_battle_pt) {
        popups->pushPopup(this, PopupType_BattlePtRecharge);
        return;
      }
      // A cost equal to the limit passes. refuse() returns nothing, so its call can stand in the
      // return statement.
      if (parties.getSelectPartyCost(kDeckArena, 0) > maxCost) return refuse(kCostTooHighText);
      break;
    case Mode_Raid:
      // m_number is the raid's stamina: with 5 needed, 4 is refused and 5 passes.
      if (data.getStaminaCalc() < m_number) {
        popups->pushPopup(this, PopupType_StaminaRecharge);
        return;
      }
      if (parties.getSelectPartyCost(kCostOfPage, data.userInfo.getSelectParty()) > maxCost) {
        return refuse(kCostTooHighText);
      }
      break;
    case Mode_Guild:
      if (parties.getSelectPartyCost(kDeckGuild, 0) > maxCost) return refuse(kCostTooHighText);
      break;
    default:
      break;
  }
  // A page must be saved before it is used, so this path ends with the request, and
  // callback_network() goes on when the reply has come.
  if (usesTeamPage()) {
    // The server link fills the empty body with the selected page and the pages.
    send_network(Request_PartySetting, 0, Json::Value(Json::objectValue));
    return;
  }
  // Keeps the popup alive to the end of the function, since starting the battle or leaving the
  // parent may drop its last other reference.
  engine::RefPtr<TeamSettingPopupLayer> self(this);
  // Must come before the removal, because onExit() lets go of the owner.
  if (TeamBattleOwner* owner = battleOwner()) owner->startBattle();
  removeFromParent();
}

// --- replies and popups ------------------------------------------------------------------------

void TeamSettingPopupLayer::callback_network(int requestId, int subId) {
  CommonLayer::callback_network(requestId, subId);
  // After a failed reply the popup stays open with its team unchanged, and the player may press
  // again.
  if (NetworkManager::sharedDirector()->lastNetworkResult != 0) return;
  if (requestId == Request_PartySetting) {
    engine::RefPtr<TeamSettingPopupLayer> self(this);
    // Only a raid starts from here; in another mode the saved page is the whole result and the
    // popup just goes.
    if (m_mode == Mode_Raid) {
      if (TeamBattleOwner* owner = battleOwner()) owner->startBattle();
    }
    // Not close(), which would put back the page selected before the popup opened.
    removeFromParent();
  } else if (requestId == Request_BuyItem) {
    GameUtil::trackUseGem(m_pGameData->lastGemSpendKind);
    // The reply's player record names the server's page: the page paged to stays.
    m_pGameData->userInfo.setSelectParty(m_pageAfterRefill);
    // Redrawn after the page is set, as the drawing reads the selected page from the player's
    // record.
    teamSetting();
  }
}

void TeamSettingPopupLayer::callback_PopupButton(int kind, int tag) {
  CommonPopupCallLayer::callback_PopupButton(kind, tag);
  // Any answer but Yes leaves the popup as it is, with nothing bought.
  if (tag != kPopupTagYes) return;
  switch (kind) {
    case PopupType_BattlePtRecharge:
    case PopupType_StaminaRecharge:
      // Noted before the purchase is sent, because the reply may change the selected page;
      // callback_network() restores it from here.
      m_pageAfterRefill = m_pGameData->userInfo.getSelectParty();
      buyGemRecharge(
          this, kind == PopupType_StaminaRecharge ? GemRecharge_Stamina : GemRecharge_BattlePt);
      break;
    case PopupType_YesNo29:
      // The shop is given this popup's own order.
      Basecamp_Shop::openOnGemTab(getLocalZOrder());
      break;
    default:
      break;
  }
}

void TeamSettingPopupLayer::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

void TeamSettingPopupLayer::setTouchEnabled(bool enabled) {
  CommonLayer::setTouchEnabled(enabled);
  // The menu takes touches on its own, so it has to be switched along with the layer. It is still
  // null if touch is set before init() has built it.
  if (m_menu) m_menu->setTouchEnabled(enabled);
}

// --- touches --------------------------------------------------------------------------------------

bool TeamSettingPopupLayer::onTouchBegan(engine::Touch* touch) {
  const engine::Vec2 world = touch->getLocation();
  // The cards are children of the board and their bounding boxes are in its coordinates, so the
  // touch is converted before the test.
  const engine::Vec2 local = m_board->convertToNodeSpace(world);
  for (engine::Node* node : m_teamNodes) {
    auto* card = dynamic_cast<MonsterBox*>(node);
    // The list also holds labels and empty boxes; the cast sorts them out.
    if (!card || card->getSeq() <= 0 || !card->getBoundingBox().containsPoint(local)) continue;
    playButtonSound();
    openSummary(card->getSeq(), local);
    // One touch opens one summary, even where two cards overlap.
    break;
  }
  // Modal: nothing below gets the touch.
  return true;
}

void TeamSettingPopupLayer::openSummary(int seq, const engine::Vec2& onBoard) {
  MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
  // The summary is a shared instance and may still be on show for another card, so it leaves its
  // old parent before it is shown again.
  summary->removeFromParent();
  summary->monSetting(seq);
  // The side is chosen by the touched half: on a board 400 wide a touch at x 120 is in the left
  // half, so activity() gets false as its first argument. One order higher keeps the summary above
  // this popup.
  const bool leftHalf = onBoard.x < m_board->getContentSize().width / 2;
  summary->activity(!leftHalf, true, getLocalZOrder() + 1);
}
