// The dungeon walk's heads-up display: the counters of found items, gems and gold,
// the found-items box, the party box with its HP bars, the buttons, the notice line of
// each find and the treasure-opening overlay.
#include <string>

#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "core/DataSheet.h"
#include "core/MonCreateData.h"
#include "core/MonsterManager.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/LabelTTFScroll.h"
#include "framework/LanguageFont.h"
#include "framework/MultiColorLabel2.h"
#include "world/DungeonFinds.h"
#include "world/DungeonPartyCare.h"
#include "world/PictureButton.h"
#include "world/Scene_Dungeon.h"

namespace {

constexpr float kIconScale = 0.8f;
constexpr float kTopGap = 24.0f;
constexpr float kNumberCellWidth = 13.0f;
constexpr float kNumberCellHeight = 18.0f;
const char* const kNumberFont = "numberset_b.png";
// The reward box hangs by its top edge 54 below the top of the screen, and the notice layer sits
// at 62 below it, so the two cover the same area. That overlap is why the box is slid away before
// a notice and cannot be opened while one is running.
constexpr float kRewardBoxTopGap = 54.0f;
constexpr float kRewardBoxOpenX = 10.0f;
constexpr float kNoticeTopGap = 62.0f;
// Both z orders apply on uiLayer_, where the other HUD pieces use the default 0. The dim layer at
// 1 covers those pieces, and the notice layer at 2 stays readable above the dim.
constexpr int kNoticeZOrder = 2;
constexpr float kPartyBoxClosedY = -220.0f;
constexpr float kRowHeight = 43.0f;
constexpr float kSlideSeconds = 0.3f;
constexpr int kPictureColumns = 7;
constexpr float kPictureStep = 33.0f;
constexpr float kPictureRowStep = 20.0f;
constexpr int kTextRewardTitle = 62;
constexpr int kTextNotice = 140;
constexpr int kTextBag = 144;
constexpr float kNoticeFadeSeconds = 0.5f;
constexpr float kNoticeHoldSeconds = 2.0f;
constexpr int kBoxDimZOrder = 1;
// The overlay runs on fixed times counted from showBox: glow at 1.0 s, reward picture at 1.5 s,
// end at 3.5 s. The "Treasure" notice waits 4.0 s, so it starts fading in half a second after the
// overlay has gone. Changing one of these times means checking the others.
constexpr float kOverlayEndSeconds = 3.5f;
constexpr float kRewardShowSeconds = 1.5f;
constexpr float kGlowShowSeconds = 1.0f;
const engine::Rect kPartyOpenRegion(0, 0, 160, 40);
constexpr float kCardScale = 0.6f;
// An own member's card is tagged with its party index plus this, so index 0 gets tag 3.
// showPartyCardSummary accepts tags from here up to kFriendCardTag, so tags of other cards put
// into the party box must stay outside that range.
constexpr int kFirstCardTag = 3;
constexpr int kFriendCardTag = 7;

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

const char* uiText(int id) { return TextManager::sharedDirector()->getText(TextKind_UI, id); }

engine::LabelAtlas* numberLabel(int value) {
  return engine::LabelAtlas::create(std::to_string(value), kNumberFont, kNumberCellWidth,
                                    kNumberCellHeight, '0');
}

// The notice line of the last find of a treasure or event, and its colour.
std::string findNotice(engine::Color3B& colour) {
  const GameData* data = GameData::sharedDirector();
  if (data->foundList.empty()) return {};
  const auto [kind, key] = data->foundList.back();
  const DungeonEventData* reward = nullptr;
  if (kind == DungeonFinds::Kind_Treasure) {
    const auto found = data->dungeonTreasures.find(key);
    if (found != data->dungeonTreasures.end()) reward = &found->second;
  } else if (kind == DungeonFinds::Kind_Event) {
    const auto found = data->dungeonEvents.find(key);
    if (found != data->dungeonEvents.end()) reward = &found->second;
  }
  if (!reward) return {};
  const DataSheet* sheet = DataSheet::getInstance();
  TextManager* texts = TextManager::sharedDirector();
  std::string name;
  switch (reward->reward_type) {
    case DungeonFinds::Reward_Gold:
      name = uiText(59);
      colour = engine::Color3B(255, 255, 0);
      break;
    case DungeonFinds::Reward_Gem:
      name = uiText(33);
      colour = engine::Color3B(0, 255, 255);
      break;
    case DungeonFinds::Reward_Social:
      name = uiText(141);
      break;
    case DungeonFinds::Reward_Monster:
      // The record is looked up just to confirm that the monster exists; the notice uses a general
      // text rather than the monster's name, unlike parts and runes, which are named.
      if (!sheet->m_monDataMap.count(reward->reward_item)) return {};
      name = uiText(142);
      colour = engine::Color3B(250, 150, 30);
      break;
    case DungeonFinds::Reward_Part: {
      const auto part = sheet->m_partDataMap.find(reward->reward_item);
      if (part == sheet->m_partDataMap.end()) return {};
      name = texts->getText(TextKind_Text, part->second.part_nm);
      colour = part->second.part_type == 6 ? engine::Color3B(192, 192, 192)
                                           : engine::Color3B(0, 128, 230);
      break;
    }
    case DungeonFinds::Reward_Rune: {
      const auto rune = sheet->m_runeDataMap.find(reward->reward_item);
      if (rune == sheet->m_runeDataMap.end()) return {};
      name = texts->getText(TextKind_Text, rune->second.rune_nm);
      colour = engine::Color3B(0, 128, 0);
      break;
    }
    case DungeonFinds::Reward_Stamina:
      name = uiText(143);
      break;
    default:
      return {};
  }
  return texts->getText(TextKind_UI, kTextNotice, name.c_str());
}

}  // namespace

