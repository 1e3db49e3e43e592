/*
 * Works out the reply to a team page purchase from its arguments alone. Nothing is kept between
 * calls, so a later purchase counts from whatever player data the caller passes then.
 */
#include "TeamPageReply.h"

namespace {

// A missing or non-integer number counts as 0, for the price as for the gems.
int numberOf(const Json::Value& record, const char* key) {
  return record.isObject() && record[key].isIntegral() ? record[key].asInt() : 0;
}

Json::Value refused(const char* why) {
  Json::Value reply(Json::objectValue);
  reply["RESULT"]["state"] = TeamPageReply::kRefusedState;
  reply["RESULT"]["err_msg"] = why;
  return reply;
}

}  // namespace

Json::Value TeamPageReply::answer(const std::string& path, const Json::Value& sample,
                                  const Json::Value& player, Json::Value pages,
                                  const Json::Value& dataInfo) {
  if (path != "/teampageAdd") return sample;
  // A failing reply, or one without a player record, is answered as it stands.
  if (!sample.isObject() || numberOf(sample["RESULT"], "state") != 0 || !sample["USR"].isObject()) {
    return sample;
  }
  const int owned = numberOf(player, "party_cnt");
  if (owned >= kMostPages) return refused("every team page is owned");
  const int price = numberOf(dataInfo, "teampage_price");
  const int gems = numberOf(player, "gem");
  // Equality is enough: 100 gems at a price of 100 leave 0.
  if (gems < price) return refused("not enough gems");
  // Only what the purchase changes: the rest of the record stays the player's own.
  Json::Value record = sample["USR"];
  record["gem"] = gems - price;
  record["party_cnt"] = owned + 1;
  // pages is a copy, so appending changes the reply's list and not the caller's. Anything but an
  // array starts a new list.
  if (!pages.isArray()) pages = Json::Value(Json::arrayValue);
  Json::Value added(Json::objectValue);
  // Pages are numbered from 0, so the old count is the next number: an owner of 2 pages gets page
  // 2.
  added["seq"] = owned;
  added["party_nm"] = "";
  for (const char* place : {"mon_leader", "mon_1", "mon_2", "mon_3"}) added[place] = 0;
  pages.append(added);
  Json::Value reply = sample;
  reply["USR"] = record;
  reply["USR_PARTY"] = pages;
  return reply;
}
