/*
 * Lets the player edit team pages directly in the game data, with a copy taken at opening so that
 * leaving can undo the edits. init builds the lasting widgets once; teamSetting then rebuilds the
 * slots and the cost box and sets the three buttons, and it runs again after a page turn, a
 * monster change, a failed request or a bought page. Taps reach selectMonster in two ways: the
 * list reports a card through callback_twoFrameLayer, and a page card is found by position when a
 * touch ends. Saving and buying a page go to the server and are finished in callback_network.
 */
#include "basecamp/BasecampHomeTeam.h"

#include <string>

#include "basecamp/HouseTabWindow.h"
#include "basecamp/Basecamp_Shop.h"
#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterEvolutionLine.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "basecamp/MonsterInvenLayer.h"
#include "basecamp/Scene_Basecamp.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonData.h"
#include "core/MonsterManager.h"
#include "core/SkillData.h"
#include "core/SoundManager.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"
#include "engine/input/Touch.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/LanguageFont.h"
#include "framework/LongTouchChecker.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"

namespace {

constexpr int kButtonSound = 20;
constexpr int kPanelType = 3;
constexpr int kSummaryTag = 100;
constexpr int kPageGemUse = 7;
constexpr int kGemShopTab = 3;
constexpr int kPageNumberText = 18;
constexpr int kNoSkillText = 110;
const engine::Color3B kCyan(49, 219, 230);
const engine::Color3B kCostColour(241, 170, 68);
const engine::Color3B kOverCost(255, 0, 0);
const engine::Color3B kPressedTint(100, 100, 100);
const engine::Vec2 kNameBoxAt(36.0f, 140.0f);

engine::Label* label(const std::string& text, float size, const engine::Color3B& colour) {
  engine::Label* made = engine::Label::createWithTTF(text, currentLanguageFont(), size);
  made->setColor(colour);
  return made;
}

const char* uiText(int id) { return TextManager::sharedDirector()->getText(TextKind_UI, id); }

// A monster that MonsterManager does not know gives 0, so callers can compare ids without a null
// check.
int tableIdOf(int seq) {
  const UserMonster* monster = MonsterManager::sharedDirector()->getMonster(seq);
  return monster ? monster->mon_id : 0;
}

}  // namespace

BasecampHomeTeam* BasecampHomeTeam::create() { return engine::createAndInit<BasecampHomeTeam>(); }

