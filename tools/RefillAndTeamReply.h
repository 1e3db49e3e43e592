#pragma once
// The local game server's answers to the gem refills and extensions ("/buyItem") and the
// team save ("/partySetting"), from the logged-in player's record (PlayerReply keeps it,
// with what these answers change). "/buyItem" buys what the body's
// "price_cd" names with the record's gems, at the price of the next level in the sample
// price table; a level beyond the table or too few gems is refused with a non-zero
// state, and other price codes get the sample reply. A tower key ("price_tower_key") is
// answered apart: it costs the login's "tower_key_price" (DATA_INFO) and adds one key.
// "/partySetting" keeps the team pages
// and the selected page the body sends and answers with those pages. A sample reply made
// to fail is answered as it stands.
#include <json/value.h>

#include <map>
#include <string>

class RefillAndTeamReply {
 public:
  static constexpr int kRefusedState = 1;
  // What one inventory extension adds.
  static constexpr int kInventoryStep = 5;

  // The price table is "tables/DT_PRICE.json" of the sample folder, else the fixture
  // table the tests use.
  void load(const std::string& sampleDirectory);
  // The reply for `path` and `body` to the player whose "USR" record is `player`; paths
  // it does not follow get `sample` as it stands.
  Json::Value answer(const std::string& path, const Json::Value& body, const Json::Value& sample,
                     const Json::Value& player) const;
  // The tower key purchase on the reply as it finally goes out, from the logged-in
  // player's record and server configuration; other requests get `reply` as it stands.
  static Json::Value answerTowerKey(const std::string& path, const Json::Value& body,
                                    const Json::Value& reply, Json::Value player,
                                    const Json::Value& dataInfo);

 private:
  Json::Value buy(const Json::Value& body, const Json::Value& sample, Json::Value player) const;
  Json::Value saveTeams(const Json::Value& body, const Json::Value& sample,
                        Json::Value player) const;

  std::map<std::string, std::map<int, int>> prices_;  // code -> level -> price
};
