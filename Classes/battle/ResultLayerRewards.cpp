// The result window's reward list: what the dungeon walk found, in order, at most
// 15 entries, and how each is drawn in its frame and laid out in rows of five.
#include "engine/scene/LabelAtlas.h"
#include "battle/ResultLayer.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/TableLookup.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace {

constexpr float kIconGap = 22.0f;
constexpr float kRowGap = 12.0f;
constexpr int kPerRow = 5;

// The values that the first part of a foundList entry can take. They decide in which table the
// second part, the index, is looked up.
enum Found { kFoundMonster = 0, kFoundTreasure = 1, kFoundEvent = 2 };

engine::Size window() { return engine::Director::getInstance()->getWinSize(); }

bool isMonster(int monId) { return findMonsterRow(monId) != nullptr; }

// A picture centred in the frame at height 22.
void addPicture(engine::Sprite* frame, const std::string& picture, float scale) {
  engine::Sprite* icon = engine::Sprite::create(picture);
  icon->setScale(scale);
  icon->setPosition(frame->getContentSize().width * 0.5f, 22.0f);
  frame->addChild(icon);
}

}  // namespace

// An unfilled frame. setClearFrame must have set the picture's name first, which is why it does so
// before it calls rewardOrganize.
engine::Sprite* ResultLayer::rewardFrame() const {
  return engine::Sprite::create(rewardFramePicture_);
}

// Turns each find into a kind, an item and a value, drops what can't be shown, and draws the rest
// into frames. The frames have no parent or position yet; rewardDraw gives them both.
void ResultLayer::rewardOrganize() {
  GameData* data = GameData::sharedDirector();
  for (const auto& [where, index] : data->foundList) {
    // Tested before each find against the rewards already kept, so finds that are skipped don't
    // use up a place.
    if (rewards_.size() >= kMaxRewards) break;
    int kind = 0;
    int itemId = 0;
    int value = 0;
    if (where == kFoundMonster) {
      const DungeonMonsterData* group = data->getDungeonMonsterWithIndex(index);
      if (!group) continue;
      // Gold goes before a monster: a group with both yields only the gold.
      if (group->drop_gold >= 1) {
        kind = RewardInfo::Gold;
        value = group->drop_gold;
      } else if (group->drop_mon >= 1 && isMonster(group->drop_mon)) {
        kind = RewardInfo::Monster;
        itemId = group->drop_mon;
        value = group->drop_lv;
      }
    } else if (where == kFoundTreasure || where == kFoundEvent) {
      // Treasures and events live in separate tables with the same kind of row, so after the
      // lookup they are treated alike.
      const DungeonEventData* row = nullptr;
      if (where == kFoundTreasure) {
        auto found = data->dungeonTreasures.find(index);
        if (found != data->dungeonTreasures.end()) row = &found->second;
      } else {
        auto found = data->dungeonEvents.find(index);
        if (found != data->dungeonEvents.end()) row = &found->second;
      }
      // The enum's order carries this check: every kind between Gold and Stamina is accepted, and
      // the switch below relies on it.
      if (!row || row->reward_type < RewardInfo::Gold || row->reward_type > RewardInfo::Stamina)
        continue;
      if (row->reward_type == RewardInfo::Monster && !isMonster(row->reward_item)) continue;
      // An item needs a row, as its picture comes from there, and a count of at least 1.
      if (row->reward_type == RewardInfo::Item &&
          (!findTableRow(DataSheet::getInstance()->m_partDataMap, row->reward_item) ||
           row->reward_value < 1)) {
        continue;
      }
      kind = row->reward_type;
      itemId = row->reward_item;
      value = row->reward_value;
    }
    // Still 0 when a group dropped nothing usable or the find is of another sort.
    if (kind == 0) continue;
    RewardInfo* reward = RewardInfo::create();
    reward->kind = kind;
    reward->itemId = itemId;
    reward->value = value;
    reward->icon = rewardFrame();
    switch (kind) {
      case RewardInfo::Gold:
        drawRewardGoldGem(reward->icon.get(), value, 0);
        break;
      case RewardInfo::Gem:
        drawRewardGoldGem(reward->icon.get(), 0, value);
        break;
      case RewardInfo::Honour:
        drawRewardHoner(reward->icon.get(), value);
        break;
      case RewardInfo::Monster:
        drawRewardMon(reward->icon.get(), itemId, value);
        break;
      case RewardInfo::Item:
        drawRewardPart(reward->icon.get(), itemId, value);
        break;
      case RewardInfo::Rune:
        drawRewardRune(reward->icon.get(), itemId, value);
        break;
      // Only Stamina is left here, because the range check has kept other values out.
      default:
        drawRewardStamina(reward->icon.get(), value);
        break;
    }
    rewards_.push_back(reward);
  }
  engine::logDebug("ResultLayer rewards %d", static_cast<int>(rewards_.size()));
}

