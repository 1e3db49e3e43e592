/*
 * Shows friends' raids as a scrolling row of boxes and turns taps on them into ranking, reward and
 * battle requests. A tab change goes through setRaidType, which rebuilds the list or the workshop
 * and stores the tab in the game data. The boxes and m_chosen hold plain pointers into m_raids, so
 * drawRaid must replace the boxes whenever it refills that vector. Replies come back through
 * callback_network, which redraws before it starts an effect. Overlays take touches in a fixed
 * order: reward effect, capsule layer, ranking, then the list.
 */
#include "modes/Basecamp_Raid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "basecamp/TeamSettingPopupLayer.h"
#include "core/BattleType.h"
#include "core/CountdownClock.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "core/UserDefaultKey.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/storage/UserDefault.h"
#include "framework/CommonScene.h"
#include "framework/LanguageFont.h"
#include "framework/LayerScroll.h"
#include "framework/LongTouchChecker.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"
#include "framework/ScrollLayer.h"
#include "modes/BoardRowList.h"
#include "modes/Basecamp_RaidOpenPopup.h"
#include "modes/RaidDigits.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "world/EventLayer.h"

namespace {

constexpr int kChildZOrder = 11;
constexpr int kScriptZOrder = 20;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
constexpr float kRankRowHeight = 37.0f;
constexpr float kRankViewHeight = 165.0f;
// Equals the length of the prize's action sequence in startRaidRewardEffect: 1.0 hidden, 2.0 shown
// and 0.5 fading. Change them together, or the layer goes before the fade ends or lingers after
// it.
constexpr float kRewardEffectSeconds = 3.5f;
constexpr float kSkipEndSeconds = 0.5f;
// The two timers have separate keys, so removeBack can stop the countdown on a redraw without
// cancelling the end of a running reward effect.
const char* const kCountdownKey = "raidCountdown";
const char* const kRewardEndKey = "raidRewardEnd";
const engine::Color3B kTabOffColour(211, 252, 255);
const engine::Color3B kTabOnColour(10, 26, 65);
const engine::Color3B kRaidNameColour(255, 232, 35);
const engine::Color3B kCountdownColour(33, 15, 3);
const engine::Color3B kGold(241, 170, 68);
const engine::Color3B kSilver(211, 211, 211);
const engine::Color3B kCyan(49, 219, 230);
const engine::Color3B kDamageTint(23, 163, 229);
const engine::Vec2 kTabAt[Basecamp_Raid::kTabCount] = {{58, 289}, {129, 291}, {200, 291}};
const int kTabCaption[Basecamp_Raid::kTabCount] = {91, 92, 93};
// Indexed by the reward's raid_box_type, 0 to 3. Types 0 and 1 share a skin, and
// startRaidRewardEffect maps a value outside the range to 0.
const char* const kBoxSkins[] = {"superbox", "superbox", "superbox_silver", "superbox_blue"};
// Texts for entry results 1 to 3, indexed by result minus one: result 2 shows text 97.
constexpr int kEntryRefusedTexts[] = {96, 97, 98};

const char* ui(int id) { return TextManager::sharedDirector()->getText(TextKind_UI, id); }
const char* text(int id) { return TextManager::sharedDirector()->getText(TextKind_Text, id); }

engine::Label* label(const std::string& value, float size, const engine::Vec2& at,
                     const engine::Color3B& colour) {
  engine::Label* shown = engine::Label::createWithTTF(value, currentLanguageFont(), size);
  shown->setAnchorPoint({0.5f, 0.5f});
  shown->setPosition(at);
  shown->setColor(colour);
  return shown;
}

engine::Sprite* picture(const std::string& name, const engine::Vec2& at) {
  engine::Sprite* shown = engine::Sprite::create(name);
  shown->setPosition(at);
  return shown;
}

// A tab's face: its picture with the caption scaled to the picture's width.
engine::Sprite* tabFace(const char* name, int caption, const engine::Color3B& colour) {
  engine::Sprite* face = engine::Sprite::create(name);
  const engine::Size size = face->getContentSize();
  // The caption shrinks but is not enlarged: 100 wide on a picture 80 wide gets scale 0.8, while
  // 60 wide keeps its size. The test for a positive width keeps an empty caption away from the
  // division.
  engine::Label* title = label(ui(caption), 10, {size.width / 2, size.height / 2}, colour);
  const float width = title->getContentSize().width;
  if (width > size.width && width > 0) title->setScale(size.width / width);
  face->addChild(title);
  return face;
}

// Builds a new node for the prize, or returns null for an unknown type or a part id with no row.
// The caller then plays the box animation without a prize. A field that is missing or not a whole
// number counts as 0, which falls to the default case.
engine::Node* rewardPicture(const Json::Value& reward) {
  const int type = reward["reward_type"].isIntegral() ? reward["reward_type"].asInt() : 0;
  const int item = reward["reward_item"].isIntegral() ? reward["reward_item"].asInt() : 0;
  switch (type) {
    case 1:
      return engine::Sprite::create("icon_gold.png");
    case 2:
      return engine::Sprite::create("icon_jewelry.png");
    case 3:
      return engine::Sprite::create("icon_social_pt.png");
    case 4: {
      MonsterBox* card = MonsterBox::create();
      card->setMonsterID(item, 1, 0, 1, 1, 1, 1);
      return card;
    }
    case 5: {
      const auto& parts = DataSheet::getInstance()->m_partDataMap;
      const auto part = parts.find(item);
      return part == parts.end() ? nullptr
                                 : engine::Sprite::create(part->second.part_icon + ".png");
    }
    case 6:
      return engine::Sprite::create("rune_img_mini_qustion.png");
    case 7:
      return engine::Sprite::create("main_icon_stamina.png");
    default:
      return nullptr;
  }
}

// The reply's reward box; the server may send it alone or as a one-row list.
Json::Value rewardBox(const Json::Value& stored) {
  // An empty list or a value of another kind becomes an empty object, so the callers' field
  // lookups find nothing and fall back to 0 instead of indexing a missing row.
  if (stored.isArray()) return stored.empty() ? Json::Value(Json::objectValue) : stored[0];
  return stored.isObject() ? stored : Json::Value(Json::objectValue);
}

}  // namespace

