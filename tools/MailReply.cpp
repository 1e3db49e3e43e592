/*
 * Answers mailbox requests without storing any mail: mails() rebuilds the rows from the sample on
 * each call and marks them from the set of received seqs, the one thing kept between requests.
 * answer() holds the mutex while it passes those rows to receive(), which pays into the reply's
 * player record, and then builds the list again for the reply.
 */
#include "MailReply.h"

#include "ReplyState.h"
#include "JsonFields.h"

namespace {

using JsonFields::intOf;

constexpr int kNoSuchMail = 2;

// The player record member a reward type adds to; null for rewards kept elsewhere.
const char* playerMember(int rewardType) {
  switch (rewardType) {
    case 1:
      return "gold";
    case 2:
      return "gem";
    case 3:
      return "social_pt";
    case 7:
      return "stamina";
    default:
      return nullptr;
  }
}

}  // namespace

Json::Value MailReply::mails(const SampleLookup& samples) const {
  const Json::Value sample = samples("/msgBoxList")["USR_MSG"];
  Json::Value rows(Json::arrayValue);
  if (!sample.isArray()) return rows;
  for (Json::Value row : sample) {
    if (!row.isObject()) continue;
    if (received_.count(intOf(row["seq"]))) row["accept_yn"] = 1;
    rows.append(row);
  }
  return rows;
}

// The insert both tests and marks the seq, so a second call for the same mail pays nothing. A
// reward type without a player member still counts as received and returns true, with the player
// unchanged. With 500 gold, a type 1 reward of 200 leaves 700.
bool MailReply::receive(const Json::Value& mail, Json::Value& player) {
  if (intOf(mail["accept_yn"]) != 0 || !received_.insert(intOf(mail["seq"])).second) return false;
  const char* member = playerMember(intOf(mail["reward_type"]));
  if (member && player.isObject())
    player[member] = intOf(player[member]) + intOf(mail["reward_value"]);
  return true;
}

Json::Value MailReply::answer(const std::string& path, const Json::Value& body,
                              const Json::Value& reply, const SampleLookup& samples) {
  const bool readOne = path == "/msgBoxRead";
  if ((path != "/msgBoxList" && !readOne && path != "/msgBoxReadAll") || !reply.isObject() ||
      !body.isObject())
    return reply;
  std::lock_guard<std::mutex> lock(mutex_);
  Json::Value answered = reply;
  if (readOne) {
    if (!body["seq"].isIntegral()) return reply;
    Json::Value found;
    for (const Json::Value& mail : mails(samples)) {
      if (mail["seq"] == body["seq"]) found = mail;
    }
    // The null test comes first, so an unknown seq never reaches receive() and is not marked.
    if (found.isNull() || !receive(found, answered["USR"]))
      return ReplyState::stateOnly(kNoSuchMail);
    for (const char* name : {"reward_type", "reward_item", "reward_value"})
      answered["MSG_REWARD"][name] = found[name];
  } else if (path == "/msgBoxReadAll") {
    for (const Json::Value& mail : mails(samples)) receive(mail, answered["USR"]);
  }
  // Built after the rewards are received, so the mails just taken already show as accepted.
  answered["USR_MSG"] = mails(samples);
  return answered;
}
