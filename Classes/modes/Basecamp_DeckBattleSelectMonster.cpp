/*
 * Runs the deck-battle window as a small state machine. States from State_Slot0 to State_Leader
 * each show the monsters offered for one deck slot; other states show the start screen with the
 * rewards, the streak and the team. setCurrentState() switches between them, and each side clears
 * what the other drew. Picks are kept as offer indexes in m_chosen and copied into GameData's deck
 * once the leader is confirmed. The entry button on the start screen then sends the deck, and the
 * accepted replies lead first to the entry request and then to the battle scene.
 */
#include "modes/Basecamp_DeckBattleSelectMonster.h"

#include <cstdio>
#include <string>

#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "core/BattleType.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundManager.h"
#include "core/TableLookup.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/CommonScene.h"
#include "framework/LanguageFont.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/ScrollLayer.h"
#include "framework/SceneId.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "framework/TextButton.h"

namespace {

using Window = Basecamp_DeckBattleSelectMonster;

constexpr int kModeTopBarType = 1;
constexpr int kPlainTopBarType = 0;
constexpr int kCloseSound = 20;
constexpr int kSummaryZOrder = 20;
constexpr float kOfferScale = 0.5f;
constexpr float kOfferMaxHeight = 150.0f;
constexpr float kStarSpacing = 16.0f;
constexpr float kMarkerY = 225.0f;
constexpr float kLeaderCardScale = 1.2f;
constexpr float kMemberCardScale = 0.8f;
const engine::Color3B kBackgroundTint(100, 100, 100);
const engine::Color3B kReachedColour(49, 219, 230);
const engine::Color3B kUnreachedColour(100, 100, 100);
const engine::Color3B kStreakColour(255, 232, 35);
// The start screen's team box: the leader first, then deck entries 2, 1 and 0.
constexpr float kTeamCardX[Window::kSlotCount] = {46, 108, 163, 218};
// Maps a card position to a deck entry: position 0 draws entry 3, the leader, and position 3 draws
// entry 0.
constexpr int kTeamCardEntry[Window::kSlotCount] = {3, 2, 1, 0};

engine::Label* makeLabel(const std::string& text, float size, const engine::Color3B& colour) {
  engine::Label* label = engine::Label::createWithTTF(text, currentLanguageFont(), size);
  label->setColor(colour);
  return label;
}

Json::Value emptyBody() { return Json::Value(Json::objectValue); }

// Returns a reference into GameData's offer table without a range check, so slot must be below
// kSlotCount and k below kOffersPerSlot.
const DeckMonInfo& offerOf(int slot, int k) {
  return GameData::sharedDirector()
      ->deckMonOffers[static_cast<size_t>(slot)][static_cast<size_t>(k)];
}

MonsterBox* cardOf(const DeckMonInfo& monster, float scale) {
  MonsterBox* card = MonsterBox::create();
  card->setMonsterID(monster.mon_id, monster.mon_lv, 0, 1, 1, 1, 1);
  card->setScale(scale);
  return card;
}

// The window can also be opened on top of the battle scene, after a win. Closing it and handling
// accepted replies take another path there.
bool overBattle() { return GameData::sharedDirector()->currentSceneId == SceneId_Battle; }

}  // namespace

Basecamp_DeckBattleSelectMonster* Basecamp_DeckBattleSelectMonster::create(int state) {
  auto* window = new Basecamp_DeckBattleSelectMonster();
  return engine::autoreleasedOrNull(window, window->initWithType(state));
}

// Every button made here reports to menuButtonClicked(), which tells them apart by tag alone, so a
// tag must be unique across both menus.
engine::MenuItemSprite* Basecamp_DeckBattleSelectMonster::addButton(engine::Menu* menu, int tag,
                                                                    const char* textPicture,
                                                                    const engine::Vec2& position) {
  engine::MenuItemSprite* button =
      TextButton::make(textPicture, [this](engine::Ref* sender) { menuButtonClicked(sender); });
  button->setTag(tag);
  button->setPosition(position);
  menu->addChild(button);
  return button;
}

