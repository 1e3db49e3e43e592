/*
 * Builds the new lock list from the one passed in and keeps nothing itself. The caller has to
 * store the returned "USR_MON_LOCK" and pass it in next time, or the change is lost.
 */
#include "MonsterLockReply.h"

#include "JsonFields.h"
#include "ReplyState.h"

namespace {

// A matching row marked deleted does not count as held, and the search goes on past it.
bool holds(const Json::Value& monsters, int seq) {
  for (const Json::Value& monster : JsonFields::arrayOr(monsters)) {
    if (JsonFields::intOf(monster, "seq") == seq && JsonFields::intOf(monster, "del_yn") == 0)
      return true;
  }
  return false;
}

}  // namespace

Json::Value MonsterLockReply::answer(const std::string& path, const Json::Value& body,
                                     const Json::Value& reply, const Json::Value& locks,
                                     const Json::Value& monsters) {
  if (path != "/monsterLock" || !ReplyState::succeeded(reply)) return reply;
  // A request without a monster is answered as it stands.
  if (!body.isObject() || !body.isMember("mon_seq")) return reply;
  const int seq = JsonFields::intOf(body, "mon_seq");
  const int lock = JsonFields::intOf(body, "lock_yn");
  const bool known = body.isObject() && body["lock_yn"].isIntegral() && (lock == 0 || lock == 1);
  if (seq <= 0 || !known || !holds(monsters, seq)) {
    Json::Value refused = ReplyState::withState(reply, kRefusedState);
    refused["RESULT"]["err_msg"] = known ? "no such monster" : "bad lock_yn";
    // Without this a refusal could still carry the sample's lock list.
    refused.removeMember("USR_MON_LOCK");
    return refused;
  }
  // The monster's own row is dropped for both lock values, so locking twice adds no duplicate.
  // From 4 and 7, locking 7 gives 4 and 7 again, and unlocking 7 gives 4.
  Json::Value kept(Json::arrayValue);
  for (const Json::Value& row : JsonFields::arrayOr(locks)) {
    if (JsonFields::intOf(row, "seq") != seq) kept.append(row);
  }
  if (lock == 1) {
    Json::Value row(Json::objectValue);
    row["seq"] = seq;
    kept.append(row);
  }
  Json::Value answered = reply;
  answered["USR_MON_LOCK"] = kept;
  return answered;
}
