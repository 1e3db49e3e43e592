// The platform reports that follow server replies: analytics events, achievements
// and crash-report breadcrumbs.
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/GameUtil.h"
#include "engine/base/Log.h"

namespace {

constexpr int kAchievementCount = 80;

const char* const kCapsuleMachineNames[] = {"RareGacha", "PointGacha", "CouponGacha", "EvoGacha"};
const char* const kStarLabels[] = {"Evolution", "1_Star", "2_Star",  "3_Star",
                                   "4_Star",    "5_Star", "6_Star",  "7_Star",
                                   "8_Star",    "9_Star", "10_Star", "3_5_Star"};
const char* const kGoldSpendingNames[] = {"Fusion", "Enchant", "RuneUnequip", "Evolve"};

// Taking the array by reference lets N be deduced from it, so a bare pointer does not compile
// here. The int result compares directly with the int indexes below.
template <class T, size_t N>
constexpr int countOf(T (&)[N]) {
  return static_cast<int>(N);
}

// The list is created on first use and stays empty until setAchievementStoreIds fills it; until
// then postAchievement only logs a warning.
std::vector<std::string>& achievementStoreIds() {
  static std::vector<std::string> ids;
  return ids;
}

std::string playerLevel() { return std::to_string(GameData::sharedDirector()->userInfo.lv); }

}  // namespace

void GameUtil::crashlyticsLog(const std::string& /*key*/, const std::string& /*value*/) {}

void GameUtil::trackEventGacha() {
  const GameData* data = GameData::sharedDirector();
  const int machine = data->capsuleMachine;
  const int star = data->lastCapsuleRarity;
  // The machine number indexes the name table, so a number outside it drops the whole event.
  if (machine < 0 || machine >= countOf(kCapsuleMachineNames)) return;
  // A rarity the labels do not cover is sent with an empty label.
  const char* label = star >= 0 && star < countOf(kStarLabels) ? kStarLabels[star] : "";
  androidCallFunc("trackEventTwoParam",
                  {"Gacha", kCapsuleMachineNames[machine], label, playerLevel()});
}

void GameUtil::trackEventUseMoney(int kind) {
  if (kind < 0 || kind >= countOf(kGoldSpendingNames)) return;
  const GameData* data = GameData::sharedDirector();
  // Gold spent is the earlier amount less the present one: 500 before and 300 now gives 200. The
  // cast makes the subtraction run in long long.
  const long long spent =
      static_cast<long long>(data->goldBeforeRequest) - data->userInfo.getGold();
  engine::logDebug("useMoney:%lld", spent);
  androidCallFunc("trackEventValue",
                  {"UseGold", kGoldSpendingNames[kind], std::to_string(spent), ""});
}

void GameUtil::postAchievement(int index) {
  if (index < 0 || index >= kAchievementCount) {
    engine::logError("postAchievement: no achievement %d", index);
    return;
  }
  const std::vector<std::string>& ids = achievementStoreIds();
  // The list may be shorter than the achievement count or hold empty entries. The size test comes
  // first because it guards the indexing after it.
  if (static_cast<size_t>(index) >= ids.size() || ids[static_cast<size_t>(index)].empty()) {
    engine::logWarning("postAchievement: no store id for achievement %d", index);
    return;
  }
  androidCallFunc("postAchievement", {ids[static_cast<size_t>(index)]});
}

// Replaces the whole list; the position of an id in it is the achievement index that
// postAchievement takes.
void GameUtil::setAchievementStoreIds(const std::vector<std::string>& ids) {
  achievementStoreIds() = ids;
}