// Leaves both panels closed and the counters at 0. The real figures arrive with drawReward, which
// writes into the labels and the box made by the first call, so it has to run after this.
void Scene_Dungeon::drawUI() {
  initInfoUILayer();
  myTeamInfoUILayer();
  initDirectionSelector();
}

// Whatever goes straight onto uiLayer_ here is also put in hudNodes_, which is how removeHud finds
// it again. A new piece that is left out of that list would stay on screen when the HUD is
// rebuilt. Buttons need no entry, since removeHud empties the whole menu.
void Scene_Dungeon::initInfoUILayer() {
  const engine::Size size = winSize();
  const float top = size.height - kTopGap;
  const struct {
    const char* name;
    float x;
  } icons[] = {{"dungeon_getItemIcon.png", 30},
               {"numberset_b1.png", 65},
               {"icon_jewelry.png", 120},
               {"icon_gold.png", 180}};
  for (const auto& icon : icons) {
    engine::Sprite* picture = engine::Sprite::create(icon.name);
    if (!picture) continue;
    picture->setScale(kIconScale);
    picture->setPosition(icon.x, top);
    uiLayer_->addChild(picture);
    hudNodes_.push_back(picture);
  }
  // The index is the meaning of the counter: 0 is found items, 1 gems, 2 gold. drawReward and the
  // label getters rely on this order. The left-middle anchor lets a number grow to the right
  // without moving off its icon.
  const float labelX[3] = {72, 140, 200};
  for (int n = 0; n < 3; ++n) {
    engine::LabelAtlas* label = numberLabel(0);
    label->setScale(kIconScale);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(labelX[n], top);
    uiLayer_->addChild(label);
    hudNodes_.push_back(label);
    countLabels_[n] = label;
  }

  rewardBox_ = engine::Sprite::create("dungeon_rewardBox.png");
  rewardBox_->setAnchorPoint({0, 1});
  // With the anchor at the top left corner, an x of minus the box's width puts it just beyond the
  // left screen edge. slideRewardBox returns it to the same x when closing.
  rewardBox_->setPosition(-rewardBox_->getContentSize().width, size.height - kRewardBoxTopGap);
  rewardBox_->setTag(kPanelClosed);
  uiLayer_->addChild(rewardBox_.get());
  hudNodes_.push_back(rewardBox_.get());

  noticeLayer_ = engine::Layer::create();
  noticeLayer_->setPosition(10, size.height - kNoticeTopGap);
  uiLayer_->addChild(noticeLayer_.get(), kNoticeZOrder);
  hudNodes_.push_back(noticeLayer_.get());

  const auto clicked = [this](engine::Ref* sender) { menuButtonClicked(sender); };
  engine::MenuItemSprite* go =
      pictureButton(GameUtil::getFileName2MultiLanguage("dungeon_button.png"), false, clicked);
  go->setTag(Button_Go);
  go->setAnchorPoint({1, 0});
  go->setPosition(size.width - 10, 10);
  const float goWidth = go->getContentSize().width;
  const char* autoPictures[2] = {"field_auto_on.png", "field_auto_off.png"};
  // Both looks lie on the same spot and carry the same tag, so a click handler cannot tell them
  // apart by tag. Their right edge is 3 left of the Go button: on a screen 480 wide with a Go
  // button of 100, x is 480 - 10 - 100 - 3 = 367.
  for (int n = 0; n < 2; ++n) {
    engine::MenuItemSprite* toggle = pictureButton(autoPictures[n], false, clicked);
    toggle->setTag(Button_Auto);
    toggle->setAnchorPoint({1, 0});
    toggle->setPosition(size.width - 10 - goWidth - 3, 10);
    autoButtons_[n] = toggle;
  }
  engine::MenuItemSprite* chat = pictureButton("main_icon_chatting.png", false, clicked);
  chat->setTag(Button_Chat);
  chat->setScale(0.7f);
  chat->setPosition(size.width - 64, size.height - 19);
  engine::MenuItemSprite* pause = pictureButton("battle_pause_button.png", false, clicked);
  pause->setTag(Button_Pause);
  pause->setAnchorPoint({1, 1});
  pause->setScale(0.7f);
  pause->setPosition(size.width - 5, size.height - 5);
  for (engine::MenuItemSprite* button :
       {go, autoButtons_[0].get(), autoButtons_[1].get(), chat, pause}) {
    buttonMenu_->addChild(button);
  }
  showAutoToggle(GameData::sharedDirector()->dungeonAutoOn);
}