bool BasecampHomeTeam::init() {
  if (!CommonTwoFrameLayer::init("campisland_bg.png", engine::Color3B(255, 255, 255), kPanelType))
    return false;
  MonsterInvenLayer* list = MonsterInvenLayer::getInstance();
  // The list is a shared instance that may still hang in another window. A node can have just one
  // parent, so it is detached before it joins this panel.
  list->removeFromParent();
  m_rightPanel->addChild(list);
  list->setInventoryType(MonsterInvenLayer::Inven_TeamPage, 0, Json::Value());

  const float cx = m_leftX;
  const float h = m_designSize.height;
  // The tag does double duty: menuButtonClicked switches on it, and it is the index into
  // m_buttons. A new Button value therefore needs a larger array too.
  auto button = [this](engine::Node* normal, engine::Node* pressed, int tag, float x, float y) {
    engine::MenuItemSprite* made = engine::MenuItemSprite::create(
        normal, pressed, nullptr, [this](engine::Ref* sender) { menuButtonClicked(sender); });
    made->setTag(tag);
    made->setPosition(x, y);
    m_panelMenu->addChild(made);
    m_buttons[tag] = made;
  };
  // Both faces are separate sprites because each becomes its own child of the menu item, and the
  // tint must touch the pressed one alone. Mirroring lets one arrow picture serve both directions.
  auto picture = [](const char* file, bool mirrored) {
    engine::Sprite* normal = engine::Sprite::create(file);
    engine::Sprite* pressed = engine::Sprite::create(file);
    normal->setFlippedX(mirrored);
    pressed->setFlippedX(mirrored);
    pressed->setColor(kPressedTint);
    return std::make_pair(normal, pressed);
  };
  auto save = picture("common_button.png", false);
  for (engine::Sprite* face : {save.first, save.second}) {
    engine::Sprite* text =
        engine::Sprite::create(GameUtil::getFileName2MultiLanguage("button_select_txt.png"));
    text->setPosition(face->getContentSize().width / 2.0f, face->getContentSize().height / 2.0f);
    face->addChild(text);
  }
  button(save.first, save.second, Button_Save, cx, h / 2.0f - 140.0f);
  auto previous = picture("teamlist_arrow.png", false);
  button(previous.first, previous.second, Button_Previous, cx - 120.0f, h / 2.0f + 142.0f);
  auto next = picture("teamlist_arrow.png", true);
  button(next.first, next.second, Button_Next, cx + 120.0f, h / 2.0f + 142.0f);

  // The page's pictures stand around the panel's middle.
  engine::Node* page = engine::Node::create();
  page->setPosition(cx, h / 2.0f);
  m_leftPanel->addChild(page, 1);
  engine::Sprite* numberBox = engine::Sprite::create("box_teamnum.png");
  numberBox->setPosition(-75.0f, 140.0f);
  page->addChild(numberBox);
  m_pageLabel = label("", 16.0f, kCyan);
  m_pageLabel->setPosition(numberBox->getContentSize().width / 2.0f + 4.0f,
                           numberBox->getContentSize().height / 2.0f);
  numberBox->addChild(m_pageLabel);
  engine::Sprite* nameBox = engine::Sprite::create("box_teamname.png");
  nameBox->setAnchorPoint({0.0f, 0.5f});
  nameBox->setPosition(-45.0f, 140.0f);
  page->addChild(nameBox);
  m_nameBox = engine::EditBox::create(engine::Size(120.0f, 30.0f), "");
  m_nameBox->setMaxLength(kNameLetters);
  m_nameBox->setFontColor(kCyan);
  m_nameBox->setReturnType(engine::EditBox::ReturnType::DONE);
  // Hidden until comeInEnd puts it in its place, so it does not show while the window is still
  // moving in.
  m_nameBox->setVisible(false);
  // The box hangs on the panel and not on the page node, so its position is in panel coordinates,
  // unlike the pictures around it. Order 2 keeps it above the page, which has order 1.
  m_leftPanel->addChild(m_nameBox, 2);
  m_slotLayer = engine::Sprite::create("box_teamset.png");
  m_slotLayer->setPosition(0.0f, 40.0f);
  page->addChild(m_slotLayer);
  engine::Sprite* skillBox = engine::Sprite::create("box_teamleader_txt.png");
  skillBox->setPosition(0.0f, -40.0f);
  page->addChild(skillBox);
  const engine::Size box = skillBox->getContentSize();
  m_skillDetail = engine::Label::createWithTTF("", currentLanguageFont(), 12.0f,
                                               engine::Size(box.width - 20.0f, 100.0f));
  m_skillDetail->setPosition(box.width / 2.0f, box.height / 2.0f - 10.0f);
  skillBox->addChild(m_skillDetail);
  m_skillName = label(uiText(kNoSkillText), 12.0f, kCyan);
  m_skillName->setAnchorPoint({0.0f, 0.5f});
  m_skillName->setPosition(10.0f, box.height / 2.0f + 18.0f);
  skillBox->addChild(m_skillName);

  // Has to come after the widgets above, because teamSetting uses the buttons, labels, name box
  // and slot layer without checking them for null.
  teamSetting();
  // The undo state for close: the selected page number and a full copy of the pages. Drawing the
  // page before this changes neither of them.
  m_pageOnOpen = m_pGameData->userInfo.getSelectParty();
  m_pagesOnOpen = m_pGameData->partyInfo;
  return true;
}

engine::MenuItemSprite* BasecampHomeTeam::getButton(int tag) const {
  return tag >= 0 && tag <= Button_Save ? m_buttons[tag] : nullptr;
}

