#pragma once
// The local game server's friends, kept over one server run from the sample lists:
// the friends ("/friendList"'s "F_LIST") and the players who asked to be friends
// ("/friendRequestRecv"'s "F_REQ_RECV").
// - "/friendList", "/friendRequestRecv": the lists as they stand;
// - "/friendAccept" {"f_account", "accept_yn"}: the asking player leaves the requests
//   and, with "accept_yn" 1, joins the friends (0, with "F_LIST"); 2 for a player who
//   did not ask;
// - "/friendDelete" {"f_account"}: the friend leaves the friends (0, with "F_LIST"); 2
//   for a player who is no friend;
// - "/friendRequest" {"f_account"}: 1 for a friend, 2 for a player already asked in
//   this run, 0 otherwise;
// - "/friendSearch" {"f_nickname"}: the sample search rows whose nickname holds the
//   text, friends left out.
#include <json/value.h>

#include <functional>
#include <mutex>
#include <set>
#include <string>

class FriendReply {
 public:
  using SampleLookup = std::function<Json::Value(const std::string& path)>;

  // The reply for `path` and `body`; other paths get `reply` as it stands.
  Json::Value answer(const std::string& path, const Json::Value& body, const Json::Value& reply,
                     const SampleLookup& samples);

 private:
  void load(const SampleLookup& samples);

  std::mutex mutex_;
  bool loaded_ = false;
  Json::Value friends_{Json::arrayValue};
  Json::Value requests_{Json::arrayValue};
  std::set<int> asked_;  // accounts asked to be friends
};