bool Basecamp_DeckBattleSelectMonster::initWithType(int state) {
  if (!CommonFrameLayer::init("laboratory_bg.png", kBackgroundTint)) return false;
  addBackBox(0);
  MenuTopUi::sharedDirector()->changeType(kModeTopBarType);
  const float width = m_designSize.width;

  engine::Sprite* panel = engine::Sprite::create("field_stance_panel.png");
  panel->setPosition(width / 2.0f, 224.0f);
  m_contentLayer->addChild(panel);

  m_slotLayer = engine::Layer::create();
  m_contentLayer->addChild(m_slotLayer, 1);
  m_offerLayer = engine::Layer::create();
  m_contentLayer->addChild(m_offerLayer, 2);
  // The start layer may share its z-order with the offer layer because only one of the two is
  // filled at a time.
  m_startLayer = engine::Layer::create();
  m_contentLayer->addChild(m_startLayer, 2);

  for (int slot = 0; slot < kSlotCount; ++slot) {
    const bool leader = slot == State_Leader;
    engine::Sprite* box = engine::Sprite::create(leader ? "field_inactive_leader_monset_box.png"
                                                        : "field_inactive_monset_box.png");
    // Member boxes stand 75 apart from 140 left of the centre, so slots 0, 1 and 2 are at -140,
    // -65 and +10 from it. The larger leader box follows at +100.
    box->setPosition(leader ? engine::Vec2(width / 2.0f + 100.0f, 65.0f)
                            : engine::Vec2(width / 2.0f - 140.0f + 75.0f * slot, 50.0f));
    const engine::Size size = box->getContentSize();
    // The lit frame lies hidden inside each box from the start; selectOffer() finds it by its tag
    // and shows it once the slot's pick is confirmed.
    engine::Sprite* active = engine::Sprite::create(
        leader ? "field_activation_leader_monset_box.png" : "field_activation_monset_box.png");
    active->setPosition(size.width / 2.0f, size.height / 2.0f);
    active->setVisible(false);
    box->addChild(active, 0, kActiveFrameTag);
    if (leader) {
      engine::Sprite* sign = engine::Sprite::create("field_leader_monset_sign.png");
      sign->setAnchorPoint({0.0f, 1.0f});
      sign->setPosition(5.0f, size.height - 5.0f);
      box->addChild(sign, 1);
    }
    m_slotLayer->addChild(box);
    m_slotBoxes[static_cast<size_t>(slot)] = box;
  }

  m_buttonMenu = engine::Menu::create();
  // With the menu at the origin, the button positions below are plain coordinates of the content
  // layer.
  m_buttonMenu->setPosition(0.0f, 0.0f);
  m_contentLayer->addChild(m_buttonMenu, 3);
  m_pickedEntryButton = addButton(m_buttonMenu, Button_PickedEntry, "text_entry.png",
                                  engine::Vec2(width - 80.0f, 40.0f));
  // Stays disabled until the leader is confirmed, because the deck is not written to GameData
  // before that.
  m_pickedEntryButton->setEnabled(false);
  m_selectButton = addButton(m_buttonMenu, Button_Select, "text_select.png",
                             engine::Vec2(width - 80.0f, 100.0f));
  const float infoX[kOffersPerSlot] = {width / 2.0f - 140.0f, width / 2.0f + 50.0f,
                                       width / 2.0f + 240.0f};
  for (int k = 0; k < kOffersPerSlot; ++k) {
    engine::Sprite* normal = engine::Sprite::create("field_monster_information_view.png");
    engine::Sprite* pressed = engine::Sprite::create("field_monster_information_view.png");
    pressed->setColor(kBackgroundTint);
    engine::MenuItemSprite* info = engine::MenuItemSprite::create(
        normal, pressed, nullptr, [this](engine::Ref* sender) { menuButtonClicked(sender); });
    // The tags run on from Button_Info0, so a click is turned back into an offer index by
    // subtraction.
    info->setTag(Button_Info0 + k);
    info->setPosition(infoX[k], 290.0f);
    m_buttonMenu->addChild(info);
    m_infoButtons[static_cast<size_t>(k)] = info;
  }
  // Sign-up and entry share one place on screen, and the start screen shows one or the other. They
  // sit in m_menu because m_buttonMenu is hidden there.
  m_signUpButton =
      addButton(m_menu, Button_SignUp, "text_sign_up.png", engine::Vec2(width - 130.0f, 30.0f));
  m_entryButton =
      addButton(m_menu, Button_Entry, "text_entry.png", engine::Vec2(width - 130.0f, 30.0f));
  // Must come last: it shows, hides and fills the buttons and layers built above.
  setCurrentState(state);
  return true;
}

