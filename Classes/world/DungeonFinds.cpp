/*
 * Turns the list of found pairs into totals and pictures by looking each key up in the game
 * state's record for its kind. The list holds keys only, so the result depends on the records
 * present at the time of the call. Treasures and events share one reward path, while monster
 * groups have their own drop fields.
 */
#include "world/DungeonFinds.h"

#include <algorithm>

#include "core/DataSheet.h"
#include "core/GameData.h"

namespace DungeonFinds {

namespace {

std::string monsterBall(int monsterId) {
  const auto& monsters = DataSheet::getInstance()->m_monDataMap;
  const auto row = monsters.find(monsterId);
  if (row == monsters.end()) return {};
  // A monster of rare 3 gives "monball_03.png"; an unknown monster gives an empty name, which
  // tally leaves out.
  return "monball_0" + std::to_string(row->second.rare) + ".png";
}

}  // namespace

bool contains(const FoundList& found, int kind, int key) {
  return std::find(found.begin(), found.end(), std::make_pair(kind, key)) != found.end();
}

std::optional<std::pair<int, int>> lastOf(const FoundList& found, int kind) {
  // Searched from the back, as the list is in order of finding.
  for (auto pair = found.rbegin(); pair != found.rend(); ++pair) {
    if (pair->first == kind) return *pair;
  }
  return std::nullopt;
}

Picture rewardPicture(int type, int item, int value) {
  Picture picture;
  switch (type) {
    case Reward_Social:
      picture = {"icon_social_pt.png", 1.0f, false, value};
      break;
    case Reward_Monster:
      // A monster reward carries no amount, so its value is not drawn.
      picture = {monsterBall(item), 0.35f, false, std::nullopt};
      break;
    case Reward_Part: {
      const auto& parts = DataSheet::getInstance()->m_partDataMap;
      const auto row = parts.find(item);
      // An unknown part leaves the picture empty, just like an unknown type.
      if (row != parts.end()) picture = {row->second.part_icon + ".png", 0.7f, false, value};
      break;
    }
    case Reward_Rune:
      picture = {"rune_img_mini_qustion.png", 0.32f, false, value};
      break;
    case Reward_Stamina:
      picture = {"main_icon_stamina.png", 1.0f, false, value};
      break;
    default:
      break;
  }
  return picture;
}

Tally tally(const FoundList& found) {
  const GameData* data = GameData::sharedDirector();
  Tally tally;
  const auto addReward = [&tally](const DungeonEventData& reward) {
    if (reward.reward_type == Reward_Gold) {
      tally.gold += reward.reward_value;
    } else if (reward.reward_type == Reward_Gem) {
      tally.gems += reward.reward_value;
    } else {
      Picture picture = rewardPicture(reward.reward_type, reward.reward_item, reward.reward_value);
      // An empty name means there is nothing to draw, so the reward is dropped from the box.
      if (!picture.name.empty()) tally.pictures.push_back(std::move(picture));
    }
  };
  for (const auto& [kind, key] : found) {
    if (kind == Kind_Monster) {
      const auto group = data->dungeonMonsters.find(key);
      if (group == data->dungeonMonsters.end()) continue;
      // Gold goes before the monster: a group with both set adds its gold and shows no ball. Two
      // groups dropping 50 and 30 gold make 80, and a pair listed twice counts twice.
      if (group->second.drop_gold > 0) {
        tally.gold += group->second.drop_gold;
      } else if (group->second.drop_mon > 0) {
        const std::string ball = monsterBall(group->second.drop_mon);
        if (!ball.empty()) tally.pictures.push_back({ball, 0.35f, true, std::nullopt});
      }
    } else if (kind == Kind_Treasure) {
      const auto treasure = data->dungeonTreasures.find(key);
      if (treasure != data->dungeonTreasures.end()) addReward(treasure->second);
    } else if (kind == Kind_Event) {
      const auto event = data->dungeonEvents.find(key);
      if (event != data->dungeonEvents.end()) addReward(event->second);
    }
  }
  return tally;
}

}  // namespace DungeonFinds