// Returns a reference into the game data, so writing through it edits the live page. A page number
// outside the table falls back to the first page.
PartyData& BasecampHomeTeam::selectedPage() {
  int page = m_pGameData->userInfo.getSelectParty();
  if (page < 0 || page >= PartyInfo::kPageCount) page = 0;
  return m_pGameData->partyInfo.pages[page];
}

void BasecampHomeTeam::teamSetting() {
  // m_slots holds plain pointers to children of this layer, so both are emptied together;
  // otherwise pageCardAt would walk over destroyed cards. The cost label dies here as well and is
  // made anew further down.
  m_slotLayer->removeAllChildren();
  m_slots.clear();
  const int p = m_pGameData->userInfo.getSelectParty();
  const int owned = m_pGameData->userInfo.getPartyCount();
  if (p < 1) {
    m_buttons[Button_Previous]->setEnabled(false);
    // Enabled even when one page is owned: with page 0 selected and a count of 1, the press
    // reaches the purchase popup instead of turning the page.
    m_buttons[Button_Next]->setEnabled(true);
  } else if (p > kLastPage - 1) {
    m_buttons[Button_Previous]->setEnabled(true);
    m_buttons[Button_Next]->setEnabled(false);
  } else {
    m_buttons[Button_Previous]->setEnabled(true);
    // In the hub the next arrow also leads to buying a page.
    const bool inHub = dynamic_cast<Scene_Basecamp*>(getRunningScene()) != nullptr;
    // With page 1 selected and 2 pages owned, 1 + 1 < 2 fails, so outside the hub the arrow is
    // off, while in the hub it stays on and offers a purchase.
    m_buttons[Button_Next]->setEnabled(inHub || p + 1 < owned);
  }
  m_pageLabel->setString(std::to_string(p + 1) + " / " + std::to_string(owned));
  const PartyData& page = selectedPage();
  m_nameBox->setText(page.party_nm.empty() ? uiText(kNoNameText) : page.party_nm);
  engine::Label* title = label(uiText(kPageNumberText), 12.0f, engine::Color3B(10, 26, 65));
  title->setPosition(30.0f, 72.0f);
  m_slotLayer->addChild(title);
  m_skillDetail->setString("");
  m_skillName->setString("");

  int cost = 0;
  for (int i = 0; i < PartyData::kPlaceCount; ++i) {
    // The leader stands a little apart: x is 32 for place 0, then 100, 160 and 220 for places 1 to
    // 3.
    const engine::Vec2 at(i == 0 ? 32.0f : 40.0f + 60.0f * static_cast<float>(i), 33.0f);
    const int seq = page.monsters[i];
    // A place holding 0 and a place whose monster can't be found both end up with the empty
    // picture and add nothing to the cost.
    const UserMonster* monster =
        seq > 0 ? MonsterManager::sharedDirector()->getMonster(seq) : nullptr;
    engine::Node* slot = nullptr;
    if (monster) {
      MonsterBox* card = MonsterBox::create();
      card->setMonster(seq);
      card->setScale(0.9f);
      slot = card;
      const monData* row = findMonsterRow(monster->mon_id);
      if (row) cost += row->getCost();
      // Only the leader's skill is shown. Without a leader, or without a skill row for it, both
      // skill labels keep the empty text set above.
      const skillData* skill = (i == 0 && row) ? findSkillRow(row->getSkill(3)) : nullptr;
      if (skill) {
        m_skillName->setString(skill->getName());
        m_skillDetail->setString(GameUtil::getSkillDetail(skill, 1));
      }
    } else {
      slot = engine::Sprite::create("teamsetting_empty_box.png");
      slot->setScale(0.8f);
    }
    // The tag numbers places across the pages: place 3 of page 2 gets 4 * 2 + 3 = 11.
    slot->setTag(PartyData::kPlaceCount * p + i);
    slot->setPosition(at);
    m_slotLayer->addChild(slot);
    m_slots.push_back(slot);
  }

  engine::Sprite* costBox = engine::Sprite::create("box_teamcost.png");
  costBox->setPosition(203.0f, 80.0f);
  m_slotLayer->addChild(costBox);
  const int maxCost = m_pGameData->getMaxCostCalc();
  engine::Label* maxLabel = label("/" + std::to_string(maxCost), 10.0f, kCostColour);
  maxLabel->setAnchorPoint({0.0f, 0.5f});
  maxLabel->setPosition(80.0f, 8.0f);
  costBox->addChild(maxLabel);
  m_pageCostLabel = label(std::to_string(cost), 10.0f, kCostColour);
  m_pageCostLabel->setAnchorPoint({1.0f, 0.5f});
  m_pageCostLabel->setPosition(72.0f, 8.0f);
  costBox->addChild(m_pageCostLabel);
  // Saving needs a total cost within the limit and a monster in the leader's place. A cost equal
  // to the limit still passes. This is decided afresh on each redraw, so whatever changes the page
  // must end in teamSetting.
  if (cost > maxCost) {
    m_buttons[Button_Save]->setEnabled(false);
    m_pageCostLabel->setColor(kOverCost);
  } else {
    m_buttons[Button_Save]->setEnabled(page.monsters[0] > 0);
  }
  MonsterInvenLayer::getInstance()->update2partySetting();
}

