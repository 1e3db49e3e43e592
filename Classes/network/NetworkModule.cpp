/*
 * Posts a body over HTTP and turns the outcome into one call on NetworkManager: callbackNetwork()
 * with the reply text, or onError() with a status code and a message. The busy indicator and the
 * touch lock are taken before the send and given back at the start of the completion, so the
 * manager's handlers run with both already released.
 */
#include "network/NetworkModule.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "framework/DataLoadingIndicate.h"
#include "framework/MenuTopUi.h"
#include "network/NetworkManager.h"

namespace {

constexpr long kStatusOk = 200;

}  // namespace

NetworkModule* NetworkModule::pNetworkModule = nullptr;
int NetworkModule::connectTimeout_ = NetworkModule::kConnectTimeoutSeconds;
int NetworkModule::readTimeout_ = NetworkModule::kReadTimeoutSeconds;

NetworkModule* NetworkModule::sharedModule() {
  // The reference made here is the one pNetworkModule holds.
  if (!pNetworkModule) pNetworkModule = new NetworkModule();
  return pNetworkModule;
}

void NetworkModule::setTimeouts(int connectSeconds, int readSeconds) {
  connectTimeout_ = connectSeconds;
  readTimeout_ = readSeconds;
}

void NetworkModule::requestUrlWithJSon(const std::string& url, const std::string& body) {
  DataLoadingIndicate::getInstance()->startDataLoading(true);
  MenuTopUi::sharedDirector()->pushTouchDisable();

  auto* request = new engine::HttpRequest();
  request->setRequestType(engine::HttpRequest::Type::Post);
  request->setUrl(url);
  request->setRequestData(body.data(), body.size());
  // The callback captures this counted reference, so the module stays alive for as long as the
  // callback does.
  engine::RefPtr<NetworkModule> module(this);
  request->setResponseCallback(
      [module](engine::HttpClient* client, const engine::HttpResponse& response) {
        module->onHttpRequestCompleted(client, response);
      });
  engine::HttpClient* client = engine::HttpClient::getInstance();
  client->setTimeoutForConnect(connectTimeout_);
  client->setTimeoutForRead(readTimeout_);
  client->send(request);
  // Gives up the reference made by new; the request is not touched here afterwards.
  request->release();
}

void NetworkModule::onHttpRequestCompleted(engine::HttpClient* /*client*/,
                                           const engine::HttpResponse& response) {
  engine::logDebug("onHttpRequestCompleted start");
  DataLoadingIndicate::getInstance()->endDataLoading();
  MenuTopUi::sharedDirector()->popTouchDisable();

  NetworkManager* manager = NetworkManager::sharedDirector();
  if (!response.isSucceeded()) {
    manager->onError(static_cast<int>(response.getStatusCode()), response.getErrorText());
    return;
  }
  // A completed exchange with another status is an error too: 404 is reported as "HTTP status
  // 404".
  if (response.getStatusCode() != kStatusOk) {
    manager->onError(static_cast<int>(response.getStatusCode()),
                     "HTTP status " + std::to_string(response.getStatusCode()));
    return;
  }
  // The reply is the text before the first zero byte.
  const std::string& bytes = response.getBody();
  // Without a zero byte find() returns npos and substr() takes the whole body; an empty body gives
  // an empty string.
  manager->callbackNetwork(bytes.substr(0, bytes.find('\0')));
}