Basecamp_Raid* Basecamp_Raid::create() { return engine::createAndInit<Basecamp_Raid>(); }

// With the midpoint at x 0 and a change rate in x alone, the bar grows from its left edge and
// keeps its full height.
engine::ProgressTimer* Basecamp_Raid::gaugeBar(const char* picture, float percent) {
  engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create(picture));
  bar->setType(engine::ProgressTimer::Type::BAR);
  bar->setMidpoint({0.0f, 0.0f});
  bar->setBarChangeRate({1.0f, 0.0f});
  bar->setPercentage(percent);
  return bar;
}

Basecamp_Raid::~Basecamp_Raid() = default;

// --- pure rules ---------------------------------------------------------------------------

std::vector<FriendRaidInfo> Basecamp_Raid::raidsOfTab(const std::vector<FriendRaidInfo>& raids,
                                                      int tab, int account) {
  std::vector<FriendRaidInfo> shown;
  for (const FriendRaidInfo& raid : raids) {
    // A raid belongs to the special tab exactly when its scroll is kSpecialKey; the comparison of
    // the two booleans drops special raids from the normal tab and normal raids from the special
    // one.
    const bool special = raid.raid_scroll == kSpecialKey;
    if (special != (tab == Tab_SpecialRaid)) continue;
    // A raid whose reward_yn is set leaves the list, and so does a finished one with try_yn 0. A
    // finished raid with try_yn set stays, so that its reward button can be reached.
    if (raid.reward_yn != 0) continue;
    if (raid.finish_yn == 1 && raid.try_yn == 0) continue;
    shown.push_back(raid);
  }
  const auto own = std::find_if(shown.begin(), shown.end(), [account](const FriendRaidInfo& raid) {
    return raid.owner == account;
  });
  // The account's own raid trades places with the first one, so [A, B, own] becomes [own, B, A].
  // drawRaid relies on this: it looks at the front element alone to learn whether the account has
  // a raid here.
  if (own != shown.end()) std::iter_swap(shown.begin(), own);
  return shown;
}

// Negative time shows as 00:00:00. Hours are not folded into days: 3725 gives 01:02:05 and 90000
// gives 25:00:00.
std::string Basecamp_Raid::countdownText(int remainSeconds) {
  const int left = std::max(remainSeconds, 0);
  char shown[32];
  std::snprintf(shown, sizeof shown, "%02d:%02d:%02d", left / kSecondsPerHour,
                left % kSecondsPerHour / kSecondsPerMinute, left % kSecondsPerMinute);
  return shown;
}

// The conversion to float comes before the multiplication, so large hit points cannot overflow an
// int. 250 of 1000 gives 25, and a maximum of zero or less gives 0 instead of a division by zero.
// The result is not capped at 100.
float Basecamp_Raid::percentOf(int value, int most) {
  if (most <= 0) return 0.0f;
  return static_cast<float>(value) * 100.0f / static_cast<float>(most);
}

// --- the frame ------------------------------------------------------------------------------

void Basecamp_Raid::drawFrame() {
  const engine::Size board = m_board->getContentSize();
  engine::Node* panel = GameUtil::makeFrame("boss_raid_panel", 500, false);
  panel->setPosition(board.width / 2, board.height / 2 - 18);
  m_board->addChild(panel);

  for (int tab = 0; tab < kTabCount; ++tab) {
    const char* off = tab == 0 ? "boss_raid_tap_01_off.png" : "boss_raid_tap_02_off.png";
    const char* on = tab == 0 ? "boss_raid_tap_01_on.png" : "boss_raid_tap_02_on.png";
    // The "on" face serves as both the pressed and the disabled picture. selectTabButton disables
    // the current tab's button, so being disabled is what makes a tab look selected.
    m_tabs[tab] = engine::MenuItemSprite::create(
        tabFace(off, kTabCaption[tab], kTabOffColour), tabFace(on, kTabCaption[tab], kTabOnColour),
        tabFace(on, kTabCaption[tab], kTabOnColour),
        [this](engine::Ref* sender) { menuButtonClicked(sender); });
    m_tabs[tab]->setTag(tab);
    m_tabs[tab]->setPosition(kTabAt[tab]);
    m_menu->addChild(m_tabs[tab]);
  }
  m_listRoot = engine::Node::create();
  m_board->addChild(m_listRoot, 1);
  buildCapsuleLayer();
  // Comes last because it draws at once: selectTabButton needs the tab buttons and removeBack
  // needs m_listRoot. Starting from the stored raidType brings back the tab that was last set.
  setRaidType(m_pGameData->raidType);
}

void Basecamp_Raid::onEnter() {
  CommonFrame2Layer::onEnter();
  engine::UserDefault* stored = engine::UserDefault::getInstance();
  const std::string key = GameData::getDataKey(UserDefaultKey_TutorialRaidOpen);
  // The flag is written before the script is tried, so the opening script is attempted on the
  // first entry for this key and not again, even when setEventID fails.
  if (stored->getIntegerForKey(key, 0) != 1) {
    stored->setIntegerForKey(key, 1);
    EventLayer* script = EventLayer::sharedDirector();
    if (script->setEventID(kOpenScript)) script->addTo(this, nullptr, kScriptZOrder);
  }
}

