#pragma once
// The local game server's masteries, kept from the logged-in player's "USR_MASTERY" since
// the login, paid with the player's "USR_PART" as the last reply left it:
// - "/masterySetting" {"mastery_1" ...}: the equipped set as asked ("USR_MASTERY_SET",
//   0 for a slot not named);
// - "/masteryEnhance" {"mastery_id"}: one level more for floor(level / "lv_up_need") + 1
//   of its part ("UPDATE_MASTERY", "UPDATE_PART"); 2 for a mastery the player does not
//   own, 3 at its highest level, 4 with too few parts. The rules of each mastery come
//   from the sample reply's "MASTERY_RULES" (by mastery id: "lv_up_item",
//   "lv_up_need", "mastery_max_lv"), which never goes out. An enchant without a
//   "mastery_id" gets the sample reply.
#include <json/value.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>

class MasteryReply {
 public:
  // `player` is the logged-in player's member of that name ("USR_MASTERY", "USR_PART").
  using PlayerLookup = std::function<Json::Value(const std::string& member)>;

  Json::Value answer(const std::string& path, const Json::Value& body, const Json::Value& reply,
                     const PlayerLookup& player);

 private:
  void load(const PlayerLookup& player);
  Json::Value enhance(const Json::Value& body, const Json::Value& reply);

  std::mutex mutex_;
  bool loaded_ = false;
  std::map<int, int> levels_;  // mastery id -> level
  std::map<int, int> parts_;   // part id -> count, of the request being answered
};
