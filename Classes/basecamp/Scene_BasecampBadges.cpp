// What the hub counts and marks: the badges, the quest marks over the buildings, and
// the 0.5 s timer with the reward-video countdown.
#include <cstdio>
#include <set>
#include <utility>

#include "basecamp/BasecampBadge.h"
#include "basecamp/Scene_Basecamp.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/TextManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/LanguageFont.h"

namespace {

using Hub = Scene_Basecamp;

// Looked up among the UI texts; the fallback below is shown when the lookup answers with the word
// "null".
constexpr int kTextReceive = 259;
constexpr const char* kReceiveFallback = "받기";
// These three numbers are the item ids given to getFree_item_remain_sec. The first counts on the
// capsule house, the other two on the shop.
constexpr int kFreeRareCapsule = 0;
constexpr int kFreePartPack = 1;
constexpr int kFreeRunePack = 2;
constexpr float kVideoIconScale = 0.5f;
constexpr float kVideoAmountScale = 0.65f;
constexpr float kVideoRewardY = 30.0f;
// Any other quest type is treated as daily.
constexpr int kNormalQuestType = 1;

enum RewardSequence { Reward_Gem = 0, Reward_Gold = 1, Reward_Stamina = 2 };

// Where the quest places stand on the island, in the order their marks are drawn.
struct QuestPlace {
  // Compared with the start_locate and finish_locate of a quest. It is not a button tag: the
  // monster house is place 2 but tag 0. A place absent from the table gets no mark.
  int place;
  int buildingTag;
  engine::Vec2 position;
};
const QuestPlace kQuestPlaces[] = {
    {2, Hub::Button_MonsterHouse, {343, 256}}, {3, Hub::Button_Laboratory, {218, 280}},
    {9, Hub::Button_Guild, {142, 210}},        {4, Hub::Button_Arena, {248, 139}},
    {5, Hub::Button_CapsuleHouse, {411, 153}}, {8, Hub::Button_RaidPortal, {515, 220}},
    {6, Hub::Button_Tower, {460, 329}},
};

// (place, progress) pairs of the player's quests.
using PlaceProgress = std::set<std::pair<int, int>>;

// Null for an unknown sequence, which makes layoutVideoReward show neither icon nor amount.
const char* rewardIconOf(int sequence) {
  switch (sequence) {
    case Reward_Gem:
      return "icon_jewelry.png";
    case Reward_Gold:
      return "icon_gold.png";
    case Reward_Stamina:
      return "main_icon_stamina.png";
    default:
      return nullptr;
  }
}

int rewardAmountOf(int sequence, const QuellmarkDataInfo& config) {
  switch (sequence) {
    case Reward_Gem:
      return config.unity_ads_reward_gem;
    case Reward_Gold:
      return config.unity_ads_reward_gold;
    case Reward_Stamina:
      return config.unity_ads_reward_stamina;
    default:
      return 0;
  }
}

// The content size ignores the node's scale, so it is multiplied in to get the width as drawn.
float shownWidth(const engine::Node* node) {
  return node ? node->getContentSize().width * node->getScaleX() : 0.0f;
}

}  // namespace

// --- badges

void Scene_Basecamp::updateQuestsRequestCnt() {
  BasecampBadge* badge = getBadge(Button_Quest);
  if (!badge) return;
  int running = 0;
  for (const auto& [id, quest] : m_pGameData->questInfo.questList) {
    // Progress 1 and 2 are counted; quests at 0, which updateQuestProgress marks at their start
    // place, are not.
    if (quest.progress == 1 || quest.progress == 2) ++running;
  }
  badge->setCount(running, true);
}

void Scene_Basecamp::updateFriendsRequestCnt() {
  if (BasecampBadge* badge = getBadge(Button_Friend)) {
    badge->setCount(m_pGameData->newFriendRequestCount, true);
  }
}

void Scene_Basecamp::updateNewMailCnt() {
  if (BasecampBadge* badge = getBadge(Button_Mailbox)) {
    badge->setCount(m_pGameData->newMailCount, true);
  }
}

void Scene_Basecamp::updateFreeShopCnt() {
  BasecampBadge* badge = getBadge(Button_Shop);
  if (!badge) return;
  int free = 0;
  for (int item : {kFreePartPack, kFreeRunePack}) {
    // Zero seconds left means the item is free now, so the shop's badge runs from 0 to 2.
    if (m_pGameData->getFree_item_remain_sec(item) == 0) ++free;
  }
  badge->setCount(free, false);
}

void Scene_Basecamp::updateGochaCnt() {
  if (BasecampBadge* badge = getBadge(Button_CapsuleHouse)) {
    badge->setCount(m_pGameData->getFree_item_remain_sec(kFreeRareCapsule) == 0 ? 1 : 0, false);
  }
}

