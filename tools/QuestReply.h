#pragma once
// The local game server's answers about the logged-in player's quests, achievements
// and collections. Before any login a quest request gets the sample reply with its
// quest row turned into the quest the body asks for. Once a player has logged in (or a
// new player was welcomed), the server keeps that player's quests, achievements and
// received collections and answers from them:
// - "/questList", "/achieveList": the kept lists;
// - "/questAccept": the quest runs (refused when it already runs or is done);
// - "/questReward": a done quest is rewarded (refused otherwise), and the quests that follow
//   it are offered: the sample reply's server-only "QUEST_CHAIN" lists them by the
//   rewarded quest's id, each with its target count ("act_value"); a quest with a target
//   of 0 is done once accepted;
// - "/dungeonClear": each running quest but the laboratory's counts the clear, and is
//   done at its target;
// - "/monsterFusion", "/monsterEnhance", a capsule draw: the laboratory's fusion, enchant
//   or capsule quest, when it runs, is done;
// - "/achieveReward": a reached achievement is rewarded (refused otherwise);
// - "/collection": the collection joins the received ones (refused the second time).
// A request that names no quest, achievement or collection gets the sample reply as it
// stands. A refusal is a reply of result state kRefusedState with its reason.
#include <json/value.h>

#include <map>
#include <mutex>
#include <set>
#include <string>

class QuestReply {
 public:
  static constexpr int kRefusedState = 903;

  // The reply for `path` and `body`; paths it does not know get `sample` as it stands.
  Json::Value answer(const std::string& path, const Json::Value& body, const Json::Value& sample);

 private:
  Json::Value remember(const Json::Value& login);
  Json::Value accept(const Json::Value& body, const Json::Value& sample);
  Json::Value reward(const Json::Value& body, const Json::Value& sample);
  Json::Value countClear(const Json::Value& sample);
  Json::Value completeQuest(int questId, const Json::Value& sample);
  Json::Value rewardAchievement(const Json::Value& body, const Json::Value& sample);
  Json::Value receiveCollection(const Json::Value& body, const Json::Value& sample);

  std::mutex mutex_;
  bool loggedIn_ = false;
  std::map<int, Json::Value> quests_;        // by "quest_id"
  std::map<int, Json::Value> achievements_;  // by "achieve_id"
  std::set<int> collections_;                // received
};