// Index 0 is the "on" picture and index 1 the "off" one, and showing one hides the other. The null
// checks let this be called while the buttons are not built, as after removeHud.
void Scene_Dungeon::showAutoToggle(bool on) {
  if (autoButtons_[0]) autoButtons_[0]->setVisible(on);
  if (autoButtons_[1]) autoButtons_[1]->setVisible(!on);
}

// Counts the HP bars, because myTeamInfoUILayer makes one for each row it draws and leaves the
// slot of a skipped member null. The panel's open height and its closing touch region both come
// from this count.
int Scene_Dungeon::partyRows() const {
  int rows = 0;
  for (const auto& bar : hpBars_) rows += bar ? 1 : 0;
  return rows;
}

// `member` is the party slot, not the row on screen. The result is null for an index out of range
// and for a slot whose member was not drawn.
engine::ProgressTimer* Scene_Dungeon::getHpBar(int member) const {
  if (member < 0 || member >= static_cast<int>(hpBars_.size())) return nullptr;
  return hpBars_[member].get();
}

void Scene_Dungeon::myTeamInfoUILayer() {
  partyBox_ = engine::Sprite::create("dungeon_monsterInfoBox.png");
  partyBox_->setAnchorPoint({0, 0});
  uiLayer_->addChild(partyBox_.get());
  hudNodes_.push_back(partyBox_.get());
  // Cleared first so that bars of an earlier build do not count as rows in partyRows.
  hpBars_ = {};
  const GameData* data = GameData::sharedDirector();
  const auto& monsters = DataSheet::getInstance()->m_monDataMap;
  int rows = 0;
  for (int member = 0; member < EnterDungeonPartyInfo::kMemberCount; ++member) {
    const EnterDungeonMonInfo& info = data->enterParty.members[member];
    const bool isFriend = member == EnterDungeonPartyInfo::kFriendMember;
    // An own member is drawn when its seq is still found in the MonsterManager. The friend's
    // monster is not looked up there; a positive mon_id is enough.
    if (isFriend ? info.mon_id <= 0 : !MonsterManager::sharedDirector()->getMonster(info.seq)) {
      continue;
    }
    // Rows follow the members drawn, not their slots, so a skipped member leaves no gap. With
    // slots 0 and 2 and the friend present, the cards stand at y 196, 153 and 110.
    const float rowY = kRowHeight * static_cast<float>(rows);
    if (MonsterBox* card = MonsterBox::create()) {
      if (isFriend) {
        card->setMonsterID(info.mon_id, info.mon_lv, info.enhance_lv, 1, 1, 1, 1);
      } else {
        card->setMonster(info.seq);
      }
      card->setScale(kCardScale);
      card->setTag(isFriend ? kFriendCardTag : member + kFirstCardTag);
      card->setPosition(25, 196 - rowY);
      partyBox_->addChild(card);
    }
    engine::ProgressTimer* bar =
        engine::ProgressTimer::create(engine::Sprite::create("dungeon_levelupBar.png"));
    bar->setType(engine::ProgressTimer::Type::BAR);
    // A midpoint at the left and a change rate of 1 in x and 0 in y make the bar grow from left to
    // right at full height.
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPosition(102.5f, 187.5f - rowY);
    partyBox_->addChild(bar);
    hpBars_[member] = bar;
    setMonsterHp(info.hp, member);
    const auto monster = monsters.find(info.mon_id);
    // A monster id without a data record gives an empty name; the row keeps its card and bar.
    const std::string name = monster != monsters.end() ? monster->second.getName() : std::string();
    engine::Node* label = nullptr;
    if (isFriend) {
      label = engine::Label::createWithTTF(name, currentLanguageFont(), 12);
    } else {
      label = LabelTTFScroll::create(name, currentLanguageFont(), 12, 100,
                                     engine::Color3B(255, 255, 255), engine::Color3B(0, 0, 0), 0);
    }
    if (label) {
      label->setAnchorPoint({0.5f, 0.5f});
      label->setPosition(102.5f, 199.0f - rowY);
      partyBox_->addChild(label);
    }
    ++rows;
  }
  partyBox_->setPosition(0, kPartyBoxClosedY);
  partyBox_->setTag(kPanelClosed);
}

