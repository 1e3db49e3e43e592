#pragma once
// The local game server's answer to a friend request ("/friendRequest"): a request
// for a player who already is on the friend list it hands out ("/friendList") is
// refused with state 2, as the game server does; any other gets the sample reply.
#include <json/value.h>

#include <map>
#include <string>

class FriendRequestReply {
 public:
  static constexpr int kAlreadyFriendState = 2;

  // The reply for `path` and `body`, given the server's sample replies by path; other
  // paths get `sample` as it stands.
  static Json::Value answer(const std::string& path, const Json::Value& body,
                            const Json::Value& sample,
                            const std::map<std::string, Json::Value>& replies);
};