// Single way to change tabs. A number outside the known tabs becomes Tab_Raid, and the corrected
// value goes back to the game data, where drawFrame and the reward reply read it. The description
// hangs on m_board, not on m_listRoot, so removeBack would leave it standing over the new tab.
void Basecamp_Raid::setRaidType(int tab) {
  removeDescription();
  m_tab = tab >= Tab_Raid && tab <= Tab_Workshop ? tab : Tab_Raid;
  m_pGameData->raidType = m_tab;
  if (m_tab == Tab_Workshop) {
    drawMonsterPiece();
  } else {
    drawRaid();
  }
}

void Basecamp_Raid::selectTabButton(int tab) {
  for (int other = 0; other < kTabCount; ++other) m_tabs[other]->setEnabled(other != tab);
}

// Sets a flag that menuButtonClicked checks and leaves the buttons' own enabled state alone,
// because that state shows which tab is selected.
void Basecamp_Raid::enableTabs(bool enabled) { m_tabsTouchable = enabled; }

void Basecamp_Raid::menuButtonClicked(engine::Ref* sender) {
  auto* tab = dynamic_cast<engine::MenuItemSprite*>(sender);
  if (!tab || !m_tabsTouchable) return;
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  setRaidType(tab->getTag());
}

// Clears what either kind of tab has drawn. The members are plain pointers to children of
// m_listRoot, so they must be nulled with it; other methods test them for null to learn what is on
// screen. The countdown timer has to stop here too, since its labels are gone.
void Basecamp_Raid::removeBack() {
  m_listRoot->removeAllChildren();
  m_list = nullptr;
  m_rankList = nullptr;
  m_rankLayer = nullptr;
  m_pieceLeft = nullptr;
  m_pieceRight = nullptr;
  m_pieceGlow = nullptr;
  m_pieceMenu = nullptr;
  m_makeButton = nullptr;
  m_boxes.clear();
  m_countdowns.clear();
  m_countdownSeconds.clear();
  m_hasOpenBox = false;
  unschedule(kCountdownKey);
}

// --- the raid list --------------------------------------------------------------------------

void Basecamp_Raid::drawRaid() {
  selectTabButton(m_tab);
  // The old boxes still point into the previous m_raids until removeBack runs a few lines below.
  // Nothing in between may read a box's raid, and m_chosen is dropped for the same reason.
  m_raids = raidsOfTab(m_pGameData->raidList, m_tab, m_pGameData->userInfo.account);
  m_chosen = nullptr;
  removeBack();
  if (!m_raids.empty()) {
    // Must follow removeBack, which cancels this key. An empty list starts no timer.
    schedule([this](float dt) { updateCountdowns(dt); }, kCountdownKey);
  }
  const engine::Size board = m_board->getContentSize();
  m_list = ScrollLayer::scrollViewWithRect(engine::Rect(27, 6, 495, board.height - 40),
                                           ScrollLayer::kHorizontal);
  m_list->setScrollBar("empty.png", "scrollbar_width.png");
  m_listRoot->addChild(m_list);

  // True when the account has no raid in this tab's list. A box for opening one then takes the
  // first place and shifts the raids right by one step.
  m_hasOpenBox = m_raids.empty() || m_raids.front().owner != m_pGameData->userInfo.account;
  int k = 0;
  if (m_hasOpenBox) m_boxes.push_back(drawRaidMenu(80 + kBoxStep * static_cast<float>(k++)));
  for (const FriendRaidInfo& raid : m_raids) {
    m_boxes.push_back(drawRaidDungeon(raid, 80 + kBoxStep * static_cast<float>(k++)));
  }
  // The width follows from the number of boxes, the opening box included: two raids plus that box
  // make three steps.
  m_list->setContentLayerSize(engine::Size(kBoxStep * static_cast<float>(k), board.height - 40));
  m_list->resumeScrollTimer();

  // The ranking's shade is made hidden with each list and filled by drawRankList when a reply
  // arrives. Its z-order 2 puts it above the list.
  m_rankLayer =
      engine::LayerColor::create(engine::Color4B(0, 0, 0, 128), board.width, board.height);
  m_rankLayer->setVisible(false);
  m_listRoot->addChild(m_rankLayer, 2);
}

// Gets no user data, unlike a raid's box. That missing pointer is how tapBox recognises it and how
// the long-press search passes over it.
engine::Node* Basecamp_Raid::drawRaidMenu(float x) {
  engine::Node* box = GameUtil::makeFrameByFourPiece("boss_raid_box", kBoxWidth, kBoxHeight, false);
  box->setPosition(x, 140);
  box->addChild(picture("boss_raid_key_button.png", {0, 0}));
  m_list->getContentLayer()->addChild(box);
  return box;
}