// Gives null for a tag that belongs to no button of this window.
engine::MenuItemSprite* Basecamp_DeckBattleSelectMonster::getButton(int tag) const {
  switch (tag) {
    case Button_Select:
      return m_selectButton;
    case Button_SignUp:
      return m_signUpButton;
    case Button_Entry:
      return m_entryButton;
    case Button_PickedEntry:
      return m_pickedEntryButton;
    default:
      if (tag >= Button_Info0 && tag < Button_Info0 + kOffersPerSlot)
        return m_infoButtons[static_cast<size_t>(tag - Button_Info0)];
      return nullptr;
  }
}

void Basecamp_DeckBattleSelectMonster::setCurrentState(int state) {
  // Both start-screen buttons are hidden first, and setStartDeckBattleLayer() shows the one that
  // fits the state. In the picking steps neither appears.
  m_signUpButton->setVisible(false);
  m_entryButton->setVisible(false);
  setCommonCloseButton(false);
  if (state >= State_Slot0 && state <= State_Leader) {
    setMonsterList(state);
  } else {
    setCommonCloseButton(true);
    setStartDeckBattleLayer(state);
  }
  m_state = state;
}

// --- the picking steps -------------------------------------------------------------------

void Basecamp_DeckBattleSelectMonster::setMonsterList(int slot) {
  // Each slot begins without a pick, so Select cannot carry over the offer highlighted for the
  // slot before.
  m_highlighted = -1;
  m_startLayer->removeAllChildren();
  // The scroll list was a descendant of the start layer just cleared. The pointer is dropped with
  // it, and the touch handlers test for null.
  m_rewardList = nullptr;
  m_offerLayer->removeAllChildren();
  m_offers = {};
  m_buttonMenu->setVisible(true);
  m_slotLayer->setVisible(true);
  const float width = m_designSize.width;
  for (int k = 0; k < kOffersPerSlot; ++k) {
    const DeckMonInfo& offer = offerOf(slot, k);
    const monData* row = findMonsterRow(offer.mon_id);
    // An offer whose id has no table row leaves its place empty. Its entry in m_offers stays null,
    // which onTouchEnded() skips.
    if (!row) continue;
    const engine::Vec2 place(width / 2.0f - kOfferSpacing + kOfferSpacing * k, kOfferRowHeight);
    engine::SkeletonAnimation* monster = engine::SkeletonAnimation::createWithFile(
        row->skeleton + ".json", row->skeleton + ".atlas", kOfferScale);
    monster->setAnimation(0, "idle1", true);
    // Tall monsters are shrunk to fit and short ones are left alone. One measuring 200 gets 150 /
    // 200, or 0.75, of its current scale.
    const float height = monster->getSkeletonBoundingBox().size.height;
    if (height > kOfferMaxHeight) monster->setScale(monster->getScale() * kOfferMaxHeight / height);
    monster->setPosition(place);
    m_offerLayer->addChild(monster, 1);
    m_offers[static_cast<size_t>(k)] = monster;

    // Centres the row of stars under the monster. Three stars start 16 left of the middle and four
    // start 24 left of it.
    const float firstStar = place.x - kStarSpacing * (offer.rare - 1) / 2.0f;
    for (int star = 0; star < offer.rare; ++star) {
      engine::Sprite* mark = engine::Sprite::create("rare_star.png");
      mark->setPosition(firstStar + kStarSpacing * star, place.y);
      m_offerLayer->addChild(mark, 2);
    }
    engine::Sprite* plate = engine::Sprite::create("field_monster_name.png");
    plate->setPosition(place.x, place.y - 20.0f);
    const engine::Size plateSize = plate->getContentSize();
    engine::Label* name = makeLabel(row->getName(), 10.0f, kReachedColour);
    name->setPosition(plateSize.width / 2.0f, plateSize.height / 2.0f);
    plate->addChild(name);
    m_offerLayer->addChild(plate, 2);
  }
  // Made anew for each slot because clearing the offer layer removed the last one. Its z-order of
  // 0 keeps it behind the monster, the stars and the name plate.
  m_choiceMarker = engine::Sprite::create("field_monster_choice.png");
  m_choiceMarker->setVisible(false);
  m_offerLayer->addChild(m_choiceMarker, 0);
}