void Scene_Basecamp::updateMenuCnt() {
  int achievements = 0;
  // Walks the data sheet rather than the player's list, so a saved state without a row is not
  // counted, and a row without a state counts as not reached.
  for (const auto& [id, row] : m_pDataSheet->m_achievementDataMap) {
    const auto state = m_pGameData->achieveInfo.achieveList.find(id);
    if (state != m_pGameData->achieveInfo.achieveList.end() && state->second.progress == 2) {
      ++achievements;
    }
  }
  int collections = 0;
  for (const auto& [id, row] : m_pDataSheet->m_collectionDataMap) {
    if (GameUtil::getCollectState(id) == 1) ++collections;
  }
  if (BasecampBadge* badge = getBadge(Button_Achievement)) badge->setCount(achievements, true);
  if (BasecampBadge* badge = getBadge(Button_Collection)) badge->setCount(collections, true);
  if (BasecampBadge* badge = getBadge(Button_Menu)) {
    // The menu button sums up what the row behind it holds: 2 achievements, 1 collection and a new
    // notice give 4.
    badge->setCount(achievements + collections + (m_pNoticeNewMark ? 1 : 0), true);
  }
}

void Scene_Basecamp::updateArenaCnt() {
  if (BasecampBadge* badge = getBadge(Button_Arena)) {
    badge->setCount(m_pGameData->userInfo.pvp_lose_cnt, true);
  }
}

void Scene_Basecamp::updateRaidCnt() {
  if (BasecampBadge* badge = getBadge(Button_RaidPortal)) {
    badge->setCount(m_pGameData->userInfo.remain_raid_cnt, true);
  }
}

// --- quest marks

void Scene_Basecamp::updateQuestProgress() {
  if (!m_pIsland) return;
  // The marks are rebuilt from scratch at each call. The list holds references, so a mark stays
  // valid until the list is cleared.
  for (const engine::RefPtr<engine::Node>& mark : m_questMarks) mark->removeFromParent();
  m_questMarks.clear();

  // Sets merge duplicates: several quests with the same place and progress lead to one entry.
  PlaceProgress normal;
  PlaceProgress daily;
  for (const auto& [id, quest] : m_pGameData->questInfo.questList) {
    const auto row = m_pDataSheet->m_questDataMap.find(id);
    if (row == m_pDataSheet->m_questDataMap.end()) continue;
    int place = 0;
    // A quest at progress 0 is marked where it starts, at 1 or 2 where it ends; at any other
    // progress it gets no mark.
    if (quest.progress == 0) {
      place = row->second.start_locate;
    } else if (quest.progress == 1 || quest.progress == 2) {
      place = row->second.finish_locate;
    } else {
      continue;
    }
    (row->second.quest_type == kNormalQuestType ? normal : daily).insert({place, quest.progress});
  }

  for (const QuestPlace& at : kQuestPlaces) {
    auto has = [&at](const PlaceProgress& list, int progress) {
      return list.count({at.place, progress}) > 0;
    };
    // One mark per place, the first match winning: progress 2 before 0 before 1, and normal before
    // daily within 2 and 0. A place with a normal quest at 0 and a daily one at 2 therefore shows
    // "qmarkon_day".
    if (has(normal, 2)) {
      addQuestMark(at.place, at.buildingTag, "qmarkon", true);
    } else if (has(daily, 2)) {
      addQuestMark(at.place, at.buildingTag, "qmarkon_day", true);
    } else if (has(normal, 0)) {
      addQuestMark(at.place, at.buildingTag, "exmarkon", true);
    } else if (has(daily, 0)) {
      addQuestMark(at.place, at.buildingTag, "exmarkon_day", true);
    } else if (has(normal, 1) || has(daily, 1)) {
      addQuestMark(at.place, at.buildingTag, "qmarkoff", false);
    }
  }
}

// Adds one animation, or two with the glow, to the island and records each in m_questMarks, so
// that the next updateQuestProgress can remove them.
void Scene_Basecamp::addQuestMark(int place, int buildingTag, const std::string& animation,
                                  bool glow) {
  engine::Vec2 position;
  for (const QuestPlace& at : kQuestPlaces) {
    if (at.place == place) position = at.position;
  }
  auto make = [&](const std::string& name) {
    engine::SkeletonAnimation* mark =
        engine::SkeletonAnimation::createWithFile("qmark.json", "qmark.atlas", 0.5f);
    mark->setPosition(position);
    mark->setTag(buildingTag);
    mark->setAnimation(0, name, true);
    m_pIsland->addChild(mark);
    m_questMarks.emplace_back(mark);
    return mark;
  };
  // The glow is added first so that the mark itself is drawn over it.
  if (glow) make("effect_screen")->setBlendMode(BlendType_Screen);
  make(animation);
}