// Works as a toggle on the selected page: a monster found there is taken out, otherwise it goes
// into the first empty place. The change stays in the game data until it is saved or close rolls
// it back.
void BasecampHomeTeam::selectMonster(MonsterBox* card) {
  if (!card) return;
  PartyData& page = selectedPage();
  // Read before anything changes, since the card may be one of the page's own, which teamSetting
  // destroys at the end.
  const int seq = card->getSeq();
  bool removed = false;
  for (int& slot : page.monsters) {
    if (slot == seq) {
      slot = 0;
      removed = true;
    }
  }
  if (!removed) {
    const monData* row = findMonsterRow(card->getMonsterId());
    if (row) {
      // A page may hold one monster of an evolution line. If a line has forms 11, 12 and 13 and
      // the page holds a 12, adding an 11 or 13, or a second 12, shows the message and leaves the
      // page as it was.
      for (const monData* form : MonsterEvolutionLine::wholeLine(*row)) {
        for (int slot : page.monsters) {
          if (slot > 0 && tableIdOf(slot) == form->mon_id) return showMessage(kSameLineText);
        }
      }
    }
    // The first gap is filled, so after the leader is taken out the next monster added becomes
    // leader. On a full page no place is 0 and the monster is not added.
    for (int& slot : page.monsters) {
      if (slot == 0) {
        slot = seq;
        break;
      }
    }
  }
  MonsterInvenLayer::getInstance()->updateMonster(seq);
  teamSetting();
}

void BasecampHomeTeam::showMessage(int text) {
  PopupManager::sharedDirector()->pushPopup(this, PopupType_Message, uiText(text));
}

// Writes the box's text into the selected page. It must run while that page is still selected, so
// the button handler calls it before turning pages.
bool BasecampHomeTeam::storeTypedName() {
  const std::string typed = m_nameBox->getText();
  // The placeholder text of an unnamed page is not a name.
  if (typed == uiText(kNoNameText)) return true;
  // The check gets a copy, so the text stored below is exactly what was typed, whatever the check
  // does to its argument.
  std::string checked = typed;
  if (!GameUtil::inputTextCheck(checked, false)) {
    const PartyData& page = selectedPage();
    m_nameBox->setText(page.party_nm.empty() ? uiText(kNoNameText) : page.party_nm);
    showMessage(kBadNameText);
    return false;
  }
  selectedPage().party_nm = typed;
  return true;
}

