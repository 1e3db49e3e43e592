/*
 * Answers the friend pages from lists kept in memory: the first usable request copies friends and
 * incoming requests from the samples, and later ones change those copies. Accepting moves a row
 * from one list to the other, deleting drops it, and asking only notes the account. The mutex
 * stays locked throughout, including while the samples are looked up, so the lookup must not call
 * back into answer.
 */
#include "FriendReply.h"

#include "ReplyState.h"
#include "core/GameUtil.h"
#include "JsonFields.h"

namespace {

using JsonFields::arrayOr;

// The meaning of a state depends on the path: 2 is "not found" for accept and delete, but "already
// asked" for a friend request.
constexpr int kNotFound = 2;
constexpr int kAlreadyFriends = 1;
constexpr int kAlreadyAsked = 2;

// Takes the row of `account` out of `rows`; null when none has it.
Json::Value takeRow(Json::Value& rows, int account) {
  Json::Value kept(Json::arrayValue);
  Json::Value taken;
  for (const Json::Value& row : rows) {
    // Only the first matching row is taken. Json::Value equality compares types too, so an account
    // stored as text does not match.
    if (taken.isNull() && row.isObject() && row["account"] == account) {
      taken = row;
    } else {
      kept.append(row);
    }
  }
  rows = kept;
  return taken;
}

bool holdsAccount(const Json::Value& rows, int account) {
  for (const Json::Value& row : rows) {
    if (row.isObject() && row["account"] == account) return true;
  }
  return false;
}

}  // namespace

void FriendReply::load(const SampleLookup& samples) {
  // Loading again would bring back deleted friends and answered requests.
  if (loaded_) return;
  loaded_ = true;
  friends_ = arrayOr(samples("/friendList")["F_LIST"]);
  requests_ = arrayOr(samples("/friendRequestRecv")["F_REQ_RECV"]);
}

Json::Value FriendReply::answer(const std::string& path, const Json::Value& body,
                                const Json::Value& reply, const SampleLookup& samples) {
  if (!reply.isObject() || !body.isObject()) return reply;
  std::lock_guard<std::mutex> lock(mutex_);
  load(samples);
  Json::Value answered = reply;
  if (path == "/friendList") {
    answered["F_LIST"] = friends_;
  } else if (path == "/friendRequestRecv") {
    answered["F_REQ_RECV"] = requests_;
  } else if (path == "/friendAccept" || path == "/friendDelete") {
    if (!body["f_account"].isIntegral()) return reply;
    const int account = body["f_account"].asInt();
    if (path == "/friendAccept") {
      // The request leaves the list whatever the answer; only "accept_yn" 1 turns it into a
      // friend, and anything else declines it.
      const Json::Value asked = takeRow(requests_, account);
      if (asked.isNull()) return ReplyState::stateOnly(kNotFound);
      if (body["accept_yn"].isIntegral() && body["accept_yn"].asInt() == 1) friends_.append(asked);
    } else if (takeRow(friends_, account).isNull()) {
      return ReplyState::stateOnly(kNotFound);
    }
    answered["F_LIST"] = friends_;
  } else if (path == "/friendRequest") {
    if (!body["f_account"].isIntegral()) return reply;
    const int account = body["f_account"].asInt();
    if (holdsAccount(friends_, account)) return ReplyState::withState(reply, kAlreadyFriends);
    // insert reports false when the account is already in the set, so the first request passes and
    // a repeat gets the state.
    if (!asked_.insert(account).second) return ReplyState::withState(reply, kAlreadyAsked);
  } else if (path == "/friendSearch") {
    if (!body["f_nickname"].isString()) return reply;
    // The name is decoded before the search because the rows are compared as plain text.
    const std::string wanted = GameUtil::urlDecode(body["f_nickname"].asString());
    Json::Value found(Json::arrayValue);
    for (const Json::Value& row : arrayOr(reply["F_SEARCH_LIST"])) {
      if (!row.isObject() || !row["nickname"].isString()) continue;
      // Accounts that are already friends are left out of the results.
      if (!row["account"].isIntegral() || holdsAccount(friends_, row["account"].asInt())) continue;
      // Part of a nickname is enough, with case respected; an empty search text matches every
      // name.
      if (row["nickname"].asString().find(wanted) != std::string::npos) found.append(row);
    }
    answered["F_SEARCH_LIST"] = found;
  }
  return answered;
}
