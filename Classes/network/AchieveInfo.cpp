#include "network/AchieveInfo.h"

#include "core/GameUtil.h"
#include "core/ReplyObject.h"
#include "core/ReplyRows.h"

namespace {

constexpr int kRewardedProgress = 3;

// Runs of achieve ids that the platform knows: within a run the ids count up by 1
// and the platform numbers with them.
struct AchievementRun {
  int firstId;
  int count;
  int firstNumber;
};
constexpr AchievementRun kPlatformAchievements[] = {
    {40101, 5, 0},  {40301, 5, 5},  {40501, 5, 10}, {40701, 5, 15}, {40601, 5, 20},
    {40901, 5, 25}, {41001, 5, 30}, {41101, 5, 35}, {41201, 5, 40}, {41501, 10, 45},
    {41701, 5, 55}, {41801, 5, 60}, {42001, 5, 65}, {42301, 5, 70}, {42401, 5, 75},
};

// Adds the achievement or writes its four fields over the entry of its id.
void store(std::map<int, AchieveDetailInfo>& list, const AchieveDetailInfo& detail) {
  list[detail.achieve_id] = detail;
}

}  // namespace

int AchieveInfo::platformAchievementNumber(int achieveId) {
  for (const AchievementRun& run : kPlatformAchievements) {
    if (achieveId >= run.firstId && achieveId < run.firstId + run.count) {
      return run.firstNumber + (achieveId - run.firstId);
    }
  }
  return -1;
}

void AchieveInfo::init(const Json::Value& rows) {
  Clear();
  forEachReplyRow(rows, [&](int, const Json::Value& row) {
    const AchieveDetailInfo detail = readRecord<AchieveDetailInfo>(row);
    achieveList.emplace(detail.achieve_id, detail);
  });
}

void AchieveInfo::update(const Json::Value& rows) {
  forEachReplyRow(rows, [&](int, const Json::Value& row) {
    store(achieveList, readRecord<AchieveDetailInfo>(row));
  });
}

void AchieveInfo::progress(const Json::Value& rows) {
  updatedList.clear();
  forEachReplyRow(rows, [&](int, const Json::Value& row) {
    const AchieveDetailInfo detail = readRecord<AchieveDetailInfo>(row);
    store(updatedList, detail);
    if (detail.progress != kRewardedProgress) return;
    const int number = platformAchievementNumber(detail.achieve_id);
    if (number >= 0) GameUtil::postAchievement(number);
  });
}