// Takes the HUD down so that it can be built anew. Cards, bars and names go with the party box
// that holds them, and the menu itself stays to receive the new buttons. The references to the
// boxes, the notice layer and the counters are not cleared, so these detached nodes live on until
// the next build replaces them.
void Scene_Dungeon::removeHud() {
  for (const auto& node : hudNodes_) node->removeFromParent();
  hudNodes_.clear();
  buttonMenu_->removeAllChildren();
  autoButtons_ = {};
  hpBars_ = {};
  if (boxDim_) boxDim_->removeFromParent();
  boxDim_ = nullptr;
  arrows_ = {};
  arrowsLayer_ = nullptr;
}

// Rebuilds the contents from the whole foundList each time, so repeated calls do not add up.
// Before the HUD exists it does nothing; the box check also covers the counters, which
// initInfoUILayer creates before the box.
void Scene_Dungeon::drawReward() {
  if (!rewardBox_) return;
  rewardBox_->removeAllChildren();
  const engine::Size box = rewardBox_->getContentSize();
  if (engine::Label* title =
          engine::Label::createWithTTF(uiText(kTextRewardTitle), currentLanguageFont(), 10)) {
    title->setPosition(31, box.height - 2 - title->getContentSize().height / 2);
    rewardBox_->addChild(title);
  }
  const DungeonFinds::Tally tally = DungeonFinds::tally(GameData::sharedDirector()->foundList);
  int n = 0;
  for (const DungeonFinds::Picture& shown : tally.pictures) {
    engine::Sprite* picture = engine::Sprite::create(shown.name);
    if (!picture) continue;
    // Seven pictures fill a row, then the next row starts 20 lower. The tenth picture (n = 9) is
    // in column 2 of row 1, so x = 2 * 33 + 20 = 86 and rowDrop is 20.
    const float x = static_cast<float>(n % kPictureColumns) * kPictureStep + 20;
    const float rowDrop = static_cast<float>(n / kPictureColumns) * kPictureRowStep;
    const float y = shown.monsterBall ? box.height / 3 - rowDrop : 20 - rowDrop;
    picture->setScale(shown.scale);
    picture->setPosition(x, y);
    rewardBox_->addChild(picture);
    if (shown.amount) {
      engine::LabelAtlas* amount = numberLabel(*shown.amount);
      amount->setScale(0.5f);
      amount->setAnchorPoint({0.5f, 0.5f});
      amount->setPosition(x, y - 10);
      rewardBox_->addChild(amount);
    }
    // Advances just for pictures that were really created, so a missing image leaves no hole in
    // the grid. The same n becomes the found-items counter, which therefore counts pictures shown,
    // not entries of foundList.
    ++n;
  }
  countLabels_[0]->setString(std::to_string(n));
  countLabels_[1]->setString(std::to_string(tally.gems));
  countLabels_[2]->setString(std::to_string(tally.gold));
}

