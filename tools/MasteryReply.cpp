/*
 * Raises mastery levels against the player's parts and echoes the equipped set. A successful login
 * drops the kept levels, and the next setting or enhance request loads them again through load().
 * From then on the levels live here, while the part counts are read anew for each request. A
 * payment therefore lasts only if the reply's "UPDATE_PART" reaches the record behind the player
 * lookup before the next request.
 */
#include "MasteryReply.h"

#include <algorithm>

#include "ReplyState.h"
#include "JsonFields.h"

namespace {

using JsonFields::intOf;

const char* const kRules = "MASTERY_RULES";
constexpr int kNotOwned = 2;
constexpr int kHighest = 3;
constexpr int kTooFewParts = 4;
constexpr int kSlotCount = 6;

}  // namespace

// The parts are read before the early return on purpose: below it they would stay as they were at
// the first request after the login.
void MasteryReply::load(const PlayerLookup& player) {
  // The part counts are the player's as the last reply left them; the levels are kept here.
  parts_ = JsonFields::countsById(player("USR_PART"), "part_id", "part_cnt");
  if (loaded_) return;
  loaded_ = true;
  levels_ = JsonFields::countsById(player("USR_MASTERY"), "mastery_id", "mastery_lv");
}

Json::Value MasteryReply::answer(const std::string& path, const Json::Value& body,
                                 const Json::Value& reply, const PlayerLookup& player) {
  // A failed login keeps the levels of the player already loaded.
  if ((path == "/login" || path == "/welcome") && ReplyState::succeeded(reply)) {
    std::lock_guard<std::mutex> lock(mutex_);
    loaded_ = false;
    levels_.clear();
    return reply;
  }
  if ((path != "/masterySetting" && path != "/masteryEnhance") || !reply.isObject() ||
      !body.isObject())
    return reply;
  std::lock_guard<std::mutex> lock(mutex_);
  load(player);
  if (path == "/masteryEnhance") return enhance(body, reply);
  Json::Value answered = reply;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const std::string name = "mastery_" + std::to_string(slot);
    answered["USR_MASTERY_SET"][name] = intOf(body[name]);
  }
  return answered;
}

// Every refusal comes before the first change, so a refused request leaves levels and parts as
// they were.
Json::Value MasteryReply::enhance(const Json::Value& body, const Json::Value& reply) {
  Json::Value answered = reply;
  answered.removeMember(kRules);
  if (!body["mastery_id"].isIntegral()) return answered;
  const int id = body["mastery_id"].asInt();
  const auto level = levels_.find(id);
  if (level == levels_.end()) return ReplyState::stateOnly(kNotOwned);
  const Json::Value rules = reply[kRules][std::to_string(id)];
  // At least 1, because the cost below divides by it.
  const int need = std::max(intOf(rules["lv_up_need"]), 1);
  if (level->second >= intOf(rules["mastery_max_lv"])) return ReplyState::stateOnly(kHighest);
  const int part = intOf(rules["lv_up_item"]);
  // Integer division makes the cost rise in steps: with a need of 5, levels 0 to 4 cost one part
  // and level 5 costs two.
  const int needed = level->second / need + 1;
  // A part id the player does not have is entered here with a count of 0.
  if (parts_[part] < needed) return ReplyState::stateOnly(kTooFewParts);
  parts_[part] -= needed;
  ++level->second;
  answered["UPDATE_MASTERY"]["mastery_id"] = id;
  answered["UPDATE_MASTERY"]["mastery_lv"] = level->second;
  Json::Value updated(Json::objectValue);
  updated["part_id"] = part;
  updated["part_cnt"] = parts_[part];
  answered["UPDATE_PART"] = Json::Value(Json::arrayValue);
  answered["UPDATE_PART"].append(updated);
  return answered;
}
