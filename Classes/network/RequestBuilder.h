#pragma once
// What goes into a request besides its path: the body (the common fields of every
// request, the fields added for some request ids from the game state, and the
// caller's parameters over them, top-level texts URL-encoded), the game state that
// its reply fills afresh, and the analytics values noted before it is sent.
#include <json/value.h>

#include <string>

class RequestBuilder {
 public:
  static Json::Value build(int requestId, const Json::Value& parameters,
                           const std::string& pendingNickname);
  // Empties the lists and records that the reply of `requestId` refills.
  static void clearStateFor(int requestId);
  // The capsule machine of the draw and the gold before the request, for the reports
  // that follow the reply.
  static void noteAnalyticsFor(int requestId);
};