engine::Node* Basecamp_Raid::drawRaidDungeon(const FriendRaidInfo& raid, float x) {
  engine::Node* box = GameUtil::makeFrameByFourPiece("boss_raid_box", kBoxWidth, kBoxHeight, false);
  box->setPosition(x, 140);
  // The box borrows the address of an element of m_raids and does not own it. Adding to or
  // reassigning that vector while boxes exist would leave them pointing at freed memory. The
  // const_cast is there for setUserData's signature; raidOfBox gives the pointer back as const.
  box->setUserData(const_cast<FriendRaidInfo*>(&raid));
  m_list->getContentLayer()->addChild(box);
  engine::Node* content = engine::Node::create();
  // The parts that touches look up by tag hang under this child, so a hit test first fetches
  // Box_Content and then Box_Boss, Box_Info or a button.
  box->addChild(content, 1, Box_Content);

  content->addChild(label(raid.owner_nickname, 12, {0, 110}, engine::Color3B(255, 255, 255)));
  engine::Label* name = label(text(raid.raid_nm), 12, {0, 0}, kRaidNameColour);
  LayerScroll* strip = LayerScroll::create(name, 140);
  strip->setPosition(0, 95);
  content->addChild(strip);

  engine::Node* frame = GameUtil::makeFrame2("boss_raid_in_box", kInnerBoxHeight);
  frame->setPosition(-frame->getContentSize().width / 2, kInnerBoxY - kInnerBoxHeight / 2);
  content->addChild(frame);
  // Cleared or finished both count as over. When both flags are set, clear_yn decides the
  // pictures, so a cleared raid shows success.
  const bool over = raid.clear_yn == 1 || raid.finish_yn == 1;
  if (over) {
    const char* back =
        raid.clear_yn == 1 ? "raidresultt_success_back.png" : "raidresultt_failed_back.png";
    content->addChild(picture(back, {0, 54}));
  }

  engine::Sprite* slot = picture("icon_slot_big.png", {0, 47});
  slot->setScale(0.75f);
  content->addChild(slot);
  MonsterBox* boss = MonsterBox::create();
  boss->setMonsterID(raid.mon_boss, raid.mon_boss_lv, 0, 1, 1, 1, 1);
  boss->setPosition(0, 47);
  boss->setScale(0.75f);
  content->addChild(boss, 1, Box_Boss);
  content->addChild(picture("monsel_question.png", {28, 75}), 2, Box_Info);

  if (over) {
    const char* result =
        raid.clear_yn == 1 ? "raidresultt_success_text.png" : "raidresultt_failed_text.png";
    engine::Sprite* stamp = engine::Sprite::create(GameUtil::getFileName2MultiLanguage(result));
    stamp->setPosition(0, stamp->getContentSize().height / 2 - 20);
    content->addChild(stamp, 2);
  } else {
    content->addChild(picture("boss_raid_time_box.png", {0, -2}));
    engine::Label* countdown =
        label(countdownText(raid.raid_remain_sec), 10, {0, -2}, kCountdownColour);
    content->addChild(countdown, 1);
    // The label and its seconds go into two lists that must stay the same length and order. Raids
    // that are over add to neither, so an index here is not an index into m_boxes.
    m_countdowns.push_back(countdown);
    m_countdownSeconds.push_back(raid.raid_remain_sec);
  }

  content->addChild(picture("boss_raid_bar.png", {0, -35}));
  const float percent = percentOf(raid.mon_boss_hp, raid.mon_boss_hp_max);
  engine::ProgressTimer* bar = gaugeBar("boss_raid_level_up.png", percent);
  bar->setPosition(0, -35);
  content->addChild(bar, 1, Box_HpBar);
  char shown[32];
  // The bar and the digits share one percentage: 333 of 1000 hit points fills a third of the bar
  // and prints 33.3.
  std::snprintf(shown, sizeof shown, "%.1f", static_cast<double>(percent));
  content->addChild(RaidDigits::withPercent(shown, {0, -35}), 2);

  // The state picks the pictures, while the tags stay the same. tapBox therefore tests the flags
  // again to decide what the right button does; the left one asks for the ranking in both states.
  const char* left = over ? "boss_raid_effect_button.png" : "boss_raid_ranking_button_02.png";
  const char* right = over ? "boss_raid_reward_button.png" : "boss_raid_come_in_button.png";
  content->addChild(picture(GameUtil::getFileName2MultiLanguage(left), {-40, -65}), 1,
                    Box_LeftButton);
  content->addChild(picture(GameUtil::getFileName2MultiLanguage(right), {40, -65}), 1,
                    Box_RightButton);

  engine::Label* caption = label(ui(m_tab == Tab_Raid ? 95 : 167), 10, {0, -97}, {255, 255, 255});
  const float width = caption->getContentSize().width;
  // Long translations are squeezed to 120 units: a caption 150 wide gets scale 0.8.
  if (width > 120) caption->setScale(120 / width);
  content->addChild(caption);
  // The normal tab shows members against the limit, such as 3/10; the special tab shows the number
  // of members with a caption and no limit.
  if (m_tab == Tab_Raid) {
    const std::string members =
        std::to_string(raid.ent_member) + "/" + std::to_string(raid.limit_member);
    engine::LabelAtlas* count = RaidDigits::create(members);
    count->setAnchorPoint({0.5f, 0.5f});
    count->setPosition(0, -117);
    content->addChild(count);
  } else {
    content->addChild(
        label(std::to_string(raid.ent_member) + " " + ui(168), 10, {0, -117}, {255, 255, 255}));
  }
  return box;
}

void Basecamp_Raid::updateCountdowns(float /*dt*/) {
  // The remaining time is worked out from the clock and the time the list was received, not by
  // adding up dt, so slow or skipped frames cause no drift. With 600 seconds received and 45
  // passed, the label reads 00:09:15. The stored seconds themselves are not changed.
  const int elapsed = CountdownClock::nowSeconds() - m_pGameData->raidListRecvTime;
  for (size_t i = 0; i < m_countdowns.size(); ++i) {
    m_countdowns[i]->setString(countdownText(m_countdownSeconds[i] - elapsed));
  }
}

// Null for the box that opens a raid, so callers must test the result. The pointer is good until
// m_raids is next refilled.
const FriendRaidInfo* Basecamp_Raid::raidOfBox(const engine::Node* box) const {
  return static_cast<const FriendRaidInfo*>(box->getUserData());
}

// --- touches --------------------------------------------------------------------------------