void ResultLayer::addRewardNumber(engine::Sprite* frame, int amount) {
  engine::LabelAtlas* number =
      engine::LabelAtlas::create(std::to_string(amount), "numberset_a.png", 9.0f, 21.0f, '+');
  number->setScale(0.65f);
  number->setPosition(frame->getContentSize().width * 0.5f, 6.0f);
  frame->addChild(number);
}

void ResultLayer::drawRewardGoldGem(engine::Sprite* frame, int gold, int gems) {
  // One of the two amounts is passed as 0, and a gold amount above 0 decides for the gold picture.
  addPicture(frame, gold > 0 ? "icon_gold.png" : "icon_jewelry.png", 0.9f);
  addRewardNumber(frame, gold > 0 ? gold : gems);
}

void ResultLayer::drawRewardHoner(engine::Sprite* frame, int amount) {
  addPicture(frame, "honor_badge.png", 0.3f);
  addRewardNumber(frame, amount);
}

// Shows only the rarity, for example s03_icon.png for rarity 3. Which monster it is, and its
// level, appear when showMonsterCard replaces the frame.
void ResultLayer::drawRewardMon(engine::Sprite* frame, int monId, int) {
  const monData* monster = findMonsterRow(monId);
  if (!monster) return;
  engine::Sprite* icon =
      engine::Sprite::create("s0" + std::to_string(monster->getRare()) + "_icon.png");
  icon->setPosition(frame->getContentSize().width * 0.5f, frame->getContentSize().height * 0.5f);
  frame->addChild(icon);
}

void ResultLayer::drawRewardPart(engine::Sprite* frame, int itemId, int count) {
  const auto* item = findTableRow(DataSheet::getInstance()->m_partDataMap, itemId);
  if (!item) return;
  addPicture(frame, item->part_icon + ".png", 0.5f);
  addRewardNumber(frame, count);
}

// The item id is not used, so all runes look alike and only the count differs.
void ResultLayer::drawRewardRune(engine::Sprite* frame, int, int count) {
  addPicture(frame, "rune_img_mini_qustion.png", 0.25f);
  addRewardNumber(frame, count);
}

void ResultLayer::drawRewardStamina(engine::Sprite* frame, int amount) {
  addPicture(frame, "main_icon_stamina.png", 1.0f);
  addRewardNumber(frame, amount);
}

// Lays the frames out on a layer of their own, so that all rows unfold as one. showMonsterCard
// later adds its cards to this layer.
void ResultLayer::rewardDraw() {
  resultBox_->setAnimation(0, "animation1", false);
  engine::Layer* icons = engine::Layer::create();
  icons->setPosition(0.0f, 0.0f);
  addChild(icons);
  const engine::Size size = window();
  const int count = static_cast<int>(rewards_.size());
  if (count > 0) {
    const engine::Size icon = rewards_.front()->icon->getContentSize();
    const float step = icon.width + kIconGap;
    // The index of the last row, not the number of rows: 5 rewards give 0, 6 give 1 and 11 give 2.
    const int rows = (count - 1) / kPerRow;
    // With more than one row the width of a full row counts, so a shorter last row begins at the
    // left under the others instead of being centred.
    const int inRow = rows == 0 ? count : kPerRow;
    // The centre of the first frame. Frames 40 wide have a step of 62, five of them take 5 * 62 -
    // 22 = 288, and in a window of 480 the first centre is at 96 + 20 = 116.
    const float x0 =
        (size.width - (step * static_cast<float>(inRow) - kIconGap)) / 2.0f + icon.width / 2.0f;
    float y0 = size.height / 2.0f;
    // The first row moves up so that the block stays centred. With frames 40 high, two rows lie 26
    // above and 26 below the middle; three rows lie at 52, 0 and -52.
    if (rows == 1) y0 += (icon.height + kRowGap) / 2.0f;
    if (rows >= 2) y0 += icon.height + kRowGap;
    for (int n = 0; n < count; ++n) {
      engine::Sprite* frame = rewards_[n]->icon.get();
      frame->setPosition(x0 + step * static_cast<float>(n % kPerRow),
                         y0 - (icon.height + kRowGap) * static_cast<float>(n / kPerRow));
      icons->addChild(frame);
    }
  }
  icons->setScaleY(0.0f);
  icons->runAction(
      engine::Sequence::create(engine::DelayTime::create(0.1f),
                               engine::EaseIn::create(engine::ScaleTo::create(0.5f, 1.0f), 7.0f)));
}