// The tag changes at once, not when the slide ends, so touches during the slide already see the
// new state. Stopping the running action first keeps two moves from pulling at the box when it is
// reversed halfway; the new move starts from wherever it stands.
void Scene_Dungeon::slideRewardBox(bool open) {
  rewardBox_->stopAllActions();
  rewardBox_->setTag(open ? kPanelOpen : kPanelClosed);
  const engine::Vec2 to(open ? kRewardBoxOpenX : -rewardBox_->getContentSize().width,
                        rewardBox_->getPosition().y);
  engine::MoveTo* move = engine::MoveTo::create(kSlideSeconds, to);
  rewardBox_->runAction(open
                            ? static_cast<engine::Action*>(engine::EaseExponentialOut::create(move))
                            : engine::EaseExponentialIn::create(move));
}

void Scene_Dungeon::slidePartyBox(bool open) {
  partyBox_->stopAllActions();
  partyBox_->setTag(open ? kPanelOpen : kPanelClosed);
  // The box rises just far enough to show its filled rows: three rows give 43 * 3 - 215 = -86,
  // five give 0. The height 215 within the box then lies at 43 * rows on screen, which is where
  // hudTouchEnded places the closing region.
  const engine::Vec2 to(
      0, open ? kRowHeight * static_cast<float>(partyRows()) - 215.0f : kPartyBoxClosedY);
  engine::MoveTo* move = engine::MoveTo::create(kSlideSeconds, to);
  partyBox_->runAction(open ? static_cast<engine::Action*>(engine::EaseExponentialOut::create(move))
                            : engine::EaseExponentialIn::create(move));
}

// The order of the checks matters. The party handle comes first, then the reward corner; after
// these, a touch anywhere closes an open reward box, and the chat ticker is asked last. Opening
// one panel closes the other. A touch on the open party box outside its handle is not taken by the
// party checks and falls through to the later ones.
bool Scene_Dungeon::hudTouchEnded(const engine::Vec2& point) {
  if (!partyBox_ || !rewardBox_) return false;
  SoundManager* sound = SoundManager::getInstance();
  const engine::Size size = winSize();
  const bool partyOpen = partyBox_->getTag() == kPanelOpen;
  const bool rewardOpen = rewardBox_->getTag() == kPanelOpen;
  const engine::Rect partyClose(0, kRowHeight * static_cast<float>(partyRows()), 160, 40);
  const engine::Rect rewardRegion(0, size.height - 55, 105, 55);
  if (!partyOpen && kPartyOpenRegion.containsPoint(point)) {
    sound->playSound(SoundId_MenuSelect);
    slidePartyBox(true);
    if (rewardOpen) slideRewardBox(false);
    return true;
  }
  if (partyOpen && partyClose.containsPoint(point)) {
    sound->playSound(SoundId_MenuSelect);
    slidePartyBox(false);
    return true;
  }
  if (!rewardOpen && rewardRegion.containsPoint(point)) {
    // A running action on the notice layer means a notice is pending or visible. The touch is
    // swallowed without opening the box, which would slide in beneath the text.
    if (noticeLayer_->getNumberOfRunningActions() > 0) return true;
    sound->playSound(SoundId_MenuSelect);
    slideRewardBox(true);
    if (partyOpen) slidePartyBox(false);
    return true;
  }
  if (rewardOpen) {
    sound->playSound(SoundId_MenuSelect);
    slideRewardBox(false);
    return true;
  }
  if (!isChattingTickerTouched(point)) return false;
  // A ticker line about a monster shows its summary.
  const int monsterId = getChattingLabel()->getTag();
  if (monsterId >= 1) {
    MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
    // The summary layer is one shared instance and may still hang under an earlier parent, so it
    // is detached before being filled and shown again. It appears just when its data could be set,
    // but the touch counts as taken either way.
    summary->removeFromParent();
    if (summary->monSettingID(monsterId, 1, 0, 1, 1, 1, 1)) summary->activity(false, true, 0);
  }
  return true;
}

bool Scene_Dungeon::showPartyCardSummary(const engine::Vec2& point) {
  if (!partyBox_) return false;
  for (engine::Node* child : partyBox_->getChildren()) {
    // The party box also holds bars and names; the cast and the tag range pick out the cards.
    auto* card = dynamic_cast<MonsterBox*>(child);
    if (!card || card->getTag() < kFirstCardTag || card->getTag() > kFriendCardTag) continue;
    const engine::Size size = card->getContentSize();
    // The point is converted into the card's own space, which already accounts for its 0.6 scale
    // and the current position of the sliding box. That is why the unscaled content size is the
    // right rectangle.
    if (!engine::Rect(0, 0, size.width, size.height)
             .containsPoint(card->convertToNodeSpace(point))) {
      continue;
    }
    SoundManager::getInstance()->playSound(SoundId_MenuSelect);
    // A card without a seq is the helping friend's.
    const EnterDungeonPartyInfo& party = GameData::sharedDirector()->enterParty;
    // -1 means "still to be found" and keeps the search loop going until the first own member with
    // this seq. For the friend the slot is known, so the loop does not run at all.
    int member = card->getSeq() > 0 ? -1 : EnterDungeonPartyInfo::kFriendMember;
    for (int n = 0; member < 0 && n < EnterDungeonPartyInfo::kFriendMember; ++n) {
      if (party.members[n].seq == card->getSeq()) member = n;
    }
    MonCreateData block;
    // The touch did hit a card, so it is reported as taken even if no member matches or the data
    // cannot be built; there is just no summary.
    if (member < 0 || !block.create(member)) return true;
    MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
    summary->removeFromParent();
    if (summary->monSetting(block)) summary->activity(false, true, 0);
    return true;
  }
  return false;
}

