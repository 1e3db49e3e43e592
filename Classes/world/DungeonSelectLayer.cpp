#include "world/DungeonSelectLayer.h"

#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInfoLayer.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "basecamp/TeamSettingPopupLayer.h"
#include "core/AreaData.h"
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
#include "world/SidePanel.h"

namespace {

constexpr float kCancelY = 5.0f;
constexpr float kCancelScale = 0.8f;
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
const float kPartyX[] = {39.0f, 96.0f, 149.0f, 202.0f};
constexpr float kPartyY = 79.0f;
const engine::Color3B kPressedTint(100, 100, 100);

// The stamina button of the top bar, pressed for the player: it offers the refill.
void offerStaminaRefill() {
  MenuTopUi* top = MenuTopUi::sharedDirector();
  if (engine::MenuItemSprite* button = top->getButton(MenuTopUi::Frame_Stamina)) {
    top->menuButtonClicked(button);
  }
}

// A special area's dungeon as a list row, with the drops of its table row.
DungeonData fromSpecial(const SpecialDungeon& special) {
  DungeonData data;
  data.dungeon_no = special.dungeon_no;
  const int language = getLanguage();
  if (language >= 0 && language < kLocalizedNameCount) data.nameText = special.names[language];
  data.island_no = special.island_no;
  data.area_no = special.area_no;
  data.entrance_stamina = special.entrance_stamina;
  data.boss_info = special.boss_info;
  data.metaName = special.tmx_meta_id;
  if (const SpDungeonData* drops =
          findTableRow(DataSheet::getInstance()->m_spDungeonDataMap, special.dungeon_no)) {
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

bool DungeonSelectLayer::init(int battleType, int side) {
  if (!CommonLayer::init()) return false;
  m_battleType = battleType;
  m_side = side;
  m_pGameData->setBattleType(battleType);

  const engine::Size win = engine::Director::getInstance()->getWinSize();
  engine::Sprite* frame = engine::Sprite::create("area_dungeon_select_background.png");
  const float frameHeight = frame->getContentSize().height;
  if (frameHeight > 0) frame->setScale(win.height / frameHeight);
  setContentSize(frame->getContentSize());
  addChild(frame);
  m_frame = frame;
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

  const engine::Size size = frame->getContentSize();
  LabelTTFScroll* name =
      LabelTTFScroll::create(m_pGameData->areaName, currentLanguageFont(), kAreaNameSize,
                             kAreaNameWidth, kAreaNameColor, kAreaNameColor, 0.0f);
  name->setAnchorPoint({0.5f, 0.5f});
  name->setPosition(size.width / 2.0f, size.height - kAreaNameDrop);
  frame->addChild(name);

  const char* teamPicture =
      GameUtil::getFileName2MultiLanguage("area_dungeon_select_team_setting.png");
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

std::vector<DungeonData> DungeonSelectLayer::listedDungeons() const {
  std::vector<DungeonData> rows;
  if (m_battleType == eBattleType_Dungeon) {
    const AreaData* area = findTableRow(m_pDataSheet->m_areaDataMap, m_pGameData->areaNo);
    if (!area) return rows;
    for (const auto& [number, dungeon] : area->dungeonMap) {
      if (dungeon) rows.push_back(*dungeon);
    }
  } else if (m_battleType == eBattleType_SpecialDungeon) {
    const auto range = m_pGameData->specialDungeonInfo.dungeons.equal_range(m_pGameData->areaNo);
    for (auto it = range.first; it != range.second; ++it) rows.push_back(fromSpecial(it->second));
  }
  return rows;
}

void DungeonSelectLayer::drawDungeonList() {
  for (const auto& box : m_boxes) box->removeFromParent();
  m_boxes.clear();
  const std::vector<DungeonData> rows = listedDungeons();
  m_dungeonCount = static_cast<int>(rows.size());
  m_scroller->setContentLayerSize(
      {kScrollerRect.size.width, m_dungeonCount * kRowHeight + kRowGap});
  for (int i = 0; i < m_dungeonCount; ++i) {
    DungeonBox* box = DungeonBox::create();
    box->setDungeon(&rows[i]);
    box->setPosition(kRowX,
                     (box->getContentSize().height + kRowGap) * (m_dungeonCount - 1 - i) + kRowGap);
    box->setTag(i);
    m_scroller->getContentLayer()->addChild(box);
    m_boxes.emplace_back(box);
  }
  m_scroller->resumeScrollTimer();
}

void DungeonSelectLayer::updateSelectParty() {
  for (const auto& card : m_partyCards) card->removeFromParent();
  m_partyCards.clear();
  PartyData page;
  if (!m_pGameData->partyInfo.getParty(m_pGameData->userInfo.getSelectParty(), page)) return;
  for (int slot = 0; slot < PartyData::kPlaceCount; ++slot) {
    if (page.monsters[slot] <= 0) continue;
    MonsterBox* card = MonsterBox::create();
    card->setMonster(page.monsters[slot]);
    card->setScale(kPartyScale);
    card->setPosition(kPartyX[slot], kPartyY);
    m_frame->addChild(card);
    m_partyCards.emplace_back(card);
  }
}

bool DungeonSelectLayer::onTouchBegan(engine::Touch* touch) {
  const engine::Vec2 point = touch->getLocation();
  if (m_scroller->getIsTouchInContentLayer(point)) m_scroller->touchBegan(point);
  for (const auto& card : m_partyCards) {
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
}

void DungeonSelectLayer::onTouchEnded(engine::Touch* touch) {
  const engine::Vec2 point = touch->getLocation();
  if (m_scroller->touchEnded(point, touch->getPreviousLocation())) return;
  if (!m_scroller->getScissorRect().containsPoint(point)) return;
  for (const auto& box : m_boxes) {
    const engine::Vec2 local = box->convertToNodeSpace(point);
    const engine::Size size = box->getContentSize();
    if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) continue;
    tapBox(box.get(), local);
    return;
  }
}

void DungeonSelectLayer::tapBox(DungeonBox* box, const engine::Vec2& point) {
  if (box->isContainsPointQuestion(point)) {
    SoundManager::getInstance()->playSound(SoundId_MenuSelect);
    return;
  }
  if (box->isContainsPointBoss(point)) {
    SoundManager::getInstance()->playSound(SoundId_MenuSelect);
    const int boss = box->getData().boss_info;
    if (boss == MonsterBox::kNoMonsterId) return;
    MonsterInfoLayer* page = MonsterInfoLayer::getInstance();
    if (page->monSetting(0, boss, 1, 0, 1, 1, 1, 1, {})) page->activity(0);
    return;
  }
  switch (box->getState()) {
    case DungeonBox::Entrance_Open:
      SoundManager::getInstance()->playSound(SoundId_MenuSelect);
      enterDungeon(box);
      return;
    case DungeonBox::Entrance_StaminaShort:
      offerStaminaRefill();
      return;
    default:
      return;
  }
}

void DungeonSelectLayer::enterDungeon(const DungeonBox* box) {
  const auto& collabos = m_pGameData->specialDungeonInfo.collabos;
  const auto partner = collabos.find(box->getData().area_no);
  if (partner != collabos.end() &&
      !GameUtil::installPgmCheck(partner->second.pakage_name.c_str())) {
    m_partnerUrl = partner->second.install_url_google;
    PopupManager::sharedDirector()->pushPopup(
        this, PopupType_YesNo28,
        TextManager::sharedDirector()->getText(TextKind_UI, kPartnerAppText));
    return;
  }
  PartyData page;
  if (!m_pGameData->partyInfo.getParty(m_pGameData->userInfo.getSelectParty(), page) ||
      page.monsters[0] <= 0) {
    PopupManager::sharedDirector()->pushPopup(
        this, PopupType_Message,
        TextManager::sharedDirector()->getText(TextKind_UI, kNoLeaderText));
    return;
  }
  setTouchEnabled(false);
  m_pGameData->dungeonNo = box->getID();
  FriendSelectLayer* choice = FriendSelectLayer::create(m_side);
  moveMainFrame(false, 0.0f);
  if (!choice) return;
  engine::RefPtr<FriendSelectLayer> held(choice);
  scheduleOnce([held](float) { held->activity(kZOrder); }, SidePanel::kSeconds, kFriendChoiceKey);
}

void DungeonSelectLayer::callback_PopupButton(int kind, int tag) {
  CommonPopupCallLayer::callback_PopupButton(kind, tag);
  if (kind == PopupType_YesNo28 && tag == kPopupTagYes) GameUtil::openURL(m_partnerUrl.c_str());
}

void DungeonSelectLayer::onEnter() {
  CommonLayer::onEnter();
  m_topBarHold.hold();
}

void DungeonSelectLayer::onExit() {
  unschedule(kRemoveKey);
  unschedule(kFriendChoiceKey);
  m_topBarHold.release();
  CommonLayer::onExit();
}

void DungeonSelectLayer::activity(int zOrder) {
  CommonLayer::activity(zOrder);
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
  } else if (item->getTag() == kTeamTag) {
    if (TeamSettingPopupLayer* popup = TeamSettingPopupLayer::create(0, 0)) {
      popup->setPosition(0.0f, 0.0f);
      popup->activity(kZOrder);
    }
  }
}

void DungeonSelectLayer::close() {
  setTouchEnabled(false);
  if (m_battleType == eBattleType_Dungeon) {
    auto* map = dynamic_cast<Scene_WorldMap*>(getRunningScene());
    if (Layer_Island* view = map ? map->getCurrentIslandLayer() : nullptr) {
      if (view->getDungeonSelectLayer() == this) view->setDungeonSelectLayer(nullptr);
    }
  } else if (m_battleType == eBattleType_SpecialDungeon) {
    if (CommonLayer* areas = getPreviousLayer()) {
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
  if (m_buttonMenu) m_buttonMenu->setTouchEnabled(enabled);
  if (enabled && m_frame) updateSelectParty();
}

void DungeonSelectLayer::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }
