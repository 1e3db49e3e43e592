/*
 * Sells monsters and runes all or nothing. answer() reads the player's lists, lets pick() copy the
 * named rows, and marks and prices those copies. The player's record is written through keep()
 * only after the last possible refusal, so a refused sale changes nothing.
 */
#include "MonsterSellReply.h"

#include <set>

#include "JsonFields.h"
#include "PlayerReply.h"
#include "ReplyState.h"

namespace MonsterSellReply {

namespace {

using JsonFields::arrayOr;
using JsonFields::intOf;

Json::Value refused(const char* reason) {
  Json::Value reply = ReplyState::stateOnly(kRefusedState);
  reply["RESULT"]["err_msg"] = reason;
  return reply;
}

// The rows of `held` whose "seq" the body names, in the body's order; empty text when
// every seq names one row once, else the reason to refuse.
std::string pick(const Json::Value& seqs, const Json::Value& held, Json::Value& picked) {
  // A seq is noted before its row is looked for, so naming one monster twice cannot pay for it
  // twice.
  std::set<int> named;
  for (const Json::Value& seq : seqs) {
    const int wanted = intOf(seq);
    if (!named.insert(wanted).second) return "sold twice";
    bool found = false;
    for (const Json::Value& row : held) {
      // A deleted row is passed over rather than ending the search, so a later live row with the
      // same seq can still match.
      if (intOf(row, "seq") != wanted || intOf(row, "del_yn") == 1) continue;
      picked.append(row);
      found = true;
      break;
    }
    if (!found) return "not held";
  }
  return std::string();
}

// `held` without the rows of `sold`.
Json::Value without(const Json::Value& held, const Json::Value& sold) {
  // Removes every row with a sold seq, including a deleted one that pick() passed over.
  std::set<int> seqs;
  for (const Json::Value& row : sold) seqs.insert(intOf(row, "seq"));
  Json::Value kept(Json::arrayValue);
  for (const Json::Value& row : held) {
    if (!seqs.count(intOf(row, "seq"))) kept.append(row);
  }
  return kept;
}

}  // namespace

Json::Value answer(const std::string& path, const Json::Value& body, const Json::Value& sample,
                   PlayerReply& player) {
  if (path != "/monsterSell" || !ReplyState::succeeded(sample)) return sample;
  // A body without either list (the sample replies' own check) gets the sample.
  if (!body.isObject() || (!body.isMember("mon_list") && !body.isMember("rune_list")))
    return sample;
  const Json::Value monsters = arrayOr(player.member("USR_MON"));
  const Json::Value runes = arrayOr(player.member("USR_RUNE"));
  const Json::Value monList = arrayOr(body["mon_list"]);
  const Json::Value runeList = arrayOr(body["rune_list"]);
  // A list that is present but empty gets this far and is refused, unlike a body that has neither
  // list.
  if (monList.empty() && runeList.empty()) return refused("nothing to sell");

  Json::Value soldMonsters(Json::arrayValue);
  Json::Value soldRunes(Json::arrayValue);
  // Only whether pick() gave a reason matters here: a monster named twice gets the same message as
  // one not held.
  if (!pick(monList, monsters, soldMonsters).empty()) return refused("no such monster");
  if (!pick(runeList, runes, soldRunes).empty()) return refused("no such rune");
  std::set<int> locked;
  for (const Json::Value& row : arrayOr(player.member("USR_MON_LOCK")))
    locked.insert(intOf(row, "seq"));
  int gold = 0;
  // These rows are copies, so a refusal halfway through leaves no mark on the player's monsters.
  // Monsters at 300 and 200 and a rune at 50 raise 1000 gold to 1550.
  for (Json::Value& row : soldMonsters) {
    if (locked.count(intOf(row, "seq"))) return refused("locked monster");
    gold += intOf(row, "sell_mon_price");
    row["del_yn"] = true;
  }
  for (Json::Value& row : soldRunes) {
    if (intOf(row, "equip_yn") != 0) return refused("fitted rune");
    gold += intOf(row, "sell_price");
    row["del_yn"] = 1;
  }

  Json::Value user = player.member("USR");
  user["gold"] = intOf(user, "gold") + gold;
  Json::Value reply = sample;
  reply["USR"] = user;
  reply["UPDATE_MONSTER"] = soldMonsters;
  reply["UPDATE_RUNE"] = soldRunes;
  // Past this point nothing refuses. The gold and both shortened lists have to be kept together,
  // or sold rows could be sold again or go unpaid.
  player.keep("USR", user);
  player.keep("USR_MON", without(monsters, soldMonsters));
  player.keep("USR_RUNE", without(runes, soldRunes));
  return reply;
}

}  // namespace MonsterSellReply
