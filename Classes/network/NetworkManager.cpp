/*
 * Carries a game request from a screen to the server and its reply back into the game state.
 * Send_Data() with arguments remembers the request, the overload without them builds and posts it,
 * and Retry_Send_Data() repeats it from the same members. A reply enters at callbackNetwork(),
 * which parses it for dispatch(). There the result and version members are read first, because
 * they decide whether storeMembers() runs and whether the scene gets its callback or an error.
 * After that the request id comes from the reply's "URL", while the result check looks at
 * currentRequestId.
 */
#include "network/NetworkManager.h"

#include <algorithm>
#include <vector>

#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/JsonParser.h"
#include "core/QuestInfo.h"
#include "core/ReplyObject.h"
#include "core/UserDefaultKey.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/director/Director.h"
#include "engine/scene/TransitionScene.h"
#include "engine/storage/UserDefault.h"
#include "framework/CommonLayer.h"
#include "framework/CommonScene.h"
#include "network/LogSafeJson.h"
#include "network/NetworkModule.h"
#include "network/NetworkParser.h"
#include "network/RequestBuilder.h"
#include "network/RequestPath.h"
#include "network/ResponseKey.h"
#include "network/ServerAddress.h"

namespace {

// Stored in this order ahead of every other member.
constexpr int kLeadingKeys[] = {ResponseKey_DATA_INFO, ResponseKey_USR, ResponseKey_USR_MON};

// The requests whose gold spending is reported, with the report's kind.
struct GoldSpending {
  int requestId;
  int kind;
};
constexpr GoldSpending kGoldSpendings[] = {{Request_MonsterFusion, 0},
                                           {Request_MonsterEnhance, 1},
                                           {Request_MonsterRuneUnEquip, 2},
                                           {Request_MonsterUpgrade, 3}};

GameData& gameData() { return *GameData::sharedDirector(); }
bool debugLogOn() { return gameData().debugLevel > 0; }

engine::UserDefault* storedSettings() { return engine::UserDefault::getInstance(); }
std::string keyOf(int keyIndex) { return GameData::getDataKey(keyIndex); }

// Id and parameters are written together before the flush, so the stored pair stays in step.
void storePendingBattleRequest(int requestId, const std::string& parametersText) {
  storedSettings()->setIntegerForKey(keyOf(UserDefaultKey_RetryNetworkMessage), requestId);
  storedSettings()->setStringForKey(keyOf(UserDefaultKey_RetryNetworkData), parametersText);
  storedSettings()->flush();
}

}  // namespace

// Never deleted, so the pointer handed to RequestChannel stays valid until the process ends.
NetworkManager* NetworkManager::sharedDirector() {
  static NetworkManager* instance = new NetworkManager();
  return instance;
}

NetworkManager::NetworkManager() {
  // The reverse of the ResponseKey table: storeMembers() uses it to get from a member's name to
  // its reader.
  for (int index = 0; index < ResponseKey_Count; ++index) {
    responseKeyIndex[ResponseKey[index]] = index;
  }
  RequestChannel::install(this);
  QuestInfo::setTutorialWriter(
      [](const std::string& text) { gameData().userInfo.setTutorial(text); });
}

void NetworkManager::send(int requestId, int subId, const Json::Value& parameters) {
  Send_Data(requestId, subId, parameters);
}

void NetworkManager::retry() { Retry_Send_Data(); }

std::string NetworkManager::requestUrl(int requestId) const {
  // Checked before the id is used as an index into RequestPath.
  if (requestId < 0 || requestId >= Request_Count) return {};
  const std::string& announced = gameData().versionInfo.request_addr;
  // No separator is inserted between address and path; the path brings its own leading slash, as
  // in "/version".
  return (announced.empty() ? ServerAddress::builtIn() : announced) + RequestPath[requestId];
}

// --- sending

void NetworkManager::Send_Data(int requestId, int subId, const Json::Value& parameters) {
  // Stored before anything else, so it stands even when sending fails. Only the
  // log-safe text is written: the stored settings are a plain file.
  if (isPendingBattleRequest(requestId)) {
    storePendingBattleRequest(requestId, logSafeStyled(parameters));
  }
  currentRequestId = requestId;
  currentSubId = subId;
  currentParams = parameters;
  Send_Data();
}

