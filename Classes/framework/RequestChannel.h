#pragma once
// Where screens and popups hand their server requests. The server link installs its
// sender at start; without one (before it, or in tests that install their own) a
// request is logged and dropped.
#include <json/value.h>

class RequestChannel {
 public:
  class Sender {
   public:
    virtual ~Sender() = default;
    // Makes (id, sub, parameters) the current request and sends it.
    virtual void send(int requestId, int subId, const Json::Value& parameters) = 0;
    // Sends the current request again, marked as a retry.
    virtual void retry() = 0;
  };

  // Not owned; null uninstalls.
  static void install(Sender* sender);
  static void send(int requestId, int subId, const Json::Value& parameters);
  static void retry();
};
