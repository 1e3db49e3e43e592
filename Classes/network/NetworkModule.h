#pragma once
// Carries one request body to the game server through the engine's HTTP client and
// its completion back to NetworkManager, holding the busy indicator and the top
// bar's touch lock once while the request is on its way. Made on the first send and
// kept for the whole run.
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class NetworkModule : public engine::Node {
 public:
  static constexpr int kConnectTimeoutSeconds = 20;
  static constexpr int kReadTimeoutSeconds = 30;

  static NetworkModule* pNetworkModule;
  // Makes the module on first use.
  static NetworkModule* sharedModule();

  // The time-outs written to the HTTP client before each send; tests shorten them.
  static void setTimeouts(int connectSeconds, int readSeconds);

  // Posts `body` to `url`; the completion comes back in a later frame.
  void requestUrlWithJSon(const std::string& url, const std::string& body);
  void onHttpRequestCompleted(engine::HttpClient* client, const engine::HttpResponse& response);

 private:
  NetworkModule() = default;
  static int connectTimeout_;
  static int readTimeout_;
};