// --- timer and reward video

void Scene_Basecamp::timer(float /*dt*/) {
  // Free items come due simply because time passes, so their badges are polled at every tick.
  updateGochaCnt();
  updateFreeShopCnt();
  // The icon is rebuilt only when the reward has changed, not twice a second.
  if (m_shownRewardSequence != m_pGameData->userInfo.getUnityAdsRewardSequence()) {
    layoutVideoReward();
  }
  updateVideoCountdown();
  // The counter must exceed 120, so the check falls on the 121st tick, about 60.5 seconds after
  // the last one.
  if (++m_videoCheckCounter > kVideoCheckTicks) {
    m_videoCheckCounter = 0;
    m_pVideoButton->setVisible(GameUtil::canShowUnityAds());
  }
}

int Scene_Basecamp::rewardVideoRemainSeconds() const {
  const UserInfo& user = m_pGameData->userInfo;
  // Subtracts the time since the value was received: 300 seconds reported and 100 elapsed leave
  // 200.
  return user.getUnityAdsRewardRemainSec() - user.getElapsedSinceRecv();
}

void Scene_Basecamp::layoutVideoReward() {
  const int sequence = m_pGameData->userInfo.getUnityAdsRewardSequence();
  // Stored first, even for an unknown sequence; otherwise timer() would lay the button out again
  // at every tick.
  m_shownRewardSequence = sequence;
  if (engine::Node* old = m_pVideoButton->getChildByTag(VideoTag_Icon)) old->removeFromParent();
  auto* amount = static_cast<engine::LabelAtlas*>(m_pVideoButton->getChildByTag(VideoTag_Amount));
  if (!amount) {
    // The digit picture is cut into cells of 9 x 21, the first of which is the '+' sign.
    amount = engine::LabelAtlas::create("", "numberset_a.png", 9, 21, '+');
    amount->setScale(kVideoAmountScale);
    m_pVideoButton->addChild(amount, 1, VideoTag_Amount);
  }
  const float width = m_pVideoButton->getContentSize().width;
  const char* picture = rewardIconOf(sequence);
  const int value = rewardAmountOf(sequence, m_pGameData->quellmarkDataInfo);
  engine::Sprite* icon = nullptr;
  if (picture) {
    icon = engine::Sprite::create(picture);
    icon->setScale(kVideoIconScale);
    m_pVideoButton->addChild(icon, 1, VideoTag_Icon);
  }
  // An amount of 1 or less is not written out, and the icon stands alone in the middle.
  if (!icon || value <= 1) {
    amount->setString("");
    if (icon) icon->setPosition(width / 2, kVideoRewardY);
    return;
  }
  // The text has to be set before its width is measured below.
  amount->setString(std::to_string(value));
  const float iconWidth = shownWidth(icon);
  const float amountWidth = shownWidth(amount);
  icon->setAnchorPoint({0.0f, 0.5f});
  if (width > iconWidth + amountWidth) {
    amount->setAnchorPoint({0.0f, 0.5f});
    // Icon and amount are centred as one block. In a button 80 wide, an icon of 30 and an amount
    // of 20 leave 15 on the left, so the amount starts at 45.
    const float left = (width - iconWidth - amountWidth) / 2;
    icon->setPosition(left, kVideoRewardY);
    amount->setPosition(left + iconWidth, kVideoRewardY);
  } else {
    // Without enough room the two are pinned to opposite edges, so they overlap in the middle
    // instead of sticking out of the button.
    amount->setAnchorPoint({1.0f, 0.5f});
    icon->setPosition(0, kVideoRewardY);
    amount->setPosition(width, kVideoRewardY);
  }
}

void Scene_Basecamp::updateVideoCountdown() {
  auto* label = static_cast<engine::Label*>(m_pVideoButton->getChildByTag(VideoTag_Countdown));
  if (!label) {
    label = engine::Label::createWithTTF("", currentLanguageFont(), 9);
    label->setPosition(m_pVideoButton->getContentSize().width / 2, 7);
    m_pVideoButton->addChild(label, 1, VideoTag_Countdown);
  }
  // The extra second lets the clock end on 00:01 at 0 seconds left; the receive text appears once
  // the remainder is below 0.
  const int shown = rewardVideoRemainSeconds() + 1;
  if (shown < 1) {
    const std::string text = TextManager::sharedDirector()->getText(TextKind_UI, kTextReceive);
    label->setString(text == "null" ? kReceiveFallback : text);
    return;
  }
  char clock[16];
  // 200 seconds left are shown as 201, which gives "03:21". Minutes are not carried into hours, so
  // 3661 reads "61:01".
  std::snprintf(clock, sizeof clock, "%02d:%02d", shown / 60, shown % 60);
  label->setString(clock);
}
