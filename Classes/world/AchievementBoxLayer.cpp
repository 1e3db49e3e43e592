/*
 * Builds one expandable box for a group of achievements and sends the request that claims a tier's
 * reward. create gives up when the group has no current achievement; otherwise build makes the
 * fixed pictures and updateAchievement fills them from the player's records through drawHead and
 * drawCells. Both can run again, since they remove what they drew before. The tag on a cell links
 * drawing to touch: drawCells writes the achievement id there and onTouchEnded reads it back for
 * the request. The box keeps a pointer to the group, not a copy, so the group must outlive it.
 */
#include "world/AchievementBoxLayer.h"

#include <cstdio>
#include <string>

#include "core/AchievementData.h"
#include "core/DataSheet.h"
#include "core/GameConstants.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundManager.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/LanguageFont.h"
#include "framework/RequestChannel.h"
#include "world/RewardIcon.h"

namespace {

constexpr int kOpenSound = 27;
// Values compared with the progress of a player's record. Only kReached makes a tier claimable; a
// value outside these three is drawn like a tier that has not begun.
constexpr int kRunning = 1;
constexpr int kReached = 2;
constexpr int kRewarded = 3;
constexpr int kFirstOneOfOne = 41501;  // these read "0 / 1" or "1 / 1"
constexpr int kLastOneOfOne = 41510;
// One row of kCellsPerRow cells fits the small panel, so this limit and the row length belong
// together.
constexpr size_t kSmallPanelTiers = 5;
constexpr int kCellsPerRow = 5;
const engine::Color3B kAllDoneTitle(130, 148, 172);
const engine::Color3B kGreyText(166, 166, 166);
const engine::Color3B kWhite(255, 255, 255);
const RewardScales kHeadScales{1.0f, 0.6f, 0.6f, 0.44f};
const RewardScales kCellScales{1.0f, 0.5f, 0.6f, 0.44f};

// Reads the palette at each call, so no copy of the colour is taken during static initialisation.
const engine::Color3B& firstSharedColour() { return kPalette[0]; }

bool isOneOfOne(int achieveId) { return achieveId >= kFirstOneOfOne && achieveId <= kLastOneOfOne; }

engine::Label* text(const std::string& words, float size) {
  return engine::Label::createWithTTF(words, currentLanguageFont(), size);
}

}  // namespace

// The group-dependent part follows in build, after the plain init. A null group or one without a
// current achievement yields null, so the result must be checked before use.
AchievementBoxLayer* AchievementBoxLayer::create(const AchievementGroupData* group) {
  AchievementBoxLayer* box = engine::createAndInit<AchievementBoxLayer>();
  if (box && !box->build(group)) return nullptr;
  return box;
}

// Null when the player has no record of the achievement; such a tier is skipped by the drawing and
// by isAllDone.
const AchieveDetailInfo* AchievementBoxLayer::record(int achieveId) const {
  return findTableRow(GameData::sharedDirector()->achieveInfo.achieveList, achieveId);
}

// The first running tier in group order wins, even if an earlier one is reached but still
// unclaimed. Without a running tier the last one with a record stands in, provided it is reached
// or rewarded. Progress values 3, 2, 1 give the third tier, and 3, 3, 2 also give the third; no
// records at all give 0.
int AchievementBoxLayer::currentAchievement(const AchievementGroupData& group) {
  const auto& records = GameData::sharedDirector()->achieveInfo.achieveList;
  const AchieveDetailInfo* last = nullptr;
  for (const AchievementData& achievement : group.achievementList) {
    const AchieveDetailInfo* mine = findTableRow(records, achievement.achieve_id);
    if (!mine) continue;
    if (mine->progress == kRunning) return achievement.achieve_id;
    last = mine;
  }
  if (last && (last->progress == kReached || last->progress == kRewarded)) return last->achieve_id;
  return 0;
}

int AchievementBoxLayer::getGroupId() const { return m_group ? m_group->achieve_group : 0; }

// Tiers without a record do not count against the group, but at least one rewarded record is
// needed, so a group without records is not done.
bool AchievementBoxLayer::isAllDone() const {
  bool any = false;
  for (const AchievementData& achievement : m_group->achievementList) {
    const AchieveDetailInfo* mine = record(achievement.achieve_id);
    if (!mine) continue;
    if (mine->progress != kRewarded) return false;
    any = true;
  }
  return any;
}

// The head with its "more" button, the body and the cell node must all exist before
// updateAchievement, because drawHead and drawCells use them without a null check.
bool AchievementBoxLayer::build(const AchievementGroupData* group) {
  if (!group) return false;
  m_group = group;
  m_currentId = currentAchievement(*group);
  if (m_currentId == 0) return false;
  m_head = engine::Sprite::create("achievement_button.png");
  m_head->setAnchorPoint({0.0f, 0.0f});
  addChild(m_head, 1);
  const engine::Size head = m_head->getContentSize();

  char icon[64];
  // Group 7 gives achievement_icon_007.png.
  std::snprintf(icon, sizeof icon, "achievement_icon_%03d.png", group->achieve_group);
  engine::Sprite* groupIcon = engine::Sprite::create(icon);
  groupIcon->setPosition(36.0f, 31.0f);
  m_head->addChild(groupIcon);

  engine::Sprite* more = engine::Sprite::create(
      GameUtil::getFileName2MultiLanguage("achievement_more_info_button.png"));
  more->setPosition(430.0f, 30.0f);
  // drawCells and getMoreButtonBoundBox find the button by this tag and use it unchecked, so
  // drawHead must leave the tag out of its clean-up.
  more->setTag(Tag_More);
  m_head->addChild(more);

  // Chosen by the size of the whole group, not by the tiers that have a record: five tiers take
  // the small panel, six the large one.
  m_body = engine::Sprite::create(group->achievementList.size() > kSmallPanelTiers
                                      ? "achievement_button_panel.png"
                                      : "achievement_button_panel_2.png");
  m_body->setAnchorPoint({0.5f, 0.0f});
  m_body->setPosition(head.width / 2.0f, 0.0f);
  // Visibility also gates claiming, as onTouchEnded ignores a box whose body is hidden.
  m_body->setVisible(false);
  addChild(m_body);
  m_cells = engine::Node::create();
  m_body->addChild(m_cells);

  updateAchievement();
  setContentSize(head);
  setTouchEnabled(true);
  return true;
}

void AchievementBoxLayer::updateAchievement() {
  const int current = currentAchievement(*m_group);
  // Keeps the former id when the records no longer name a current achievement, so the head still
  // has something to show.
  if (current != 0) m_currentId = current;
  drawHead();
  drawCells();
}

void AchievementBoxLayer::drawHead() {
  const DataSheet& tables = *DataSheet::getInstance();
  const AchievementData* achievement = findTableRow(tables.m_achievementDataMap, m_currentId);
  const AchieveDetailInfo* mine = record(m_currentId);
  // Leaves before anything is removed, so a missing row or record keeps the previous head on
  // screen.
  if (!achievement || !mine) return;
  const engine::Size head = m_head->getContentSize();
  const bool allDone = isAllDone();
  for (int tag :
       {Tag_AllDone, Tag_Title, Tag_Progress, Tag_Bar, Tag_RewardPicture, Tag_RewardValue}) {
    while (engine::Node* old = m_head->getChildByTag(tag)) old->removeFromParent();
  }
  // The description and an all-done group's reward picture carry no tag of their own.
  for (const char* name : {"description", "reward"}) {
    if (engine::Node* old = m_head->getChildByName(name)) old->removeFromParent();
  }

  if (allDone) {
    engine::Sprite* band = engine::Sprite::create("bar_get_achievement.png");
    band->setAnchorPoint({0.5f, 1.0f});
    band->setPosition(head.width / 2.0f, head.height);
    band->setTag(Tag_AllDone);
    m_head->addChild(band);
  }

  TextManager* texts = TextManager::sharedDirector();
  engine::Label* title = text(texts->getText(TextKind_Text, achievement->quest_name), 16.0f);
  title->setAnchorPoint({0.5f, 0.5f});
  title->setPosition(head.width / 2.0f, 73.0f);
  title->setColor(allDone ? kAllDoneTitle : firstSharedColour());
  title->setTag(Tag_Title);
  m_head->addChild(title);

  engine::Label* description =
      text(texts->getText(TextKind_Text, achievement->quest_summary), 13.0f);
  description->setAnchorPoint({0.0f, 0.5f});
  description->setPosition(69.0f, 50.0f);
  GameUtil::setScale2Width(description, 250.0f);
  description->setName("description");
  m_head->addChild(description);

  int count = mine->progress_target_value_count;
  int target = achievement->target_value_count;
  if (isOneOfOne(m_currentId)) {
    // The real count is folded into yes or no. With a target of 30, a count of 29 reads "0 / 1"
    // and 30 reads "1 / 1", and the bar shows 0 or 100 percent to match.
    count = count == target ? 1 : 0;
    target = 1;
  }
  engine::Label* progress = text(std::to_string(count) + " / " + std::to_string(target), 12.0f);
  progress->setAnchorPoint({1.0f, 0.5f});
  progress->setPosition(310.0f, 28.0f);
  progress->setTag(Tag_Progress);
  m_head->addChild(progress);

  engine::ProgressTimer* bar =
      engine::ProgressTimer::create(engine::Sprite::create("achievement_button_bar_level_up.png"));
  bar->setType(engine::ProgressTimer::Type::BAR);
  // A midpoint at the left together with a change rate of 1 across and 0 upwards lets the bar grow
  // to the right at full height.
  bar->setMidpoint({0.0f, 0.0f});
  bar->setBarChangeRate({1.0f, 0.0f});
  bar->setAnchorPoint({0.0f, 0.0f});
  bar->setPosition(69.0f, 8.0f);
  // An achievement without a target reads as not begun.
  bar->setPercentage(target > 0 ? static_cast<float>(count * 100 / target) : 0.0f);
  bar->setTag(Tag_Bar);
  m_head->addChild(bar);

  const int type = achievement->reward_type;
  const bool valued = RewardIcon::showsValue(type);
  if (engine::Node* picture = RewardIcon::create(type, achievement->reward_item, kHeadScales)) {
    // A reward with a value sits higher, because its amount is written below it at 26 under the
    // middle.
    picture->setPosition(352.0f, head.height / 2.0f - (valued ? 2.0f : 10.0f));
    if (allDone) {
      // In a finished group the picture can be found only by name, so the clean-up above has to
      // look for both name and tag.
      picture->setName("reward");
    } else {
      picture->setTag(Tag_RewardPicture);
    }
    m_head->addChild(picture);
  }
  if (allDone) {
    engine::Sprite* got = engine::Sprite::create("get_achievement.png");
    got->setPosition(352.0f, 30.0f);
    // Shares the tag of the reward value, whose place it takes, so one clean-up covers either.
    got->setTag(Tag_RewardValue);
    m_head->addChild(got);
  } else if (valued) {
    engine::Label* value = text(std::to_string(achievement->reward_value), 16.0f);
    value->setAnchorPoint({0.5f, 0.5f});
    value->setColor(firstSharedColour());
    value->setPosition(352.0f, head.height / 2.0f - 26.0f);
    value->setTag(Tag_RewardValue);
    m_head->addChild(value);
  }
}

void AchievementBoxLayer::drawCells() {
  m_cells->removeAllChildren();
  const engine::Size body = m_body->getContentSize();
  int k = 0;
  int claimable = 0;
  bool animated = false;
  for (const AchievementData& achievement : m_group->achievementList) {
    const AchieveDetailInfo* mine = record(achievement.achieve_id);
    if (!mine) continue;
    // The position follows k, which counts only tiers with a record, so skipped tiers leave no
    // gap. For k = 6 the column is 1 and the row 1, giving x = 156 and y = body height - 108.
    const engine::Vec2 at(80.0f + static_cast<float>(k % kCellsPerRow) * 76.0f,
                          body.height - (38.0f + static_cast<float>(k / kCellsPerRow) * 70.0f));
    ++k;
    engine::Node* cell = nullptr;
    engine::Color3B colour = kGreyText;
    float valueY = 11.0f;
    float pictureY = 37.5f;
    bool centred = false;  // a skeleton stands on its origin
    // Only the first running tier is animated, the same one currentAchievement picks; a later
    // running tier falls through to the plain grey cell.
    if (mine->progress == kRunning && !animated) {
      animated = true;
      auto* spinner = engine::SkeletonAnimation::createWithFile("achievement_02.json",
                                                                "achievement_02.atlas", 0.5f);
      spinner->setAnimation(0, "animation", true);
      cell = spinner;
      colour = firstSharedColour();
      valueY = -20.0f;
      pictureY = 8.0f;
      centred = true;
    } else if (mine->progress == kReached || mine->progress == kRewarded) {
      cell = engine::Sprite::create("achievement_03.png");
      colour = kWhite;
    } else {
      cell = engine::Sprite::create("achievement_01.png");
    }
    cell->setPosition(at);
    // Default for every cell; only a reached tier replaces it with its id below, which is what
    // makes the cell respond to a tap.
    cell->setTag(kNotClaimable);
    // Children of a sprite are placed from its lower left corner, so the middle is half its width,
    // while a skeleton's middle is 0. The two sets of heights above differ for the same reason.
    const float middle = centred ? 0.0f : cell->getContentSize().width / 2.0f;
    if (mine->progress == kReached) {
      cell->setTag(achievement.achieve_id);
      ++claimable;
    } else if (mine->progress == kRewarded) {
      engine::Sprite* check = engine::Sprite::create("check.png");
      check->setPosition(middle, 40.0f);
      cell->addChild(check, 1);
    }
    engine::Label* value = text(std::to_string(achievement.reward_value), 10.0f);
    value->setAnchorPoint({0.5f, 0.5f});
    value->setColor(colour);
    value->setPosition(middle, valueY);
    cell->addChild(value);
    if (engine::Node* picture =
            RewardIcon::create(achievement.reward_type, achievement.reward_item, kCellScales)) {
      picture->setPosition(middle, pictureY);
      cell->addChild(picture);
    }
    m_cells->addChild(cell);
  }

  while (engine::Node* old = m_head->getChildByTag(Tag_Badge)) old->removeFromParent();
  // The old badge is already gone here, so none remains once the last reached tier has been
  // claimed.
  if (claimable == 0) return;
  engine::Node* more = m_head->getChildByTag(Tag_More);
  const engine::Size button = more->getContentSize();
  engine::Sprite* badge = engine::Sprite::create("main_icon_number.png");
  // Sits at the button's upper right corner, 11 inwards. A button 40 by 30 at (430, 30) would put
  // it at (439, 45).
  badge->setPosition(more->getPosition() +
                     engine::Vec2(button.width / 2.0f - 11.0f, button.height / 2.0f));
  badge->setTag(Tag_Badge);
  const engine::Size size = badge->getContentSize();
  engine::Node* number = RewardIcon::amount(claimable);
  number->setPosition(size.width / 2.0f, size.height / 2.0f);
  number->setTag(Tag_BadgeNumber);
  badge->addChild(number);
  m_head->addChild(badge);
}

// Opening lifts the head by the body's height, so the body shows beneath it while the box's lower
// edge stays put. The content size changes too, so the owner has to place its boxes again. A call
// that changes nothing returns early and plays no sound.
void AchievementBoxLayer::setOpen(bool open) {
  if (open == m_open) return;
  m_open = open;
  m_body->setVisible(open);
  const engine::Size head = m_head->getContentSize();
  if (open) {
    SoundManager::getInstance()->playSound(kOpenSound);
    const float body = m_body->getContentSize().height;
    m_head->setPosition(0.0f, body);
    setContentSize(engine::Size(head.width, head.height + body));
  } else {
    m_head->setPosition(0.0f, 0.0f);
    setContentSize(head);
  }
}

engine::Rect AchievementBoxLayer::getMoreButtonBoundBox() const {
  engine::Node* more = m_head->getChildByTag(Tag_More);
  engine::Rect box = more->getBoundingBox();
  // The button's own box is in the head's space; adding the head's position accounts for the lift
  // of an open box.
  box.origin = box.origin + m_head->getPosition();
  return box;
}

bool AchievementBoxLayer::onTouchBegan(engine::Touch* /*touch*/) { return false; }

void AchievementBoxLayer::onTouchEnded(engine::Touch* touch) {
  if (!m_body->isVisible() || GameUtil::scrollCheck({touch})) return;
  for (engine::Node* cell : m_cells->getChildren()) {
    if (cell->getTag() == kNotClaimable) continue;
    // Cell boxes are measured in the space of m_cells, so the touch is converted to that space
    // before the test.
    const engine::Vec2 local = m_cells->convertToNodeSpace(touch->getLocation());
    if (!cell->getBoundingBox().containsPoint(local)) continue;
    Json::Value body(Json::objectValue);
    // The cell is left as it is; it changes when the box is updated after the answer.
    body["achieve_id"] = cell->getTag();
    RequestChannel::send(kAchieveRewardRequest, 0, body);
    return;
  }
}
