#pragma once
// The one client of the game server. A screen names a request by its id (0 to
// 113, RequestPath.h) with a sub value and JSON parameters; the manager keeps it
// as the current request (so that a retry can send it again), posts it, and when the
// reply arrives stores its members into the game state in a fixed order and calls
// the running scene back with the request id. Transport failures, replies that are
// no JSON object and a blocking server state go to the running scene's
// network-error popups instead. Main thread only.
//
// The battle entry and result requests and the friend request stay in the stored
// settings "RetryNetworkMessage" and "RetryNetworkData" until their reply arrives.
// No log line or crash report carries a password, session id, receipt, token or key.
#include <json/value.h>

#include <map>
#include <string>

#include "framework/RequestChannel.h"

class NetworkManager : public RequestChannel::Sender {
 public:
  // Made on first use; it installs itself as the screens' request channel.
  static NetworkManager* sharedDirector();

  // Makes the request current and sends it; a pending battle request is stored first.
  void Send_Data(int requestId, int subId, const Json::Value& parameters);
  // Builds and posts the current request; nothing for an id outside 0 to 113. A body
  // with the password is refused, as a transport failure, unless it travels over
  // https or to a loopback host.
  void Send_Data();
  // The current request again, with "retry_yn" 1 (kept for later retries).
  void Retry_Send_Data();

  // One reply body (HTTP status 200).
  void callbackNetwork(const std::string& body);
  // A failure: the running scene's network_error().
  void onError(int code, const std::string& message);

  // The URL a request is posted to: the version reply's "request_addr" once it came,
  // else the built-in address, then the request's path. Empty for an unknown id.
  std::string requestUrl(int requestId) const;

  // RequestChannel::Sender
  void send(int requestId, int subId, const Json::Value& parameters) override;
  void retry() override;

  std::map<std::string, int> responseKeyIndex;  // response key -> its index
  int currentRequestId = -1;
  int currentSubId = 0;  // kept with the request, never sent; callbacks get 0
  Json::Value currentParams;
  std::string lastNetworkBody;    // styled JSON of the last body, without "data="
  int lastNetworkResult = -1;     // "RESULT"."state" of the last reply, 0 success
  std::string lastNetworkErrMsg;  // "RESULT"."err_msg" when that state was not 0
  std::string lastFailure;        // what the last onError() was told, for the host's end line
  std::string pendingNickname;    // what request "/nickname" sends

 private:
  NetworkManager();
  // Stores the members of an object reply in their order.
  void dispatch(const Json::Value& reply);
  void storeMembers(const Json::Value& reply);
  void clearPendingBattleRequest(int requestId);
  void reportSpending(int requestId);
  void callRunningScene(int requestId);
};
