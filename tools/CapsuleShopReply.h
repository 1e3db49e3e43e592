#pragma once
// The local game server's answers to the capsule house and the shop, kept to the player
// it logged in and to what that player did since: draws ("/capsule*") take their
// social points or gems (a free rare draw restarts its timer) and add new monsters;
// "/capsuleCoupon" takes the coupon's pieces; "/buyInapp" credits a store purchase once
// per receipt; "/buyItem", "/buyGold", "/runePack", "/partPack" spend gems;
// "/coinShopList", "/coinShopBuy", "/coinShopRefresh" keep the day's offers. When
// payments are checked, a cost the player cannot pay, an unknown product or a used
// receipt is refused with a message; unchecked, such a request gets the sample reply.
#include <json/value.h>

#include <mutex>
#include <set>
#include <string>

class CapsuleShopReply {
 public:
  static constexpr int kRefusedState = 910;
  // Seconds until the next free rare draw after one was taken.
  static constexpr int kFreeDrawSeconds = 86400;

  void checkPayments(bool on);
  // Whether the answerer takes `path`.
  static bool covers(const std::string& path);
  // The reply for `path` and `body`; `reply` is the sample reply already kept to the
  // logged-in player. A successful login or welcome is remembered and passes as it is.
  Json::Value answer(const std::string& path, const Json::Value& body, const Json::Value& reply);

 private:
  Json::Value draw(const std::string& path, const Json::Value& body, const Json::Value& reply);
  Json::Value purchase(const Json::Value& body, const Json::Value& reply);
  Json::Value buyItem(const Json::Value& body, const Json::Value& reply);
  Json::Value buyGold(const Json::Value& body, const Json::Value& reply);
  Json::Value coinShop(const std::string& path, const Json::Value& body, const Json::Value& reply);
  // Spends `amount` of the player's `member` ("gem", "social_pt"); false when short.
  bool spend(const char* member, int amount);
  Json::Value refused(const std::string& message, const Json::Value& reply) const;
  int partCount(int partId) const;
  void setPartCount(int partId, int count);
  // A coin-shop reward of gold, gems, social points or parts.
  void credit(int type, int item, int value);
  Json::Value newMonster(const Json::Value& sample, int monId);
  Json::Value withPlayer(Json::Value reply) const;

  std::mutex mutex_;
  bool checked_ = false;
  bool loggedIn_ = false;
  Json::Value user_;
  Json::Value parts_;
  Json::Value prices_;
  Json::Value goldShop_;
  Json::Value coinShop_;
  int nextSeq_ = 1;
  std::set<std::string> usedReceipts_;
};
