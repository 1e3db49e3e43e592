#pragma once
// The local game server's answers to the capsule house and the shop, from the logged-in
// player's record (PlayerReply keeps it, with what these answers change) and what the
// player did since the login: draws ("/capsule*") take their social points or gems (a
// free rare draw restarts its timer) and add monsters with new seqs; "/capsuleCoupon"
// takes the coupon's pieces; "/buyInapp" credits a store purchase once per receipt;
// "/buyGold", "/runePack", "/partPack" spend gems; "/coinShopList", "/coinShopBuy",
// "/coinShopRefresh" keep the day's offers and the special coins. When
// payments are checked, a cost the player cannot pay, an unknown product or a used
// receipt is refused with a message; unchecked, such a request gets the sample reply.
#include <json/value.h>

#include <mutex>
#include <set>
#include <string>

class KeptMonsters;

class CapsuleShopReply {
 public:
  static constexpr int kRefusedState = 910;
  // Seconds until the next free rare draw after one was taken.
  static constexpr int kFreeDrawSeconds = 86400;

  void checkPayments(bool on);
  // Whether the answerer takes `path`.
  static bool covers(const std::string& path);
  // Whether `path` draws monsters from a capsule (a coupon's too).
  static bool isDraw(const std::string& path);
  // The reply for `path` and `body` to the player whose "USR" record is `player` and
  // whose parts are `playerParts` ("USR_PART"); new monsters take their seqs from
  // `monsters`. Paths it does not follow get `reply` as it stands. A successful login or
  // welcome starts the player's offers and receipts afresh.
  Json::Value answer(const std::string& path, const Json::Value& body, const Json::Value& reply,
                     const Json::Value& player, const Json::Value& playerParts,
                     KeptMonsters& monsters);

 private:
  // New monsters take their seqs from `kept`.
  Json::Value draw(const std::string& path, const Json::Value& body, const Json::Value& reply,
                   KeptMonsters& kept);
  Json::Value purchase(const Json::Value& body, const Json::Value& reply);
  Json::Value buyGold(const Json::Value& body, const Json::Value& reply);
  Json::Value coinShop(const std::string& path, const Json::Value& body, const Json::Value& reply);
  // Spends `amount` of the player's `member` ("gem", "social_pt"); false when short.
  bool spend(const char* member, int amount);
  Json::Value refused(const std::string& message, const Json::Value& reply) const;
  int partCount(int partId) const;
  void setPartCount(int partId, int count);
  // A coin-shop reward of gold, gems, social points or parts.
  void credit(int type, int item, int value);
  Json::Value newMonster(const Json::Value& sample, int monId, int seq);
  Json::Value withPlayer(Json::Value reply) const;

  std::mutex mutex_;
  bool checked_ = false;
  bool loggedIn_ = false;
  Json::Value user_;   // the player's record of the request being answered
  Json::Value parts_;  // the player's parts, as the request being answered changes them
  Json::Value prices_;
  Json::Value goldShop_;
  Json::Value coinShop_;
  std::set<std::string> usedReceipts_;
};