void BasecampHomeTeam::menuButtonClicked(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  SoundManager::getInstance()->playSound(kButtonSound);
  // A name that fails the text check stops the press.
  if (!storeTypedName()) return;
  UserInfo& user = m_pGameData->userInfo;
  // The page number from before the press; the cases below compare against it and step from it.
  const int p = user.getSelectParty();
  switch (button->getTag()) {
    case Button_Previous:
      if (p >= 1) {
        user.setSelectParty(p - 1);
        teamSetting();
      }
      break;
    case Button_Next:
      if (p > kLastPage - 1) break;
      // On the last owned page the arrow offers a new page. With 3 pages owned, page 2 gives 2 >=
      // 3 - 1 and opens the popup, while page 1 turns to page 2.
      if (p >= user.getPartyCount() - 1) {
        PopupManager::sharedDirector()->pushPopup(this, PopupType_TeamPageAdd);
      } else {
        user.setSelectParty(p + 1);
        teamSetting();
      }
      break;
    case Button_Save:
      // The server link fills the empty body with the selected page and the pages.
      send_network(Request_PartySetting, 0, Json::Value(Json::objectValue));
      break;
    default:
      break;
  }
}

void BasecampHomeTeam::teampageAdd() {
  send_network(Request_TeampageAdd, 0, Json::Value(Json::objectValue));
}

// Buying runs through up to two popups: yes to the page offer sends the request if the gems
// suffice, else it asks a second question, and yes to that one opens the shop. Other answers do
// nothing here.
void BasecampHomeTeam::callback_PopupButton(int kind, int tag) {
  CommonPopupCallLayer::callback_PopupButton(kind, tag);
  if (tag != kPopupTagYes) return;
  if (kind == PopupType_TeamPageAdd) {
    if (m_pGameData->userInfo.getGem() >= m_pGameData->quellmarkDataInfo.teampage_price) {
      teampageAdd();
    } else {
      PopupManager::sharedDirector()->pushPopup(this, PopupType_YesNo29, uiText(kGemShortText));
    }
  } else if (kind == PopupType_YesNo29) {
    if (Basecamp_Shop* shop = Basecamp_Shop::create()) {
      shop->setShopType(kGemShopTab);
      shop->activity(0);
      shop->setTag(kSummaryTag);
    }
  }
}

void BasecampHomeTeam::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

// A failed save or purchase leaves the window open with the edits kept, so the player can change
// the page and try again. A good save closes the window; a good purchase stays and shows the new
// page.
void BasecampHomeTeam::callback_network(int requestId, int subId) {
  CommonTwoFrameLayer::callback_network(requestId, subId);
  const int state = NetworkManager::sharedDirector()->lastNetworkResult;
  if (state != 0 && (requestId == Request_PartySetting || requestId == Request_TeampageAdd)) {
    // The server's reason, and the checks run again on what the game state holds now.
    PopupManager::sharedDirector()->pushPopup(
        this, PopupType_Message, NetworkManager::sharedDirector()->lastNetworkErrMsg.c_str());
    teamSetting();
    return;
  }
  if (requestId == Request_PartySetting) {
    // Saved: what is in the game state now is what the window leaves behind.
    m_pageOnOpen = m_pGameData->userInfo.getSelectParty();
    m_pagesOnOpen = m_pGameData->partyInfo;
    moveOut();
  } else if (requestId == Request_TeampageAdd) {
    GameUtil::trackUseGem(kPageGemUse);
    // Pages count from 0, so the newest is the count minus one: 3 owned pages select page 2. This
    // relies on the count already including the bought page.
    m_pGameData->userInfo.setSelectParty(m_pGameData->userInfo.getPartyCount() - 1);
    teamSetting();
  }
}

void BasecampHomeTeam::callback_childLayer(engine::Ref* sender) {
  auto* child = dynamic_cast<engine::Node*>(sender);
  // Lifts the block set in touchCheckDetect. The shop opened from the gem popup carries the same
  // tag.
  if (child && child->getTag() == kSummaryTag) setLongTouch(false);
}

