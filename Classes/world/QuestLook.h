#pragma once
// What the quest list and the quest detail box show alike of a quest: its character
// picture, the colour of its name, its goal text and its rewards; and the rules of the
// daily monster-book quest, whose goal names the day's book monster and which is done
// once that monster has been looked at in the monster book.
#include <string>

#include "engine/base/Types.h"
#include "world/RewardIcon.h"

struct QuestData;
struct QuestDetailInfo;
namespace engine {
class Node;
}

namespace QuestLook {

constexpr int kStoryQuestType = 1;
constexpr int kDailyBookQuest = 20074;

bool isStory(const QuestData& quest);
// "icon_daily.png", "icon_guide1.png" .. "icon_guide5.png"; the first for another index.
std::string npcPicture(int npc);
engine::Color3B nameColour(const QuestData& quest);
// The goal with its target count; the book quest adds `separator` and the day's
// monster's name.
std::string goalText(const QuestData& quest, const char* separator);
// Done with its reward waiting; the book quest is done once the day's monster was
// looked at.
bool isDone(const QuestDetailInfo& quest);

// The day's book monster: a stored id that the monster table lacks becomes the
// table's first monster (stored); 0 with an empty table.
int dailyBookMonster();
bool dailyBookMonsterWatched();
// Both stored settings back to 0, once the book quest has left the player's list.
void forgetDailyBookMonster();

// Places reward n (0 or 1) of `quest` in `parent`: the picture at (x, pictureY), a
// monster card at (x, cardY), the amount at (x, amountY). False when it shows nothing.
bool addReward(engine::Node* parent, const QuestData& quest, int n, float x, float pictureY,
               float cardY, float amountY, const RewardScales& scales);

}  // namespace QuestLook