void NetworkManager::Send_Data() {
  const int requestId = currentRequestId;
  if (requestId < 0 || requestId >= Request_Count) {
    engine::logError("NetworkManager: no request %d", requestId);
    return;
  }
  const std::string url = requestUrl(requestId);
  const Json::Value body = RequestBuilder::build(requestId, currentParams, pendingNickname);
  if (body.isMember("pwd") && !ServerAddress::mayCarryPassword(url)) {
    engine::logError("NetworkManager: %s refused, the password would travel unencrypted to %s",
                     RequestPath[requestId], url.c_str());
    // Reported like a transport failure, after the sender has returned.
    engine::MainThreadQueue::getInstance()->post(
        [] { NetworkManager::sharedDirector()->onError(0, "refused: plain http"); });
    return;
  }
  // Placed after the checks above, so an unknown or refused request neither clears state nor is
  // noted for analytics.
  RequestBuilder::clearStateFor(requestId);
  RequestBuilder::noteAnalyticsFor(requestId);

  // This text keeps any password or session id, since it is what gets posted; logs and crash
  // reports must use logSafeBody.
  lastNetworkBody = body.toStyledString();
  const std::string logSafeBody = logSafeStyled(body);
  GameUtil::crashlyticsLog("last_network_url", url);
  GameUtil::crashlyticsLog("last_network_body", logSafeBody);
  if (debugLogOn()) {
    engine::logDebug("url %s", url.c_str());
    engine::logDebug("data %s", logSafeBody.c_str());
  }
  NetworkModule::sharedModule()->requestUrlWithJSon(url, "data=" + lastNetworkBody);
}

void NetworkManager::Retry_Send_Data() {
  // JsonCpp allows a member to be set by name only on an object or null, so other parameters are
  // replaced by an empty object first.
  if (!currentParams.isObject()) currentParams = Json::Value(Json::objectValue);
  currentParams["retry_yn"] = 1;
  // The overload without arguments skips the storing step, so a pending battle request stays as
  // its first send wrote it.
  Send_Data();
}

// --- replies

void NetworkManager::callbackNetwork(const std::string& body) {
  Json::Value reply;
  if (!JsonParser::parse(body.data(), body.size(), reply) || !reply.isObject()) {
    // Its bytes may hold anything, secrets included: only its size is logged.
    engine::logError("callbackNetwork: the reply is no JSON object (%zu bytes)", body.size());
    onError(0, "the reply is no JSON object");
    return;
  }
  dispatch(reply);
}

void NetworkManager::dispatch(const Json::Value& reply) {
  const std::string logSafeReply = logSafeStyled(reply);
  if (debugLogOn()) engine::logDebug("callbackNetwork %s", logSafeReply.c_str());
  GameUtil::crashlyticsLog("last_network_recv", logSafeReply);

  const std::string url = ReplyObject(reply).text("URL");
  // The default for a reply without a result member: a version reply then counts as success and
  // its members are stored, while another reply counts as failed.
  lastNetworkResult = url == RequestPath[Request_Version] ? 0 : -1;
  NetworkParser* parser = NetworkParser::getInstance();
  if (reply.isMember(ResponseKey[ResponseKey_RESULT])) {
    parser->read(ResponseKey_RESULT, reply[ResponseKey[ResponseKey_RESULT]]);
  }
  if (reply.isMember(ResponseKey[ResponseKey_VER_INFO])) {
    parser->read(ResponseKey_VER_INFO, reply[ResponseKey[ResponseKey_VER_INFO]]);
  }
  // The state may come from an earlier reply: it blocks until a state 0 arrives.
  const int serverState = gameData().versionInfo.state;
  // Returning here skips the storing, the scene callback and the clearing below, so a pending
  // battle request survives a blocked server.
  if (serverState != 0) {
    onError(serverState, "");
    return;
  }

  // A failed result only keeps the members from being stored. The steps below still run and the
  // scene is still called back, so it has to look at lastNetworkResult itself.
  // Request_GuildMatchInfo is stored even then.
  if (lastNetworkResult != 0 && currentRequestId != Request_GuildMatchInfo) {
    if (debugLogOn()) {
      for (const std::string& name : reply.getMemberNames()) {
        engine::logDebug("lastNetworkResult not equal 0 [%s]%s", name.c_str(),
                         logSafeStyled(reply[name]).c_str());
      }
    }
  } else {
    storeMembers(reply);
  }

  const int requestId = requestIdForPath(url);
  if (requestId == Request_Version) engine::logDebug("version check");
  if (requestId < 0) {
    engine::logError("Assert failed: %s (%s:%d)", "!!!! damn it!!", __FILE__, __LINE__);
  }
  clearPendingBattleRequest(requestId);
  reportSpending(requestId);
  callRunningScene(requestId);
}

