/*
 * Works out how a quest looks and when it counts as done, for screens that add the pieces to their
 * own nodes. Most answers come straight from the quest's table row. The daily book quest is the
 * exception: its monster and its watched flag live in the user defaults, so goalText and isDone
 * read them there, and asking for the monster can itself write a new choice.
 */
#include "world/QuestLook.h"

#include "core/DataSheet.h"
#include "core/GameConstants.h"
#include "core/GameData.h"
#include "core/QuestData.h"
#include "core/QuestDetailInfo.h"
#include "core/TableLookup.h"
#include "core/UserDefaultKey.h"
#include "engine/scene/Node.h"
#include "engine/storage/UserDefault.h"

namespace QuestLook {
namespace {

constexpr int kStoryColour = 2;
constexpr int kDailyColour = 3;
constexpr int kLastGuide = 5;

engine::UserDefault* stored() { return engine::UserDefault::getInstance(); }
std::string key(int index) { return GameData::getDataKey(index); }

}  // namespace

bool isStory(const QuestData& quest) { return quest.quest_type == kStoryQuestType; }

std::string npcPicture(int npc) {
  if (npc < 1 || npc > kLastGuide) return "icon_daily.png";
  return "icon_guide" + std::to_string(npc) + ".png";
}

engine::Color3B nameColour(const QuestData& quest) {
  return kPalette[isStory(quest) ? kStoryColour : kDailyColour];
}

std::string goalText(const QuestData& quest, const char* separator) {
  std::string goal = quest.getTargetSummary();
  if (quest.quest_id == kDailyBookQuest) {
    // The separator is added even when the monster table has no row for the id, so the goal then
    // ends with it.
    const monData* monster = findMonsterRow(dailyBookMonster());
    goal += separator;
    if (monster) goal += monster->getName();
  }
  return goal;
}

// For the book quest the stored flag alone decides and progress is ignored.
bool isDone(const QuestDetailInfo& quest) {
  if (quest.quest_id == kDailyBookQuest) return dailyBookMonsterWatched();
  return quest.progress == 2;
}

int dailyBookMonster() {
  const auto& monsters = DataSheet::getInstance()->m_monDataMap;
  const int stored_id = stored()->getIntegerForKey(key(UserDefaultKey_DailyBookMonsterID), 0);
  // An id is kept only while the monster table knows it. Otherwise the lowest key is stored and
  // flushed at once, so that later calls name the same monster.
  if (monsters.count(stored_id)) return stored_id;
  if (monsters.empty()) return 0;
  const int first = monsters.begin()->first;
  stored()->setIntegerForKey(key(UserDefaultKey_DailyBookMonsterID), first);
  stored()->flush();
  return first;
}

bool dailyBookMonsterWatched() {
  return stored()->getIntegerForKey(key(UserDefaultKey_DailyBookMonsterWatch), 0) == 1;
}

// Both values are reset together, as the watched flag refers to the stored monster.
void forgetDailyBookMonster() {
  stored()->setIntegerForKey(key(UserDefaultKey_DailyBookMonsterID), 0);
  stored()->setIntegerForKey(key(UserDefaultKey_DailyBookMonsterWatch), 0);
  stored()->flush();
}

bool addReward(engine::Node* parent, const QuestData& quest, int n, float x, float pictureY,
               float cardY, float amountY, const RewardScales& scales) {
  const int type = quest.rewardType[n];
  engine::Node* picture = RewardIcon::create(type, quest.rewardItem[n], scales);
  if (!picture) return false;
  // Monster cards take their own height because they are laid out differently from the sprites.
  picture->setPosition(x, type == RewardIcon::Type_Monster ? cardY : pictureY);
  parent->addChild(picture);
  // The amount is a sibling of the picture, not its child, so the picture's scale does not shrink
  // the digits.
  if (RewardIcon::showsValue(type)) {
    engine::Node* digits = RewardIcon::amount(quest.rewardValue[n]);
    digits->setPosition(x, amountY);
    parent->addChild(digits);
  }
  return true;
}

}  // namespace QuestLook
