/*
 * Refuses a friend request whose "f_account" already has a row in the "/friendList" reply among
 * `replies`; for other input the sample goes back unchanged.
 */
#include "FriendRequestReply.h"

Json::Value FriendRequestReply::answer(const std::string& path, const Json::Value& body,
                                       const Json::Value& sample,
                                       const std::map<std::string, Json::Value>& replies) {
  if (path != "/friendRequest" || !body.isObject() || !body["f_account"].isIntegral()) {
    return sample;
  }
  const auto list = replies.find("/friendList");
  if (list == replies.end() || !list->second["F_LIST"].isArray()) return sample;
  for (const Json::Value& row : list->second["F_LIST"]) {
    // Such rows are passed over because asInt64() throws on a value it cannot convert, such as
    // text.
    if (!row.isObject() || !row["account"].isIntegral()) continue;
    if (row["account"].asInt64() != body["f_account"].asInt64()) continue;
    Json::Value refused(Json::objectValue);
    refused["RESULT"]["state"] = kAlreadyFriendState;
    refused["RESULT"]["err_msg"] = "already friends";
    return refused;
  }
  return sample;
}
