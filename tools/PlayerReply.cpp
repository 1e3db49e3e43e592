/*
 * Holds the login reply as the player's record and lays later sample replies over it, by comparing
 * each with the sample login. Until both logins are there, answer() passes replies through
 * unchanged. It writes what it merges back into the record, while remember() and keep() bring in
 * changes made by other answerers. Each public method takes the mutex, which is not recursive, so
 * none of them may call another.
 */
#include "PlayerReply.h"

#include "JsonFields.h"

namespace {

bool succeeded(const Json::Value& reply) {
  return reply.isObject() && reply["RESULT"].isObject() && reply["RESULT"]["state"].isIntegral() &&
         reply["RESULT"]["state"].asInt() == 0;
}

// The player's member with the sample's changes to the sample player: whole when the
// sample did not start from the sample player's member, else member by member.
Json::Value keptTo(const Json::Value& sample, const Json::Value& samplePlayer,
                   const Json::Value& player) {
  if (sample == samplePlayer) return player;
  // Lists are not merged row by row: one that the sample changed replaces the player's whole list.
  if (!sample.isObject() || !samplePlayer.isObject() || !player.isObject()) return sample;
  Json::Value kept = player;
  // A changed member takes the sample's value, not the difference. If the sample goes from 1000
  // gold to 900, a player with 5000 ends at 900; with the sample still at 1000, the 5000 stays.
  for (const std::string& name : sample.getMemberNames()) {
    if (!samplePlayer.isMember(name) || sample[name] != samplePlayer[name])
      kept[name] = sample[name];
  }
  return kept;
}

}  // namespace

void PlayerReply::setSampleLogin(const Json::Value& login) {
  std::lock_guard<std::mutex> lock(mutex_);
  sampleLogin_ = login;
}

Json::Value PlayerReply::answer(const std::string& path, const Json::Value& reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (path == "/login" || path == "/welcome") {
    // A failed login leaves the earlier player in place.
    if (succeeded(reply)) loggedIn_ = reply;
    return reply;
  }
  if (!loggedIn_.isObject() || !sampleLogin_.isObject() || !succeeded(reply)) return reply;
  Json::Value kept = reply;
  for (const std::string& name : reply.getMemberNames()) {
    // The result belongs to this reply alone, so it is neither merged nor stored.
    if (name == "RESULT" || !sampleLogin_.isMember(name) || !loggedIn_.isMember(name)) continue;
    kept[name] = keptTo(reply[name], sampleLogin_[name], loggedIn_[name]);
    // The record moves on but the sample login does not, so the next reply is again compared with
    // the sample's starting point.
    loggedIn_[name] = kept[name];
  }
  return kept;
}

void PlayerReply::remember(const Json::Value& reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!loggedIn_.isObject() || !succeeded(reply)) return;
  for (const char* name : {"USR", "USR_MASTERY_SET"}) {
    if (reply[name].isObject()) loggedIn_[name] = reply[name];
  }
  // The locked monsters come whole from the lock answer.
  if (reply["USR_MON_LOCK"].isArray()) loggedIn_["USR_MON_LOCK"] = reply["USR_MON_LOCK"];
  // A part row holds the part's new count.
  for (const Json::Value& changed : JsonFields::arrayOr(reply["UPDATE_PART"])) {
    if (!changed.isObject() || !changed["part_id"].isIntegral()) continue;
    Json::Value& parts = loggedIn_["USR_PART"];
    if (!parts.isArray()) parts = Json::Value(Json::arrayValue);
    // Points into the stored list, so assigning through it updates the record itself. If several
    // rows share the part id, the last one is taken.
    Json::Value* held = nullptr;
    for (Json::Value& row : parts) {
      if (JsonFields::intOf(row, "part_id") == changed["part_id"].asInt()) held = &row;
    }
    if (held) {
      *held = changed;
    } else {
      parts.append(changed);
    }
  }
}

void PlayerReply::keep(const std::string& name, const Json::Value& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (loggedIn_.isObject()) loggedIn_[name] = value;
}

Json::Value PlayerReply::member(const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Read through a const reference, so asking for an unknown name gives null without adding it.
  // The caller gets a copy, and changes to it count only once passed to keep().
  const Json::Value& record = loggedIn_.isObject() ? loggedIn_ : sampleLogin_;
  return record.isObject() ? record[name] : Json::Value();
}