bool Basecamp_Raid::onTouchBegan(engine::Touch* touch) {
  const engine::Vec2 point = touch->getLocation();
  // A touch during the reward effect cuts it short and does nothing else. onTouchEnded also
  // ignores touches while the effect runs, so the same tap cannot reach a box underneath.
  if (m_rewardEffect) {
    skipRewardEffect();
    return true;
  }
  if (getCapsuleLayer()->isVisible()) {
    m_reveal.touch();
    return true;
  }
  // While the ranking is open it keeps touches from the raid list, even those that land outside
  // its rows.
  if (m_rankLayer && m_rankLayer->isVisible()) {
    if (m_rankList && m_rankList->getIsTouchInContentLayer(point)) m_rankList->touchBegan(point);
    return true;
  }
  if (m_list && m_list->getIsTouchInContentLayer(point)) {
    m_list->touchBegan(point);
    for (const engine::Node* box : m_boxes) {
      const FriendRaidInfo* raid = raidOfBox(box);
      const engine::Node* content = box->getChildByTag(Box_Content);
      // A press on a boss picture starts the long-press check with that boss's id, which
      // touchCheckDetect reads later. A hard press ends the timer at once. The list has already
      // received the touch, so the same finger can still scroll.
      if (raid && content && BoardRowList::hits(content->getChildByTag(Box_Boss), point)) {
        LongTouchChecker::sharedDirector()->touchCheckBegin(this, raid->mon_boss, 0);
        if (touch->getForce() > LongTouchChecker::kForcePressure) {
          LongTouchChecker::sharedDirector()->forceEndTimer();
        }
        break;
      }
    }
  }
  return true;
}

void Basecamp_Raid::onTouchMoved(engine::Touch* touch) {
  if (getCapsuleLayer()->isVisible()) return;
  LongTouchChecker::sharedDirector()->touchCheckMoved({touch});
  if (touch->getForce() > LongTouchChecker::kForcePressure) {
    LongTouchChecker::sharedDirector()->forceEndTimer();
  }
  const engine::Vec2 point = touch->getLocation();
  const engine::Vec2 previous = touch->getPreviousLocation();
  if (m_rankLayer && m_rankLayer->isVisible()) {
    if (m_rankList) m_rankList->touchMoved(point, previous);
  } else if (m_list) {
    m_list->touchMoved(point, previous);
  }
}

void Basecamp_Raid::onTouchEnded(engine::Touch* touch) {
  if (getCapsuleLayer()->isVisible() || m_rewardEffect) return;
  // Ends the long-press check before the tab is looked at, so the workshop's early return cannot
  // leave a check running.
  LongTouchChecker::sharedDirector()->touchCheckEnded();
  const engine::Vec2 point = touch->getLocation();
  if (m_tab == Tab_Workshop) {
    for (int attribute = 0; attribute < kPieceCount; ++attribute) {
      if (BoardRowList::hits(getPieceRow(attribute), point)) {
        drawPieceInfo(attribute);
        break;
      }
    }
    // The workshop has no raid boxes, so the touch stops here whether or not a row was hit.
    return;
  }
  if (m_rankLayer && m_rankLayer->isVisible()) {
    if (m_rankList) m_rankList->touchEnded(point, touch->getPreviousLocation());
    engine::Node* box = m_rankLayer->getChildByTag(kRankBoxTag);
    if (box && BoardRowList::hits(box->getChildByTag(kRankCloseTag), point)) {
      SoundManager::getInstance()->playSound(SoundId_MenuSelect);
      rankLayerClose();
    }
    return;
  }
  // Must come before tapRaidList: a tap on another info picture then replaces the old description.
  // In the reverse order the new one would be removed as soon as it appeared.
  removeDescription();
  // A true result from the list's touchEnded means that the touch is used up, and no box is
  // tapped.
  if (!m_list || m_list->touchEnded(point, touch->getPreviousLocation())) return;
  tapRaidList(point);
}

void Basecamp_Raid::tapRaidList(const engine::Vec2& point) {
  // The boxes' positions are in the scrolled content's space, so the point is converted once to
  // take the scroll offset into account. tapBox still gets the original point, because its hit
  // tests start from that one.
  const engine::Vec2 inList = m_list->getContentLayer()->convertToNodeSpace(point);
  for (engine::Node* box : m_boxes) {
    const engine::Vec2 centre = box->getPosition();
    // Box positions mark the middle horizontally, but the area starts 128 below the position: a
    // box at y 140 is tappable from y 12 upwards.
    const engine::Rect area(centre.x - kBoxWidth / 2, centre.y - 128, kBoxWidth, kBoxHeight);
    if (area.containsPoint(inList)) {
      tapBox(box, point);
      return;
    }
  }
}

void Basecamp_Raid::tapBox(engine::Node* box, const engine::Vec2& point) {
  const FriendRaidInfo* raid = raidOfBox(box);
  if (!raid) {
    if (Basecamp_RaidOpenPopup* popup = Basecamp_RaidOpenPopup::create(m_tab)) {
      popup->activity(kChildZOrder);
    }
    return;
  }
  engine::Node* content = box->getChildByTag(Box_Content);
  SoundManager* sound = SoundManager::getInstance();
  if (BoardRowList::hits(content->getChildByTag(Box_Info), point)) {
    sound->playSound(SoundId_MenuSelect);
    showDescription(*raid);
  } else if (BoardRowList::hits(content->getChildByTag(Box_LeftButton), point)) {
    sound->playSound(SoundId_MenuSelect);
    sendForRaid(Request_RaidRank, *raid);
  } else if (BoardRowList::hits(content->getChildByTag(Box_RightButton), point)) {
    sound->playSound(SoundId_MenuSelect);
    if (raid->finish_yn == 1 || raid->clear_yn == 1) {
      sendForRaid(Request_RaidReward, *raid);
      return;
    }
    // Remembers the raid across the team popup, because startBattle takes no argument. The pointer
    // is cleared when the battle request goes out or the list is redrawn.
    m_chosen = raid;
    if (TeamSettingPopupLayer* team =
            TeamSettingPopupLayer::create(TeamSettingPopupLayer::Mode_Raid, raid->stamina)) {
      team->setPosition(0, 0);
      team->activity(kChildZOrder);
    }
  }
}

