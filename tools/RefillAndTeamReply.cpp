/*
 * Works out purchases and team saves on a copy of the player's record and sends the changed copy
 * back as "USR". The price table is the only state kept, so a change lasts only if the caller
 * stores that record. load must run before answer, or the purchases listed below are refused for
 * want of a price. The tower key takes a separate static path, priced from the server
 * configuration instead of the table; buy does not know its code and passes the sample through.
 */
#include "RefillAndTeamReply.h"

#include "core/JsonParser.h"
#include "engine/storage/FileUtils.h"
#include "JsonFields.h"

namespace {

using JsonFields::intOf;

// Describes one purchase by the record members it reads and writes, so that buy needs no branch
// per price code.
struct Purchase {
  const char* code;
  const char* levelKey;
  // The member refilled to its maximum, or extended by a step.
  const char* valueKey;
  const char* maximumKey;  // null: extended by kInventoryStep
  // Written whenever maximumKey is set, so a row with a maximum needs this key as well; it may be
  // null only for an extension.
  const char* countdownKey;
};

const Purchase kPurchases[] = {
    {"price_stamina", "stamina_refresh_lv", "stamina", "max_stamina", "stamina_remain_sec"},
    {"price_battle_pt", "battle_pt_refresh_lv", "battle_pt", "max_battle_pt",
     "battle_pt_remain_sec"},
    {"price_inven_add", "inven_add_lv", "inven_cnt", nullptr, nullptr},
};

// Built from an empty object, so a refusal carries no "USR" that could be taken for a changed
// record.
Json::Value refusal(const std::string& message) {
  Json::Value reply(Json::objectValue);
  reply["RESULT"]["state"] = RefillAndTeamReply::kRefusedState;
  reply["RESULT"]["err_msg"] = message;
  return reply;
}

}  // namespace

void RefillAndTeamReply::load(const std::string& sampleDirectory) {
  // Cleared first, so loading again does not mix two tables.
  prices_.clear();
  Json::Value priceRows;
  for (const std::string& file : {sampleDirectory + "/tables/DT_PRICE.json",
                                  std::string(TROVASK_SAMPLE_TABLES_DIR) + "/DT_PRICE.json"}) {
    std::string text;
    // A file that cannot be read or parsed passes the turn to the next one; the first that parses
    // ends the search, whatever it holds.
    if (engine::FileUtils::getInstance()->readFile(file, text) &&
        JsonParser::parse(text.data(), text.size(), priceRows)) {
      break;
    }
  }
  if (!priceRows.isArray()) return;
  for (const Json::Value& row : priceRows) {
    if (!row.isObject() || !row["price_cd"].isString()) continue;
    // If a code and level occur twice, the later row wins.
    prices_[row["price_cd"].asString()][intOf(row, "price_level")] = intOf(row, "price");
  }
}

Json::Value RefillAndTeamReply::answer(const std::string& path, const Json::Value& body,
                                       const Json::Value& sample, const Json::Value& player) const {
  // A reply made to fail stays failed.
  if (!sample.isObject() || intOf(sample["RESULT"], "state") != 0) return sample;
  // A missing player becomes an empty object, so the methods below can read and set members on it.
  const Json::Value record = player.isObject() ? player : Json::Value(Json::objectValue);
  if (path == "/buyItem") return buy(body, sample, record);
  if (path == "/partySetting") return saveTeams(body, sample, record);
  return sample;
}

// One bad page refuses the whole save; the reply is built only after each page and the selection
// have passed.
Json::Value RefillAndTeamReply::saveTeams(const Json::Value& body, const Json::Value& sample,
                                          Json::Value player) const {
  if (!body.isObject() || !body["party"].isArray()) return refusal("no team pages");
  const int owned = intOf(player, "party_cnt");
  Json::Value pages(Json::arrayValue);
  for (const Json::Value& page : body["party"]) {
    if (!page.isObject()) return refusal("a team page is no object");
    const int seq = intOf(page, "seq");
    // Pages count from 0: with a party_cnt of 3, seqs 0, 1 and 2 are accepted and 3 is refused.
    if (seq < 0 || seq >= owned) return refusal("a team page not owned");
    // Copies the known members alone, so anything else the body adds to a page is not sent back.
    Json::Value kept(Json::objectValue);
    kept["seq"] = seq;
    kept["party_nm"] = page["party_nm"].isString() ? page["party_nm"].asString() : "";
    for (const char* place : {"mon_leader", "mon_1", "mon_2", "mon_3"})
      kept[place] = intOf(page, place);
    pages.append(kept);
  }
  const int selected = intOf(body, "select_party");
  if (selected < 0 || selected >= owned) return refusal("the selected page is not owned");
  player["select_party"] = selected;
  Json::Value reply = sample;
  reply["USR"] = player;
  reply["USR_PARTY"] = pages;
  return reply;
}

Json::Value RefillAndTeamReply::buy(const Json::Value& body, const Json::Value& sample,
                                    Json::Value player) const {
  const std::string code =
      body.isObject() && body["price_cd"].isString() ? body["price_cd"].asString() : "";
  const Purchase* purchase = nullptr;
  for (const Purchase& known : kPurchases) {
    if (code == known.code) purchase = &known;
  }
  // Purchases it does not follow get the sample as it stands.
  if (!purchase) return sample;
  const int level = intOf(player, purchase->levelKey);
  const auto table = prices_.find(code);
  if (table == prices_.end()) return refusal("no price");
  // The price is that of the level being bought: a player at level 2 pays the row of level 3, and
  // a missing row means the last level is reached.
  const auto price = table->second.find(level + 1);
  if (price == table->second.end()) return refusal("no further level");
  const int gems = intOf(player, "gem");
  // All checks come before the first change to the record. Gems equal to the price are enough.
  if (gems < price->second) return refusal("not enough gems");

  player["gem"] = gems - price->second;
  player[purchase->levelKey] = level + 1;
  if (purchase->maximumKey) {
    // Sets the value to the maximum instead of adding to it, and the countdown to the next point
    // stops at 0.
    player[purchase->valueKey] = intOf(player, purchase->maximumKey);
    player[purchase->countdownKey] = 0;
  } else {
    // An inven_cnt of 30 becomes 35.
    player[purchase->valueKey] = intOf(player, purchase->valueKey) + kInventoryStep;
  }
  Json::Value reply = sample;
  reply["USR"] = player;
  return reply;
}

Json::Value RefillAndTeamReply::answerTowerKey(const std::string& path, const Json::Value& body,
                                               const Json::Value& reply, Json::Value player,
                                               const Json::Value& dataInfo) {
  // The body must be known to be an object before a member is read, so the order of these tests
  // matters. A reply that already failed goes out unchanged.
  if (path != "/buyItem" || !body.isObject() || body["price_cd"] != "price_tower_key" ||
      !reply.isObject() || intOf(reply["RESULT"], "state") != 0 || !player.isObject())
    return reply;
  const int price = intOf(dataInfo, "tower_key_price");
  // A missing or zero price is refused, so a key is not given away.
  if (price < 1) return refusal("no price");
  const int gems = intOf(player, "gem");
  if (gems < price) return refusal("not enough gems");
  player["gem"] = gems - price;
  player["tower_key"] = intOf(player, "tower_key") + 1;
  // The key alone: nothing else of the sample purchase.
  Json::Value bought(Json::objectValue);
  bought["RESULT"] = reply["RESULT"];
  bought["USR"] = player;
  return bought;
}