// `name` is either one of the keywords "Treasure", "Event" and "Bag", or the very text to show.
// The first two take their line from the last find, so that find must already be recorded.
void Scene_Dungeon::showCheckObjectRecentEvent(const char* name) {
  if (!noticeLayer_ || !name) return;
  if (rewardBox_ && rewardBox_->getTag() == kPanelOpen) slideRewardBox(false);
  engine::Sprite* background = engine::Sprite::create("dungeon_event_info_Box.png");
  const std::string kind = name;
  engine::Color3B colour(255, 255, 255);
  std::string line;
  float delay = 0.5f;
  if (kind == "Treasure" || kind == "Event") {
    delay = kind == "Treasure" ? 4.0f : 2.0f;
    line = findNotice(colour);
  } else if (kind == "Bag") {
    delay = 2.0f;
    line = TextManager::sharedDirector()->getText(TextKind_UI, kTextNotice, uiText(kTextBag));
  } else {
    line = kind;
  }
  engine::Label* label = engine::Label::createWithTTF(line, currentLanguageFont(), 12);
  label->setColor(colour);
  label->setOpacity(0);
  label->setAnchorPoint({0, 0.5f});
  const engine::Size text = label->getContentSize();
  label->setPosition(2, text.height / 2);
  // Builds a fresh sequence on each call, because one action can drive just one node and the
  // background and the label both need the same timing. Each node removes itself at the end, so
  // finished notices do not pile up in the layer.
  const auto showing = [delay] {
    return engine::Sequence::create(
        engine::DelayTime::create(delay), engine::FadeTo::create(kNoticeFadeSeconds, 255),
        engine::DelayTime::create(kNoticeHoldSeconds),
        engine::FadeTo::create(kNoticeFadeSeconds, 0), engine::RemoveSelf::create());
  };
  if (background) {
    const engine::Size picture = background->getContentSize();
    background->setOpacity(0);
    background->setAnchorPoint({0, 0.5f});
    background->setPosition(0, text.height / 2);
    if (picture.width > 0 && picture.height > 0) {
      // Stretches the picture to the text plus a margin of 2 on each side, matching the label's x
      // of 2. For a text of 96 by 14 and a picture of 200 by 36, both factors are 0.5.
      background->setScale((text.width + 4) / picture.width, (text.height + 4) / picture.height);
    }
    noticeLayer_->addChild(background);
    background->runAction(showing());
  }
  noticeLayer_->addChild(label);
  label->runAction(showing());
  noticeLayer_->stopAllActions();
  // This delay moves nothing; it is the busy mark that hudTouchEnded looks for. It lasts as long
  // as the notice: 4 + 1 + 2 = 7 s for a treasure, 5 s for an event or bag, 3.5 s for plain text.
  // A new notice restarts it.
  noticeLayer_->runAction(
      engine::DelayTime::create(delay + 2 * kNoticeFadeSeconds + kNoticeHoldSeconds));
}