// Ranking and reward requests use the same body: owner and seq together name the raid to the
// server.
void Basecamp_Raid::sendForRaid(int requestId, const FriendRaidInfo& raid) {
  Json::Value body(Json::objectValue);
  body["owner"] = raid.owner;
  body["seq"] = raid.seq;
  send_network(requestId, 0, body);
}

void Basecamp_Raid::showDescription(const FriendRaidInfo& raid) {
  const engine::Size board = m_board->getContentSize();
  engine::Sprite* popup = picture("quest_pop_up_2.png", {board.width / 2, board.height / 2});
  const engine::Size size = popup->getContentSize();
  engine::Label* description =
      label(text(raid.raid_desc), 12, {size.width / 2, size.height / 2}, {255, 255, 255});
  // The text wraps inside a margin of 5 on each side. The lower limit of 0 keeps a very small
  // picture from giving a negative size.
  description->setDimensions(std::max(size.width - 10, 0.0f), std::max(size.height - 10, 0.0f));
  popup->addChild(description);
  // The tag lets removeDescription find the popup, so no member has to be kept in step with it.
  m_board->addChild(popup, 10, kDescriptionTag);
}

void Basecamp_Raid::removeDescription() {
  if (engine::Node* popup = m_board->getChildByTag(kDescriptionTag)) popup->removeFromParent();
}

void Basecamp_Raid::touchCheckDetect() {
  const int monId = LongTouchChecker::sharedDirector()->getCheckValue();
  MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
  // The summary is one shared instance that may still be attached from an earlier press, so it is
  // detached before it is filled and shown again. When monSettingID fails, nothing is shown.
  summary->removeFromParent();
  if (summary->monSettingID(monId, 1, 0, 1, 1, 1, 1)) {
    summary->activity(false, true, getLocalZOrder() + 1);
  }
}

// --- battle ---------------------------------------------------------------------------------

void Basecamp_Raid::startBattle() {
  // Without a chosen raid there is nothing to enter. Clearing m_chosen further down also means
  // that a second call sends no second request until a raid is picked again.
  if (!m_chosen) return;
  Json::Value body(Json::objectValue);
  body["owner"] = m_chosen->owner;
  body["seq"] = m_chosen->seq;
  body["select_party"] = m_pGameData->userInfo.getSelectParty();
  // What the battle needs is put in the game data before the request goes out, because a
  // successful reply changes the scene straight away and this screen's raids go with it.
  m_pGameData->raidBossMaxHp = m_chosen->mon_boss_hp_max;
  m_pGameData->raidBackgroundName = m_chosen->battle_map;
  m_pGameData->setBattleType(eBattleType_Raid);
  m_chosen = nullptr;
  send_network(Request_RaidEnt, 0, body);
}

// --- replies --------------------------------------------------------------------------------

bool Basecamp_Raid::refusedWithMessage() {
  NetworkManager* network = NetworkManager::sharedDirector();
  if (network->lastNetworkResult == 0) return false;
  PopupManager::sharedDirector()->pushPopup(this, PopupType_Message,
                                            network->lastNetworkErrMsg.c_str());
  return true;
}

void Basecamp_Raid::callback_network(int requestId, int subId) {
  CommonFrame2Layer::callback_network(requestId, subId);
  const int state = NetworkManager::sharedDirector()->lastNetworkResult;
  switch (requestId) {
    case Request_RaidEnt:
      if (state == 0) {
        // Result 0 enters the battle, 1 to 3 have texts of their own, and other values show the
        // message that came with the reply.
        if (CommonScene* scene = getRunningScene()) scene->replaceScene(SceneId_Battle);
      } else if (state >= 1 && state <= 3) {
        PopupManager::sharedDirector()->pushPopup(this, PopupType_Message,
                                                  ui(kEntryRefusedTexts[state - 1]));
      } else {
        refusedWithMessage();
      }
      break;
    case Request_RaidRank:
      if (!refusedWithMessage()) drawRankList();
      break;
    case Request_RaidReward:
      // Redraws even when the request was refused. The effect starts afterwards and hangs on this
      // layer instead of m_listRoot, so the redraw does not touch it.
      setRaidType(m_pGameData->raidType);
      if (!refusedWithMessage()) startRaidRewardEffect();
      break;
    case Request_RaidCreate:
      // The list is drawn before the key effect because the key is a child of the list and a later
      // redraw would delete it. In the workshop drawRaid is skipped, as it would cover the
      // workshop with a raid list.
      if (m_tab != Tab_Workshop) drawRaid();
      if (!refusedWithMessage()) playKeyEffect();
      break;
    case Request_CapsuleAttr:
      if (!refusedWithMessage()) startReveal();
      break;
    case Request_MonsterPiece:
      setRaidType(Tab_Workshop);
      PopupManager::sharedDirector()->pushPopup(this, PopupType_Message, ui(212));
      break;
    default:
      break;
  }
}

void Basecamp_Raid::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

void Basecamp_Raid::setTouchEnabled(bool enabled) {
  CommonFrame2Layer::setTouchEnabled(enabled);
  // These menus are switched separately from the base class. Both can be null: removeBack clears
  // the piece menu, for instance.
  if (m_pieceMenu) m_pieceMenu->setEnabled(enabled);
  if (m_reveal.checkMenu()) m_reveal.checkMenu()->setEnabled(enabled);
}

// --- ranking --------------------------------------------------------------------------------

