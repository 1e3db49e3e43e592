// GameData's refill timers, prices and limits: the countdowns of the player record
// turned into current values, the price of the next purchase of a kind and the
// limits of the rune box and of team cost.
#include <algorithm>
#include <limits>

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/TableLookup.h"

namespace {

constexpr int kStaminaPeriod = 300;
constexpr int kBattlePointPeriod = 3600;
constexpr int kRuneBoxBase = 50;
constexpr int kRuneBoxStep = 5;
constexpr int kTeamCostLimitType = 1001;
constexpr int kTeamCostEffect = 4;

struct Regeneration {
  int value;
  int seconds;  // spent in the running period
};

int clampToInt(long long value) {
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// The stored value holds until the stored remaining seconds have passed; then one
// point comes at once and one more every period.
Regeneration regenerate(int stored, int remaining, int period, int elapsed) {
  if (elapsed < remaining) return {stored, std::max(0, period - remaining + elapsed)};
  const long long since = static_cast<long long>(elapsed) - remaining;
  return {clampToInt(stored + 1LL + since / period), static_cast<int>(since % period)};
}

// A remaining time of 0 or less means no regeneration runs: the value is `idleValue`.
// Otherwise it is capped at the maximum, where no period runs.
Regeneration regenerating(int stored, int remaining, int period, int maximum, int idleValue,
                          int elapsed) {
  if (remaining <= 0) return {idleValue, 0};
  const Regeneration current = regenerate(stored, remaining, period, elapsed);
  if (current.value >= maximum) return {maximum, 0};
  return current;
}

// Team cost + base + level-up effect x (level - 1), in single precision, cut toward
// zero. Absurd table or server values are held within int rather than overflowing.
int withTeamCostEffect(int cost, int effect, int base, float levelUp, float levels) {
  if (effect != kTeamCostEffect) return cost;
  constexpr float kLimit = 2.0e9f;
  const float total = static_cast<float>(cost) + (static_cast<float>(base) + levelUp * levels);
  return static_cast<int>(std::clamp(total, -kLimit, kLimit));
}

}  // namespace

void GameData::getStaminaCalc(int& value, int& seconds) const {
  // Not regenerating, stamina stays as it is: bonus stamina above the maximum too.
  const Regeneration current =
      regenerating(userInfo.getStamina(), userInfo.getStamina_remain_sec(), kStaminaPeriod,
                   userInfo.getStaminaMax(), userInfo.getStamina(), userInfo.getElapsedSinceRecv());
  value = current.value;
  seconds = current.seconds;
}

int GameData::getStaminaCalc() const {
  int value = 0;
  int seconds = 0;
  getStaminaCalc(value, seconds);
  return value;
}

void GameData::getBattlePtCalc(int& value, int& seconds) const {
  // Not regenerating, battle points read full.
  const Regeneration current = regenerating(
      userInfo.getBattle_pt(), userInfo.getBattle_pt_remain_sec(), kBattlePointPeriod,
      userInfo.getMaxBattle_Pt(), userInfo.getMaxBattle_Pt(), userInfo.getElapsedSinceRecv());
  value = current.value;
  seconds = current.seconds;
}

int GameData::getBattlePtCalc() const {
  int value = 0;
  int seconds = 0;
  getBattlePtCalc(value, seconds);
  return value;
}

int GameData::getFree_item_remain_sec(int index) const {
  if (index < 0 || index >= kFreeItemCount) return 0;
  const int countdown = freeItemRemainSec[static_cast<size_t>(index)];
  if (countdown <= 0) return 0;
  return clampToInt(
      std::max(0LL, countdown - static_cast<long long>(userInfo.getElapsedSinceRecv()) + 1));
}

int GameData::getAddInvenPrice() const {
  return priceAtNextLevel(DataSheet::getInstance()->m_priceInvenAddMap, userInfo.getInven_add_lv());
}

int GameData::getAddFriendPrice() const {
  return priceAtNextLevel(DataSheet::getInstance()->m_priceFriendAddMap,
                          userInfo.getFriend_add_lv());
}

int GameData::getRechargeBattlePtPrice() const {
  return priceAtNextLevel(DataSheet::getInstance()->m_priceBattlePtMap,
                          userInfo.getBattle_pt_refresh_lv());
}

int GameData::getRechargeStaminaPrice() const {
  return priceAtNextLevel(DataSheet::getInstance()->m_priceStaminaMap,
                          userInfo.getStamina_refresh_lv());
}

int GameData::getRechargeTowerkeyPrice() const { return quellmarkDataInfo.tower_key_price; }

int GameData::getRuneInvenMaxCnt() const {
  return clampToInt(kRuneBoxBase +
                    static_cast<long long>(kRuneBoxStep) * userInfo.getRuneInven_add_lv());
}

int GameData::getHaveRuneCnt() const {
  return static_cast<int>(std::count_if(userRunes.begin(), userRunes.end(), [](const auto& entry) {
    return entry.second.equip_yn == 0 && entry.second.del_yn == 0;
  }));
}

bool GameData::isRuneInvenFull() const { return getHaveRuneCnt() >= getRuneInvenMaxCnt(); }

bool GameData::isRuneInvenExpendFull() const {
  return userInfo.getRuneInven_add_lv() >= quellmarkDataInfo.rune_inven_max_lv;
}

int GameData::getAddRuneInvenPrice() const {
  return isRuneInvenExpendFull() ? 0 : quellmarkDataInfo.rune_inven_add_price;
}

int GameData::getMaxCostCalc() const {
  int cost = userInfo.getMaxCost();
  for (int masteryId : equippedMasteryIds) {
    const auto level = masteryInfo.levels.find(masteryId);
    if (level == masteryInfo.levels.end()) continue;
    const MasteryData* row = findMasteryRow(masteryId);
    if (!row || row->limit_type != kTeamCostLimitType) continue;
    const MasteryData& mastery = *row;
    const float levels = static_cast<float>(level->second - 1);
    cost = withTeamCostEffect(cost, mastery.mastery_effect_1, mastery.mastery_base_value_1,
                              mastery.mastery_lv_up_effect_1, levels);
    cost = withTeamCostEffect(cost, mastery.mastery_effect_2, mastery.mastery_base_value_2,
                              mastery.mastery_lv_up_effect_2, levels);
  }
  return cost;
}
