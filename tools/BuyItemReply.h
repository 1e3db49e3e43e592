#pragma once
// The local game server's answer to "/buyItem": the refill or extension that the body's
// "price_cd" names, bought with the gems of the player it logged in, at the price of
// the next level in the sample price table. The player's record goes on from purchase
// to purchase, and a new login starts it again from the login reply. A level beyond the
// price table or too few gems is refused with a non-zero state; other price codes get the
// sample reply.
#include <json/value.h>

#include <map>
#include <string>

class BuyItemReply {
 public:
  static constexpr int kRefusedState = 1;
  // What one inventory extension adds.
  static constexpr int kInventoryStep = 5;

  // `loginReply`: the sample reply of "/login"; the price table is "tables/DT_PRICE.json"
  // of the sample folder, else the fixture table the tests use.
  void load(const Json::Value& loginReply, const std::string& sampleDirectory);
  // A "/login" starts the player again from `sample`; a "/buyItem" gets its purchase;
  // any other path `sample` as it stands.
  Json::Value answer(const std::string& path, const Json::Value& body, const Json::Value& sample);

 private:
  Json::Value buy(const Json::Value& body, const Json::Value& sample);

  Json::Value login_;
  Json::Value player_;
  std::map<std::string, std::map<int, int>> prices_;  // code -> level -> price
};