// Only previews the pick: the card in the slot box and the marker change, while m_chosen waits for
// selectOffer(). It indexes the slot boxes by m_state, so it may run only during the picking
// steps.
void Basecamp_DeckBattleSelectMonster::highlightOffer(int k) {
  m_highlighted = k;
  engine::Sprite* box = m_slotBoxes[static_cast<size_t>(m_state)];
  // The earlier preview is removed first, so trying several offers leaves one card in the box.
  if (box->getChildByTag(kCardTag)) box->removeChildByTag(kCardTag);
  MonsterBox* card =
      cardOf(offerOf(m_state, k), m_state == State_Leader ? kLeaderCardScale : kMemberCardScale);
  const engine::Size size = box->getContentSize();
  card->setPosition(size.width / 2.0f, size.height / 2.0f);
  box->addChild(card, 2, kCardTag);
  m_choiceMarker->setPosition(m_designSize.width / 2.0f - kOfferSpacing + kOfferSpacing * k,
                              kMarkerY);
  m_choiceMarker->setVisible(true);
}

void Basecamp_DeckBattleSelectMonster::selectOffer() {
  if (m_highlighted < 0) {
    PopupManager::sharedDirector()->pushPopup(this, PopupType_Message, kNoPickText);
    return;
  }
  // Stores the index within the slot's offers, not the monster itself.
  m_chosen[static_cast<size_t>(m_state)] = m_highlighted;
  m_slotBoxes[static_cast<size_t>(m_state)]->getChildByTag(kActiveFrameTag)->setVisible(true);
  // Confirming slot 0 moves on to slot 1, and so on up to the leader. The leader step does not
  // advance; it falls through to store the deck.
  if (m_state < State_Leader) {
    setCurrentState(m_state + 1);
    return;
  }
  // The window stays on the leader step after this, so another leader can be highlighted and
  // selected, which writes the deck again.
  m_pickedEntryButton->setEnabled(true);
  GameData* data = GameData::sharedDirector();
  // The deck is written in one go, after every slot has a choice. With choices 2, 0, 1 and 1,
  // entry 0 becomes offer 2 of slot 0 and entry 3 becomes offer 1 of the leader slot.
  for (int slot = 0; slot < kSlotCount; ++slot)
    data->deckBattleDeck[static_cast<size_t>(slot)] =
        offerOf(slot, m_chosen[static_cast<size_t>(slot)]);
}

void Basecamp_DeckBattleSelectMonster::showSummary(int k) {
  const DeckMonInfo& offer = offerOf(m_state, k);
  MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
  // The summary layer is a shared instance and may still hang under a parent from an earlier use,
  // so it is detached before being shown again.
  summary->removeFromParent();
  // When the layer does not accept the monster, nothing is opened.
  if (!summary->monSettingID(offer.mon_id, offer.mon_lv, 0, 1, 1, 1, 1)) return;
  summary->activity(false, true, kSummaryZOrder);
}

// --- the start screen --------------------------------------------------------------------

void Basecamp_DeckBattleSelectMonster::setStartDeckBattleLayer(int state) {
  m_offerLayer->removeAllChildren();
  // These pointers referred to children of the layer just cleared, so they are reset along with
  // it.
  m_offers = {};
  m_choiceMarker = nullptr;
  m_startLayer->removeAllChildren();
  m_slotLayer->setVisible(false);
  m_buttonMenu->setVisible(false);
  const GameData* data = GameData::sharedDirector();
  const float width = m_designSize.width;

  engine::Sprite* panel = engine::Sprite::create("field_panel.png");
  panel->setAnchorPoint({0.0f, 0.0f});
  panel->setPosition(10.0f, 10.0f);
  m_startLayer->addChild(panel);
  const engine::Size panelSize = panel->getContentSize();
  engine::Label* title = makeLabel("보상정보", 16.0f, engine::Color3B(255, 255, 255));
  title->setPosition(panelSize.width / 2.0f, panelSize.height - 15.0f);
  panel->addChild(title);
  addRewardList(panel);

  engine::Sprite* streakPanel = engine::Sprite::create("field_victories_panel.png");
  streakPanel->setAnchorPoint({1.0f, 0.5f});
  streakPanel->setPosition(width, 280.0f);
  m_startLayer->addChild(streakPanel);
  char streak[64];
  // The streak line is prepared in every state, but a player still to register sees the other
  // text.
  std::snprintf(streak, sizeof streak, "현재 %d연승 중*", data->deckBattleWinStreak);
  engine::Label* streakText = makeLabel(
      state == State_Registration ? "등록하지 않았습니다.*" : streak, 16.0f, kStreakColour);
  const engine::Size streakSize = streakPanel->getContentSize();
  streakText->setPosition(streakSize.width / 2.0f + 4.0f, streakSize.height / 2.0f + 2.0f);
  streakPanel->addChild(streakText);

  engine::Sprite* teamBox = engine::Sprite::create("field_team_box.png");
  teamBox->setAnchorPoint({1.0f, 0.5f});
  teamBox->setPosition(width - 2.0f, 180.0f);
  m_startLayer->addChild(teamBox);
  // Before registration there is no team to draw, so the box stays without cards and the button
  // leads to the picking steps. In the other start states the cards come from the deck stored in
  // GameData.
  if (state == State_Registration) {
    m_signUpButton->setVisible(true);
  } else {
    for (int n = 0; n < kSlotCount; ++n) {
      MonsterBox* card =
          cardOf(data->deckBattleDeck[static_cast<size_t>(kTeamCardEntry[n])], kMemberCardScale);
      card->setPosition(kTeamCardX[n], 47.0f);
      teamBox->addChild(card);
    }
    m_entryButton->setVisible(true);
  }
  engine::Label* leader = makeLabel("리더*", 14.0f, kReachedColour);
  leader->setPosition(45.0f, 85.0f);
  teamBox->addChild(leader);
}