// The node's tag is the key into dungeonTreasures. With a null node or an unknown key the opening
// still plays, with the grey box and no reward picture. The dim layer is made on first use and
// afterwards emptied and shown again.
void Scene_Dungeon::showBox(engine::Node* treasure) {
  const engine::Size size = winSize();
  const engine::Vec2 centre(size.width / 2, size.height / 2);
  if (!boxDim_) {
    boxDim_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 128), size.width, size.height);
    uiLayer_->addChild(boxDim_.get(), kBoxDimZOrder);
  }
  SoundManager::getInstance()->playSound(SoundId_BoxOpen);
  boxDim_->removeAllChildren();
  boxDim_->setVisible(true);
  const GameData* data = GameData::sharedDirector();
  const auto record =
      treasure ? data->dungeonTreasures.find(treasure->getTag()) : data->dungeonTreasures.end();
  const DungeonTreasureData* reward =
      record != data->dungeonTreasures.end() ? &record->second : nullptr;

  if (engine::Sprite* glow = engine::Sprite::create("reward_back_01.png")) {
    glow->setPosition(centre);
    GameUtil::setBlendFunc(BlendType_Screen, glow);
    glow->setVisible(false);
    // The two actions run side by side: the glow already turns while hidden and is revealed after
    // its delay.
    glow->runAction(engine::Sequence::create(engine::DelayTime::create(kGlowShowSeconds),
                                             engine::Show::create()));
    glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, -10.0f)));
    boxDim_->addChild(glow);
  }
  engine::SkeletonAnimation* box =
      engine::SkeletonAnimation::createWithFile("boxopen.json", "boxopen.atlas", 0.5f);
  const int grade = reward ? reward->grade : 0;
  // Grades 2 to 4 have their own skins; every other grade, including the 0 used when there is no
  // record, gets the grey one.
  box->setSkin(grade == 2   ? "bluebox"
               : grade == 3 ? "yellowbox"
               : grade == 4 ? "superbox"
                            : "greybox");
  box->setAnimation(0, "boxani", false);
  box->setPosition(centre);
  boxDim_->addChild(box);
  // The end hangs on a timer, not on the box animation, and is set whether or not there is a
  // reward. The callback is what hides the overlay and sets the walk state again.
  afterDelay(kOverlayEndSeconds, [this] { callback_boxAniEnd(); });

  engine::Node* shown = nullptr;
  if (reward) {
    const int type = reward->reward_type;
    if (type == DungeonFinds::Reward_Gold) {
      engine::SkeletonAnimation* coins =
          engine::SkeletonAnimation::createWithFile("battledrop.json", "battledrop.atlas", 1.0f);
      coins->setAnimation(0, "coinstart", false);
      coins->setPosition(centre.x, centre.y - 20);
      engine::LabelAtlas* amount = numberLabel(reward->reward_value);
      amount->setAnchorPoint({0.5f, 1});
      amount->setPosition(coins->getContentSize().width / 2, -5);
      // As a child of the coins, the amount is hidden and revealed together with them, so one Show
      // action below is enough. The gem's amount works the same way.
      coins->addChild(amount);
      shown = coins;
    } else if (type == DungeonFinds::Reward_Gem) {
      engine::Sprite* gem = engine::Sprite::create("icon_jewelry.png");
      if (gem) {
        gem->setScale(2);
        engine::LabelAtlas* amount = numberLabel(reward->reward_value);
        amount->setAnchorPoint({0.5f, 0.5f});
        amount->setPosition(gem->getContentSize().width / 2, -12);
        gem->addChild(amount);
        gem->setPosition(centre);
      }
      shown = gem;
    } else {
      const DungeonFinds::Picture picture =
          DungeonFinds::rewardPicture(type, reward->reward_item, reward->reward_value);
      // An empty name means this reward has no picture; `shown` then stays null and the box opens
      // without one.
      if (!picture.name.empty()) {
        engine::Sprite* sprite = engine::Sprite::create(picture.name);
        const float scale =
            type == DungeonFinds::Reward_Rune                                             ? 1.3f
            : type == DungeonFinds::Reward_Social || type == DungeonFinds::Reward_Stamina ? 2.0f
                                                                                          : 1.0f;
        if (sprite) {
          sprite->setScale(scale);
          sprite->setPosition(centre);
        }
        shown = sprite;
      }
    }
  }
  if (shown) {
    shown->setVisible(false);
    shown->runAction(engine::Sequence::create(engine::DelayTime::create(kRewardShowSeconds),
                                              engine::Show::create()));
    boxDim_->addChild(shown);
  }
  if (GameData::sharedDirector()->debugLevel > 0 && treasure) {
    engine::logDebug("pNode->getTag():%d", treasure->getTag());
  }
}

// The box and counters are refreshed here rather than in showBox, so the new find does not appear
// in them before the opening has played. The dim layer is hidden, not removed, for the next
// treasure; it can be null if removeHud ran before the timer fired.
void Scene_Dungeon::callback_boxAniEnd() {
  drawReward();
  changeDungeonState(State_Walk);
  if (boxDim_) boxDim_->setVisible(false);
}
