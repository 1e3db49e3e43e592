/*
 * Turns a tower floor into its section, icon place, look and tap answer by plain arithmetic and
 * comparisons, with no state of its own. The hard tower shares one floor numbering with the normal
 * one, so an offset of 50 is taken off or added wherever the two differ. answerTap builds on
 * lookOf, so what a floor shows and what a tap does stay in step.
 */
#include "modes/TowerFloors.h"

#include <algorithm>

#include "core/JsonParser.h"
#include "network/UsrTowerInfo.h"

namespace TowerFloors {

namespace {

constexpr int kNormalSections = 5;
constexpr int kHardSections = 10;
constexpr int kHardOffset = kHardFirstFloor - 1;
constexpr float kIconHeights[kFloorsPerSection] = {81, 143, 204, 262, 322, 381, 443, 503, 569, 629};
// Three layouts of horizontal offsets, by section modulo 3.
constexpr float kIconOffsets[3][kFloorsPerSection] = {
    {45, -55, -155, -55, 45, 145, 45, -55, -155, -55},
    {45, 145, 45, -55, -155, -55, 45, 145, 45, -55},
    {-155, -55, 45, 145, 45, -55, -155, -55, 45, 145},
};
constexpr float kIconCentreX = 129.0f;

int integerOf(const Json::Value& object, const char* name) {
  return object.isObject() && object[name].isIntegral() ? object[name].asInt() : 0;
}

}  // namespace

int sectionCount(bool hard) { return hard ? kHardSections : kNormalSections; }

int sectionOfFloor(int currentFloor, bool hard) {
  // Hard floor 73 gives (73 - 1 - 50) / 10 = 2, and normal floor 50 gives 49 / 10 = 4. The clamp
  // below catches floors of the other tower, such as 30 seen from the hard one.
  const int section = (currentFloor - 1 - (hard ? kHardOffset : 0)) / kFloorsPerSection;
  return std::clamp(section, 0, sectionCount(hard) - 1);
}

int floorAt(int section, int index, bool hard) {
  return kFloorsPerSection * section + index + 1 + (hard ? kHardOffset : 0);
}

int shownNumber(int floor, bool hard) { return hard ? floor - kHardOffset : floor; }

engine::Vec2 iconPosition(int section, int index) {
  // The second modulo keeps the layout in range for negative sections: -1 gives -1, then 2.
  const int layout = ((section % 3) + 3) % 3;
  const int at = std::clamp(index, 0, kFloorsPerSection - 1);
  return {kIconCentreX + kIconOffsets[layout][at] / 2.0f, kIconHeights[at] / 2.0f};
}

FloorLook lookOf(int floor, const UsrTowerInfo& tower) {
  if (floor > tower.tower_no) return FloorLook::Locked;
  if (floor < tower.tower_no) return FloorLook::Cleared;
  // Only the current floor gets this far, so clear and reward_yn are read for that floor alone.
  if (!tower.clear) return FloorLook::Current;
  return tower.reward_yn == 1 ? FloorLook::Cleared : FloorLook::RewardBox;
}

TapAnswer answerTap(int floor, const UsrTowerInfo& tower, bool hard, int keys) {
  // Asked before the keys are counted, so a waiting reward can be claimed with no keys left.
  if (lookOf(floor, tower) == FloorLook::RewardBox) return TapAnswer::ClaimReward;
  if (floor > tower.tower_no) {
    return hard && tower.tower_no <= kHardOffset ? TapAnswer::HardTowerShut : TapAnswer::Nothing;
  }
  if (keys < 1) return TapAnswer::NeedKeys;
  return TapAnswer::AskFloor;
}

Json::Value ruleFor(const Json::Value& restrictive, int code) {
  if (!restrictive.isArray()) return Json::Value();
  for (const Json::Value& rule : restrictive) {
    if (rule.isObject() && rule["code"].isIntegral() && rule["code"].asInt() == code) return rule;
  }
  return Json::Value();
}

int costLimit(const Json::Value& rule, int normalLimit) {
  const int cost = integerOf(rule, "cost");
  return cost > 0 ? cost : normalLimit;
}

Json::Value readRestrictive() {
  // Stays a null value unless the loader fills it, which the type checks below turn into an empty
  // array.
  Json::Value file;
  JsonParser::createJsonWithFileWithoutXor("tower_data.json", &file);
  return file.isObject() && file["restrictive"].isArray() ? file["restrictive"]
                                                          : Json::Value(Json::arrayValue);
}

}  // namespace TowerFloors