void Basecamp_Raid::drawRankList() {
  // The layer is null once removeBack has run without a new raid list, so a ranking reply that
  // arrives in the workshop is dropped.
  if (!m_rankLayer) return;
  // The window's close button stays off while the ranking is open; rankLayerClose turns it on
  // again, so the ranking must be closed through that method.
  m_closeItem->setEnabled(false);
  m_rankLayer->removeAllChildren();
  m_rankLayer->setVisible(true);
  const engine::Size board = m_board->getContentSize();
  engine::Node* box = GameUtil::makeFrameByFourPiece("boss_raid_box", kBoxWidth, kBoxHeight, false);
  box->setPosition(board.width / 2, board.height / 2);
  m_rankLayer->addChild(box, 0, kRankBoxTag);
  box->addChild(label(ui(94), 16, {0, 110}, {255, 255, 255}));
  box->addChild(picture("icon_close.png", {kBoxWidth / 2 + 58, 111}), 1, kRankCloseTag);

  m_rankList = ScrollLayer::scrollViewWithRect(engine::Rect(-73, -71, 148, kRankViewHeight));
  m_rankList->setScrollBar("scrollbar_height_bg.png", "scrollbar_height.png");
  box->addChild(m_rankList, 1, kRankListTag);
  const auto& rows = m_pGameData->raidRank;
  // The content is at least as tall as the view, which keeps a short list at the top: 3 rows need
  // 111 but get 165, while 10 rows get 370. Rows are placed downwards from this height.
  const float height = std::max(static_cast<float>(rows.size()) * kRankRowHeight, kRankViewHeight);
  m_rankList->setContentLayerSize(engine::Size(148, height));
  int ownIndex = -1;
  for (size_t i = 0; i < rows.size(); ++i) {
    engine::Sprite* row = engine::Sprite::create("boss_raid_ranking_your_box.png");
    const float half = row->getContentSize().height / 2;
    row->setPosition(70, height - half - kRankRowHeight * static_cast<float>(i));
    m_rankList->getContentLayer()->addChild(row);
    drawRankSlot(row, static_cast<int>(i), false);
    // The own row is found by account, but its index comes from the rank, which starts at 1.
    // drawRankSlot refuses an index outside the list, so an unexpected rank leaves the lower box
    // empty.
    if (rows[i].account == m_pGameData->userInfo.account) ownIndex = rows[i].rank - 1;
  }
  m_rankList->resumeScrollTimer();
  engine::Sprite* mine = picture("boss_raid_ranking_my_box.png", {kBoxWidth / 2, -103});
  box->addChild(mine);
  if (ownIndex >= 0) drawRankSlot(mine, ownIndex, true);
}

// The normal tab colours by place: first gold, the next three silver, the rest cyan. Other tabs
// use the share of the list, rounded up. With 40 rows, index 3 is at 10 and gold, index 11 at 30
// and silver, index 12 at 33 and cyan. With fewer than ten rows even the first is above 10, so
// there is no gold.
engine::Color3B Basecamp_Raid::rankNameColour(int tab, int index, int rowCount) {
  if (tab == Tab_Raid) return index == 0 ? kGold : index <= 3 ? kSilver : kCyan;
  const int count = std::max(rowCount, 1);
  const int percentile = static_cast<int>(std::ceil((index + 1) * 100.0 / count));
  return percentile <= 10 ? kGold : percentile <= 30 ? kSilver : kCyan;
}

void Basecamp_Raid::drawRankSlot(engine::Node* row, int index, bool own) {
  const auto& rows = m_pGameData->raidRank;
  if (index < 0 || static_cast<size_t>(index) >= rows.size()) return;
  const FriendRaidRankInfo& rank = rows[static_cast<size_t>(index)];
  const engine::Size size = row->getContentSize();
  const float middle = size.height / 2;
  const engine::Color3B colour =
      own ? kCountdownColour : rankNameColour(m_tab, index, static_cast<int>(rows.size()));
  engine::Label* name = label(rank.nickname, 12, {size.width / 2, middle + 9}, colour);
  name->setTag(0);
  row->addChild(name);
  engine::Label* tries = label(ui(182), 10, {8, middle - 9}, kCyan);
  tries->setAnchorPoint({0.0f, 0.5f});
  row->addChild(tries);
  engine::LabelAtlas* tryCount = RaidDigits::create(std::to_string(rank.tryCount));
  tryCount->setAnchorPoint({0.0f, 0.5f});
  tryCount->setColor(kCyan);
  tryCount->setScale(0.8f);
  // The number starts 4 units after the caption's measured width, so it follows the caption's
  // length in any language.
  tryCount->setPosition(8 + tries->getContentSize().width + 4, middle - 9);
  row->addChild(tryCount);
  char damage[32];
  std::snprintf(damage, sizeof damage, "%.1f", static_cast<double>(rank.damage_per));
  engine::Node* share = RaidDigits::withPercent(damage, {0, 0});
  share->setAnchorPoint({1.0f, 0.5f});
  share->setPosition(size.width - 8, middle - 9);
  share->setScale(0.8f);
  RaidDigits::tint(share, kDamageTint);
  row->addChild(share);
}

void Basecamp_Raid::rankLayerClose() {
  if (m_rankLayer) m_rankLayer->setVisible(false);
  m_closeItem->setEnabled(true);
}

// --- effects --------------------------------------------------------------------------------