void NetworkManager::storeMembers(const Json::Value& reply) {
  NetworkParser* parser = NetworkParser::getInstance();
  // dispatch() has already read these two, so they are listed as handled to keep them from being
  // read twice.
  std::vector<std::string> handled = {ResponseKey[ResponseKey_RESULT],
                                      ResponseKey[ResponseKey_VER_INFO]};
  for (int key : kLeadingKeys) {
    handled.push_back(ResponseKey[key]);
    if (reply.isMember(ResponseKey[key])) parser->read(key, reply[ResponseKey[key]]);
  }
  std::vector<std::string> names = reply.getMemberNames();
  // Fixes the order of the remaining members whatever order the server sent: "ENEMY_DECK" is read
  // before "USR_MSG", and that before "USR_RAID".
  std::sort(names.begin(), names.end());  // byte order
  for (const std::string& name : names) {
    if (std::find(handled.begin(), handled.end(), name) != handled.end()) continue;
    const auto key = responseKeyIndex.find(name);
    // A name without a table entry or a reader is skipped and does not stop the members after it.
    if (key == responseKeyIndex.end() || !parser->hasReader(key->second)) continue;
    const Json::Value& member = reply[name];
    if (debugLogOn()) engine::logDebug("[%s]%s", name.c_str(), logSafeStyled(member).c_str());
    parser->read(key->second, member);
  }
}

void NetworkManager::clearPendingBattleRequest(int requestId) {
  // An unset value reads 0, so the first "/version" reply clears it.
  if (storedSettings()->getIntegerForKey(keyOf(UserDefaultKey_RetryNetworkMessage), 0) !=
      requestId) {
    return;
  }
  // No request has the id -1, so it marks that nothing is pending.
  storePendingBattleRequest(-1, "");
}

void NetworkManager::reportSpending(int requestId) {
  // A request outside the table matches no entry and reports nothing.
  for (const GoldSpending& spending : kGoldSpendings) {
    if (spending.requestId == requestId) GameUtil::trackEventUseMoney(spending.kind);
  }
}

void NetworkManager::callRunningScene(int requestId) {
  // Without a running CommonScene, as during a transition, the callback is dropped and not
  // repeated later; what the reply stored remains.
  if (CommonScene* scene = CommonLayer::getRunningScene()) {
    scene->callback_network(requestId, 0);
    return;
  }
  // The cast gives null for another kind of scene and for no scene at all, so both are logged as
  // case 2.
  const bool fading =
      dynamic_cast<engine::TransitionScene*>(engine::Director::getInstance()->getRunningScene());
  engine::logDebug("%s", fading ? "pScene is NULL 1" : "pScene is NULL 2");
}

// --- failures

void NetworkManager::onError(int code, const std::string& message) {
  if (debugLogOn()) engine::logDebug("ERROR [%d], %s", code, message.c_str());
  // Set before the scene is told, so network_error() can already read it. An empty message means a
  // blocking state: code 3 gives "server state 3".
  lastFailure = message.empty() ? "server state " + std::to_string(code) : message;
  if (CommonScene* scene = CommonLayer::getRunningScene()) scene->network_error();
}