void BasecampHomeTeam::callback_twoFrameLayer(int op, int /*value*/, engine::Node* node) {
  // While a summary is up, the list's close report is ignored along with its card taps.
  if (isLongTouch()) return;
  if (op == MonsterInvenLayer::Report_Close) {
    close();
  } else if (op == MonsterInvenLayer::Report_CardTapped) {
    selectMonster(dynamic_cast<MonsterBox*>(node));
  }
}

// Drops unsaved edits by putting the page number and the pages back before the window moves out.
// The save path calls moveOut directly and so skips this.
void BasecampHomeTeam::close() {
  m_pGameData->userInfo.setSelectParty(m_pageOnOpen);
  m_pGameData->partyInfo = m_pagesOnOpen;
  moveOut();
}

void BasecampHomeTeam::comeInEnd() {
  CommonTwoFrameLayer::comeInEnd();
  MenuTopUi::sharedDirector()->setVisible(false);
  m_nameBox->setPosition(kNameBoxAt);
  m_nameBox->setVisible(true);
}

void BasecampHomeTeam::moveOutEnd() { HouseTabWindow::leave(this); }

// The shared list takes touches separately from this layer, so it is switched along with it;
// otherwise its cards would still react while the window is blocked.
void BasecampHomeTeam::setTouchEnabled(bool enabled) {
  CommonTwoFrameLayer::setTouchEnabled(enabled);
  HouseTabWindow::setListTouchEnabled(enabled);
}

MonsterBox* BasecampHomeTeam::pageCardAt(const engine::Vec2& world) const {
  for (engine::Node* slot : m_slots) {
    auto* card = dynamic_cast<MonsterBox*>(slot);
    if (!card) continue;
    // The conversion takes the card's 0.9 scale into account, so the point is compared with the
    // unscaled content size.
    const engine::Vec2 local = card->convertToNodeSpace(world);
    const engine::Size size = card->getContentSize();
    if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height)
      return card;
  }
  return nullptr;
}

bool BasecampHomeTeam::onTouchBegan(engine::Touch* touch) {
  // Touches elsewhere belong to the list and the buttons.
  MonsterBox* card = pageCardAt(touch->getLocation());
  // Remembers that the touch began on a page card, which onTouchEnded needs before it counts the
  // release as a tap.
  m_tapOnPage = card != nullptr;
  if (!card) return false;
  LongTouchChecker* checker = LongTouchChecker::sharedDirector();
  checker->touchCheckBegin(this, card->getSeq(), card->getMonsterId());
  // A firm press on a force-sensitive screen ends the checker's wait early; onTouchMoved does the
  // same when the pressure builds up later.
  if (touch->getForce() > LongTouchChecker::kForcePressure) checker->forceEndTimer();
  return true;
}

void BasecampHomeTeam::onTouchMoved(engine::Touch* touch) {
  LongTouchChecker* checker = LongTouchChecker::sharedDirector();
  checker->touchCheckMoved({touch});
  if (touch->getForce() > LongTouchChecker::kForcePressure) checker->forceEndTimer();
}

void BasecampHomeTeam::touchCheckDetect() {
  // Until the summary closes the page takes no taps.
  setLongTouch(true);
  MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
  summary->removeFromParent();
  summary->monSetting(LongTouchChecker::sharedDirector()->getCheckValue());
  summary->activity(false, true, MonsterInvenLayer::kSummaryZOrder);
}

void BasecampHomeTeam::onTouchEnded(engine::Touch* touch) {
  LongTouchChecker::sharedDirector()->touchCheckEnded();
  // Once a long press has opened the summary, lifting the finger must not also take the monster
  // out of the page.
  if (!m_tapOnPage || isLongTouch()) return;
  m_tapOnPage = false;
  // The card under the finger at release is the one toggled. A release beside the cards changes
  // nothing.
  if (MonsterBox* card = pageCardAt(touch->getLocation())) {
    SoundManager::getInstance()->playSound(kButtonSound);
    selectMonster(card);
  }
}