void Basecamp_Raid::startRaidRewardEffect() {
  // While this flag is set, touches skip the effect and the close button is refused. The tabs need
  // their own switch, because menuButtonClicked does not look at the flag.
  m_rewardEffect = true;
  enableTabs(false);
  if (engine::Node* old = getChildByTag(kEffectLayerTag)) old->removeFromParent();
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 128));
  // The scale follows the window's width: 1280 gives 2, 640 gives 1.
  layer->setScale(win.width / 640.0f);
  addChild(layer, 20, kEffectLayerTag);
  const engine::Vec2 centre(win.width / 2, win.height / 2);

  const Json::Value reward = rewardBox(m_pGameData->raidBoxReward);
  const int boxType = reward["raid_box_type"].isIntegral() ? reward["raid_box_type"].asInt() : 0;
  engine::SkeletonAnimation* box =
      engine::SkeletonAnimation::createWithFile("boxopen.json", "boxopen.atlas", 0.5f);
  box->setPosition(centre);
  box->setSkin(kBoxSkins[boxType >= 0 && boxType <= 3 ? boxType : 0]);
  box->setAnimation(0, "boxani", false);
  layer->addChild(box);
  // A timer, not an action: the effect layer's own actions may still be stepping.
  scheduleOnce([this](float) { endRaidRewardEffect(); }, kRewardEffectSeconds, kRewardEndKey);

  engine::Node* prize = rewardPicture(reward);
  // Returning here is harmless to the flow because the end timer has already been set. Without it,
  // m_rewardEffect would stay true and the tabs would stay locked.
  if (!prize) return;
  const int value = reward["reward_value"].isIntegral() ? reward["reward_value"].asInt() : 0;
  engine::LabelAtlas* amount = RaidDigits::create(std::to_string(value));
  amount->setAnchorPoint({0.5f, 1.0f});
  amount->setPosition(centre.x, centre.y - prize->getContentSize().height / 2 - 4);
  prize->setPosition(centre);
  // The picture and its amount run identical sequences, so they appear together once the box has
  // had a second to open.
  for (engine::Node* shown : {prize, static_cast<engine::Node*>(amount)}) {
    shown->setVisible(false);
    shown->runAction(
        engine::Sequence::create(engine::DelayTime::create(1.0f), engine::Show::create(),
                                 engine::DelayTime::create(2.0f), engine::FadeOut::create(0.5f)));
    layer->addChild(shown, 1);
  }
}

void Basecamp_Raid::skipRewardEffect() {
  stopAllActions();
  engine::Node* layer = getChildByTag(kEffectLayerTag);
  if (layer) {
    // Jumps to the final picture: the box animation disappears, and the prize and amount are shown
    // at full opacity, since their actions may have been stopped while they were hidden or half
    // faded.
    for (engine::Node* child : layer->getChildren()) {
      if (auto* skeleton = dynamic_cast<engine::SkeletonAnimation*>(child)) {
        skeleton->clearTracks();
        skeleton->setVisible(false);
      } else {
        child->stopAllActions();
        child->setOpacity(255);
        child->setVisible(true);
      }
    }
  }
  // stopAllActions does not reach timers, so the original end is cancelled by its key and a
  // shorter one takes its place. Another touch during that half second starts the wait again.
  unschedule(kRewardEndKey);
  scheduleOnce([this](float) { endRaidRewardEffect(); }, kSkipEndSeconds, kRewardEndKey);
}

// Undoes the locks set by startRaidRewardEffect. Both the full run and the skipped one end here.
void Basecamp_Raid::endRaidRewardEffect() {
  if (engine::Node* layer = getChildByTag(kEffectLayerTag)) layer->removeFromParent();
  m_rewardEffect = false;
  enableTabs(true);
}

void Basecamp_Raid::playKeyEffect() {
  if (!m_list) return;
  // Sits at the first box's position, x 80 and y 140, over the place where the opening box had its
  // key.
  engine::Sprite* key = picture("boss_raid_key_button.png", {80, 140});
  m_list->getContentLayer()->addChild(key, 5);
  engine::SkeletonAnimation* open =
      engine::SkeletonAnimation::createWithFile("raidopen.json", "raidopen.atlas", 0.56f);
  open->setPosition(key->getContentSize().width / 2, key->getContentSize().height / 2);
  open->setAnimation(0, "keycenter", false);
  key->addChild(open);
  const float length = open->getAnimationDuration("keycenter");
  // The key goes with the list when the list is drawn again.
  key->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::Hide::create(),
                                          engine::DelayTime::create(std::max(length - 1.0f, 0.0f)),
                                          engine::RemoveSelf::create()));
  // Runs on this layer and not on the key, so the second effect still follows if a redraw removes
  // the key first. The action belongs to this object and ends with it, which keeps the captured
  // pointer valid.
  runAction(engine::Sequence::create(engine::DelayTime::create(length),
                                     engine::CallFunc::create([this] { startRaidOpenEffect(); })));
}

void Basecamp_Raid::startRaidOpenEffect() {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  engine::SkeletonAnimation* open =
      engine::SkeletonAnimation::createWithFile("raidopen.json", "raidopen.atlas", 0.56f);
  open->setPosition(win.width / 2, win.height / 2);
  open->setAnimation(0, "allcenter", false);
  addChild(open, 10);
  // Removes itself when its animation has run its length; no flag is set, so input is not held
  // back meanwhile.
  open->runAction(
      engine::Sequence::create(engine::DelayTime::create(open->getAnimationDuration("allcenter")),
                               engine::RemoveSelf::create()));
  SoundManager::getInstance()->playSound(SoundId_BattleWarning);
}

// --- closing --------------------------------------------------------------------------------

void Basecamp_Raid::closeButtonClicked(engine::Ref* sender) {
  // Closing waits for the reward effect and the capsule reveal to finish.
  if (m_rewardEffect || m_reveal.isRunning()) return;
  CommonFrame2Layer::closeButtonClicked(sender);
}

void Basecamp_Raid::close() {
  // Resets the stored tab, so the next window starts on the first one; drawFrame would otherwise
  // reopen the tab that was left.
  m_pGameData->raidType = Tab_Raid;
  unschedule(kCountdownKey);
  CommonFrame2Layer::close();
}

bool Basecamp_Raid::keyBackClicked() {
  if (!GameUtil::keyBackClickedEnable(this)) return false;
  // The back key closes the topmost thing first: an open ranking, then the window. During an
  // effect or with the capsule layer up the key is swallowed, because returning true reports it as
  // handled. This check is needed here since close() is called directly and passes by the test in
  // closeButtonClicked.
  if (m_rankLayer && m_rankLayer->isVisible()) {
    rankLayerClose();
    return true;
  }
  if (getChildByTag(kEffectLayerTag) || getCapsuleLayer()->isVisible()) return true;
  close();
  return true;
}