// If the scroll view cannot be made, the panel stays without rows and m_rewardList stays null.
void Basecamp_DeckBattleSelectMonster::addRewardList(engine::Node* panel) {
  m_rewardList = ScrollLayer::scrollViewWithRect(engine::Rect(13.0f, 20.0f, 355.0f, 260.0f),
                                                 ScrollLayer::kVertical);
  if (!m_rewardList) return;
  m_rewardList->setScrollBar("scrollbar_height_bg.png", "scrollbar_height.png");
  // The content is 300 high in a view of 260, which leaves 40 to scroll.
  m_rewardList->setContentLayerSize(engine::Size(363.0f, 300.0f));
  panel->addChild(m_rewardList);
  const int streak = GameData::sharedDirector()->deckBattleWinStreak;
  for (int n = 1; n <= kRewardRows; ++n) {
    // A streak of 3 lights rows 1 to 3, and a streak of 0 lights none.
    const bool reached = n <= streak;
    engine::Sprite* row =
        engine::Sprite::create(reached ? "field_activation_box.png" : "field_inactive_box.png");
    const float half = row->getContentSize().height / 2.0f;
    // Rows are laid from the top of the content downwards, 30 apart. For a picture 30 high, half
    // is 15, so row 1 is centred at 285 and row 2 at 255.
    row->setPosition(177.0f, 300.0f - half - 30.0f * (n - 1));
    char text[64];
    std::snprintf(text, sizeof text, "보상 %d를 내어놓거라!!!", n);
    engine::Label* label = makeLabel(text, 12.0f, reached ? kReachedColour : kUnreachedColour);
    label->setAnchorPoint({0.0f, 0.5f});
    label->setPosition(10.0f, half);
    row->addChild(label);
    m_rewardList->getContentLayer()->addChild(row);
  }
}

// --- buttons, touches, replies -----------------------------------------------------------

void Basecamp_DeckBattleSelectMonster::menuButtonClicked(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  // Clicks are dropped while the window's touch is off, whichever menu the button belongs to.
  if (!button || !isTouchEnabled()) return;
  const int tag = button->getTag();
  switch (tag) {
    case Button_Select:
      selectOffer();
      break;
    // Only returns to the start screen with the new team; nothing is sent until the entry button
    // there is pressed.
    case Button_PickedEntry:
      setCurrentState(State_Registered);
      break;
    case Button_SignUp:
      setCurrentState(State_Slot0);
      break;
    case Button_Entry:
      sendRegistration();
      break;
    default:
      if (tag >= Button_Info0 && tag < Button_Info0 + kOffersPerSlot)
        showSummary(tag - Button_Info0);
      break;
  }
}

// Sends monster ids only. The members go out in reverse, with deck entry 2 as mon_1 and entry 0 as
// mon_3, the same order in which the start screen draws them.
void Basecamp_DeckBattleSelectMonster::sendRegistration() {
  const auto& deck = GameData::sharedDirector()->deckBattleDeck;
  Json::Value body(Json::objectValue);
  body["mon_leader"] = deck[3].mon_id;
  body["mon_1"] = deck[2].mon_id;
  body["mon_2"] = deck[1].mon_id;
  body["mon_3"] = deck[0].mon_id;
  send_network(Request_DeckBattleParty, 0, body);
}

void Basecamp_DeckBattleSelectMonster::callback_network(int requestId, int subId) {
  CommonFrameLayer::callback_network(requestId, subId);
  // Replies to other requests end with the base class's handling.
  if (requestId != Request_DeckBattleParty && requestId != Request_DeckBattleEnt) return;
  NetworkManager* network = NetworkManager::sharedDirector();
  // A refused deck or entry starts nothing: the player reads why.
  if (network->lastNetworkResult != 0) {
    PopupManager::sharedDirector()->pushPopup(this, PopupType_Message, network->lastNetworkErrMsg);
    return;
  }
  // Over the battle scene the scene itself goes on with the accepted replies.
  if (overBattle()) return;
  // Entering is a second request, sent only once the server has accepted the deck. Its own reply
  // comes back here and goes on to the battle below.
  if (requestId == Request_DeckBattleParty) {
    send_network(Request_DeckBattleEnt, 0, emptyBody());
    return;
  }
  // The battle type is set before the scene change, so it is in place when the battle scene is
  // built.
  m_pGameData->setBattleType(eBattleType_DeckBattle);
  if (CommonScene* scene = getRunningScene()) scene->replaceScene(SceneId_Battle);
}

void Basecamp_DeckBattleSelectMonster::closeButtonClick(engine::Ref* /*sender*/) {
  SoundManager::getInstance()->playSound(kCloseSound);
  // The scene state is read before close(), which may take this window down; afterwards only local
  // values are used.
  const bool fromBattle = overBattle();
  CommonScene* scene = getRunningScene();
  close();
  // Over a finished battle there is nothing to go back to, so closing leads to the hub. Elsewhere
  // the scene underneath simply stays.
  if (fromBattle && scene) scene->replaceScene(SceneId_Hub);
}

void Basecamp_DeckBattleSelectMonster::onExit() {
  // Undoes the top bar change made in initWithType(), whichever way the window is left.
  MenuTopUi::sharedDirector()->changeType(kPlainTopBarType);
  CommonFrameLayer::onExit();
}

void Basecamp_DeckBattleSelectMonster::callback_allTouchEnable(bool enabled) {
  setTouchEnabled(enabled);
}

void Basecamp_DeckBattleSelectMonster::setTouchEnabled(bool enabled) {
  CommonFrameLayer::setTouchEnabled(enabled);
  // The button menu is null until initWithType() has built it, so an earlier call reaches only the
  // base class.
  if (m_buttonMenu) m_buttonMenu->setTouchEnabled(enabled);
}

bool Basecamp_DeckBattleSelectMonster::onTouchBegan(engine::Touch* touch) {
  m_listTouched = false;
  // The picking steps claim every touch, since the offer is decided when the touch ends. The start
  // screen claims only touches that begin on the reward list.
  if (m_state <= State_Leader) return true;
  if (!m_rewardList || !m_rewardList->getIsTouchInContentLayer(touch->getLocation())) return false;
  // Remembered for the rest of the gesture, so that moves and the end reach the list only when it
  // also received the beginning.
  m_listTouched = true;
  m_rewardList->touchBegan(touch->getLocation());
  return true;
}

void Basecamp_DeckBattleSelectMonster::onTouchMoved(engine::Touch* touch) {
  if (m_listTouched && m_rewardList)
    m_rewardList->touchMoved(touch->getLocation(), touch->getPreviousLocation());
}

void Basecamp_DeckBattleSelectMonster::onTouchEnded(engine::Touch* touch) {
  if (m_state > State_Leader) {
    if (m_listTouched && m_rewardList)
      m_rewardList->touchEnded(touch->getLocation(), touch->getPreviousLocation());
    m_listTouched = false;
    return;
  }
  // The place where the finger lifts decides the pick, not where it went down. If two monsters
  // overlap there, the one with the lower index wins.
  for (int k = 0; k < kOffersPerSlot; ++k) {
    engine::SkeletonAnimation* offer = m_offers[static_cast<size_t>(k)];
    if (!offer) continue;
    // The monsters are children of the offer layer, so the touch is converted to its space before
    // being tested against their bounding boxes.
    const engine::Vec2 local = m_offerLayer->convertToNodeSpace(touch->getLocation());
    if (offer->getSkeletonBoundingBox().containsPoint(local)) {
      highlightOffer(k);
      return;
    }
  }
}
