/*
 * Plays out raids for one player over state kept in memory between requests. A successful login or
 * welcome fills the raid list, part counts and configuration; later requests pass through answer,
 * which checks the body, takes over the caller's player record and hands a copy of the reply to
 * the method for the path. Owner and seq together identify a raid, and the same pair keys the
 * damage rows that results write and the ranking reads. A raid's flags carry its progress: a
 * result needs an entry, and a reward needs an entry and an end. A refusal leaves the kept raids,
 * parts and damage unchanged.
 */
#include "RaidReply.h"

#include <algorithm>
#include <vector>

#include "JsonFields.h"
#include "ReplyState.h"

using JsonFields::intOf;
using JsonFields::textOf;

namespace {

constexpr int kSpecialKey = 49;
constexpr int kFirstPiece = 63;
constexpr int kLastPiece = 68;

// Part ids 35 to 39 and 49 count as keys; 40 or 48 does not.
bool isKey(int partId) { return (partId >= 35 && partId <= 39) || partId == kSpecialKey; }

Json::Value refusal(int state, const char* message) {
  Json::Value refused(Json::objectValue);
  refused["RESULT"]["state"] = state;
  refused["RESULT"]["err_msg"] = message;
  return refused;
}

// Returns a copy, so edits do not reach the list. An empty or malformed list gives an empty object
// that callers can still fill in.
Json::Value firstRow(const Json::Value& list) {
  return list.isArray() && !list.empty() && list[0].isObject() ? list[0]
                                                               : Json::Value(Json::objectValue);
}

}  // namespace

// Login and welcome are not listed here, yet answer must receive them too, since they start the
// kept state.
bool RaidReply::covers(const std::string& path) {
  return path == "/raidList" || path == "/raidCreate" || path == "/raidEnt" ||
         path == "/raidResult" || path == "/raidRank" || path == "/raidReward" ||
         path == "/capsuleAttr";
}

Json::Value RaidReply::answer(const std::string& path, const Json::Value& body,
                              const Json::Value& reply, const Json::Value& player,
                              const Samples& samples) {
  // Held for the whole request because the private methods share the members without locking. The
  // mutex is not recursive, so `samples` must not call back into answer.
  std::lock_guard<std::mutex> lock(mutex_);
  if (path == "/login" || path == "/welcome") {
    // A failed login leaves the former player's raids and parts in place.
    if (!ReplyState::succeeded(reply)) return reply;
    loggedIn_ = true;
    parts_.clear();
    for (const Json::Value& part : JsonFields::arrayOr(reply["USR_PART"]))
      parts_[intOf(part, "part_id")] = intOf(part, "part_cnt");
    raids_ = JsonFields::arrayOr(samples("/raidList")["USR_RAID"]);
    config_ = reply["DATA_INFO"];
    damage_.clear();
    // The numbering can restart because raids created under the old numbers went with the former
    // list.
    nextSeq_ = kFirstNewSeq;
    nextMonsterSeq_ = kFirstNewMonsterSeq;
    return reply;
  }
  if (!loggedIn_ || !covers(path) || !ReplyState::succeeded(reply) || !player.isObject())
    return reply;
  // A body without what it must name gets the sample reply, as the server's other paths do.
  const bool namesPart = body.isObject() && body["part_id"].isIntegral();
  const bool namesRaid = body.isObject() && body["owner"].isIntegral() && body["seq"].isIntegral();
  // Creating and trading need a part id, the other paths a raid's owner and seq, and "/raidList"
  // needs nothing from the body.
  if ((path == "/raidCreate" || path == "/capsuleAttr") ? !namesPart
                                                        : path != "/raidList" && !namesRaid)
    return reply;
  // Replaced on each request that gets this far, so stamina spent in enter lasts only if the
  // caller keeps the "USR" it is sent.
  user_ = player;
  if (path == "/raidCreate") return create(body, reply, samples);
  if (path == "/raidEnt") return enter(body, reply);
  if (path == "/raidResult") return result(body, reply);
  if (path == "/raidRank") return rank(body, reply);
  if (path == "/raidReward") return reward(body, reply);
  if (path == "/capsuleAttr") return trade(body, reply);
  Json::Value listed = reply;
  listed["USR_RAID"] = raids_;
  return listed;
}

// Points into raids_, so what callers write through it stays in the kept list. Null when no raid
// has both numbers.
Json::Value* RaidReply::raidOf(const Json::Value& body) {
  for (Json::Value& raid : raids_) {
    if (intOf(raid, "owner") == intOf(body, "owner") && intOf(raid, "seq") == intOf(body, "seq"))
      return &raid;
  }
  return nullptr;
}

// Looks up with find, as operator[] would add an entry for each part asked about.
int RaidReply::partCount(int partId) const {
  const auto found = parts_.find(partId);
  return found == parts_.end() ? 0 : found->second;
}

// The row carries the new total, not the difference, and goes after rows the reply already has.
void RaidReply::setPartCount(Json::Value& reply, int partId, int count) {
  parts_[partId] = count;
  Json::Value row(Json::objectValue);
  row["part_id"] = partId;
  row["part_cnt"] = count;
  if (!reply["UPDATE_PART"].isArray()) reply["UPDATE_PART"] = Json::Value(Json::arrayValue);
  reply["UPDATE_PART"].append(row);
}

// Spends one key per raid: with 3 keys of part 35, the reply reports 2 left, and the first raid
// after a login gets seq 9001.
Json::Value RaidReply::create(const Json::Value& body, Json::Value reply, const Samples& samples) {
  const int key = intOf(body, "part_id");
  if (!isKey(key) || partCount(key) <= 0) return refusal(kRefusedState, "no such raid key");
  Json::Value raid = firstRow(samples("/raidCreate")["USR_RAID"]);
  raid["owner"] = intOf(user_, "account");
  raid["owner_nickname"] = textOf(user_, "nickname");
  // Must stay unique per owner, or raidOf would find the wrong raid and two raids would share a
  // damage row.
  raid["seq"] = nextSeq_++;
  raid["raid_scroll"] = key;
  raid["mon_boss_hp"] = intOf(raid, "mon_boss_hp_max");
  raid["ent_member"] = 0;
  // The sample row may carry set flags; a leftover finish_yn or clear_yn would make enter refuse
  // the new raid.
  for (const char* flag : {"finish_yn", "clear_yn", "reward_yn", "try_yn"}) raid[flag] = 0;
  raids_.append(raid);
  setPartCount(reply, key, partCount(key) - 1);
  reply["USR_RAID"] = raids_;
  return reply;
}

Json::Value RaidReply::enter(const Json::Value& body, Json::Value reply) {
  Json::Value* raid = raidOf(body);
  if (!raid || intOf(*raid, "finish_yn") == 1 || intOf(*raid, "clear_yn") == 1)
    return refusal(kRaidOverState, "the raid is over");
  // A player who has entered before already holds a place, so a full raid still lets that player
  // back in and the member count stays.
  const bool tried = intOf(*raid, "try_yn") != 0;
  if (!tried && intOf(*raid, "ent_member") >= intOf(*raid, "limit_member"))
    return refusal(kRaidFullState, "the raid is full");
  const int stamina = intOf(user_, "stamina");
  // Stamina equal to the cost is enough: 10 against a cost of 10 leaves 0.
  if (stamina < intOf(*raid, "stamina")) return refusal(kStaminaShortState, "too little stamina");
  user_["stamina"] = stamina - intOf(*raid, "stamina");
  if (!tried) (*raid)["ent_member"] = intOf(*raid, "ent_member") + 1;
  (*raid)["try_yn"] = 1;
  Json::Value boss = firstRow(reply["RAID_DATA"]);
  boss["owner"] = intOf(*raid, "owner");
  boss["seq"] = intOf(*raid, "seq");
  boss["mon_id"] = intOf(*raid, "mon_boss");
  boss["mon_lv"] = intOf(*raid, "mon_boss_lv");
  // The boss keeps the wounds of earlier results, so a second entry meets it at its remaining hit
  // points.
  boss["hp"] = intOf(*raid, "mon_boss_hp");
  reply["RAID_DATA"] = Json::Value(Json::arrayValue);
  reply["RAID_DATA"].append(boss);
  reply["USR"] = user_;
  return reply;
}

Json::Value RaidReply::result(const Json::Value& body, Json::Value reply) {
  Json::Value* raid = raidOf(body);
  if (!raid || intOf(*raid, "try_yn") == 0)
    return refusal(kRefusedState, "the raid was not entered");
  // Negative damage counts as 0, so a result cannot heal the boss. A hit of 500 on 300 hit points
  // leaves 0, while the player's row still gains the full 500.
  const int damage = std::max(intOf(body, "damage"), 0);
  const int left = std::max(intOf(*raid, "mon_boss_hp") - damage, 0);
  (*raid)["mon_boss_hp"] = left;
  if (left == 0) {
    (*raid)["clear_yn"] = 1;
    (*raid)["finish_yn"] = 1;
  }
  // The first result on a raid creates the row; later ones add to its damage and tries.
  Json::Value& row = damage_[{intOf(*raid, "owner"), intOf(*raid, "seq")}];
  row["account"] = intOf(user_, "account");
  row["nickname"] = textOf(user_, "nickname");
  row["damage"] = intOf(row, "damage") + damage;
  row["try"] = intOf(row, "try") + 1;
  const int most = intOf(*raid, "mon_boss_hp_max");
  // The share is of the boss's full hit points: 250 in total against 1000 gives 25.0. A maximum of
  // 0 would divide by zero, so it gives 0.0.
  row["damage_per"] = most > 0 ? intOf(row, "damage") * 100.0 / most : 0.0;
  reply["USR_RAID"] = raids_;
  return reply;
}

Json::Value RaidReply::rank(const Json::Value& body, Json::Value reply) {
  if (!raidOf(body)) return refusal(kRefusedState, "no such raid");
  // The other players' rows as the server has them, the player's own from its results.
  std::vector<Json::Value> rows;
  const int account = intOf(user_, "account");
  for (const Json::Value& row : JsonFields::arrayOr(reply["RAID_RANK"])) {
    // Drops the sample's row for this account, so the player is not ranked twice. Without a result
    // yet, the player has no row at all.
    if (intOf(row, "account") != account) rows.push_back(row);
  }
  const auto own = damage_.find({intOf(body, "owner"), intOf(body, "seq")});
  if (own != damage_.end()) rows.push_back(own->second);
  // The sort is stable and the player's row was added last, so on equal damage the player ranks
  // behind the others: 500, 300 and an own 300 give the player rank 3.
  std::stable_sort(rows.begin(), rows.end(), [](const Json::Value& a, const Json::Value& b) {
    return intOf(a, "damage") > intOf(b, "damage");
  });
  reply["RAID_RANK"] = Json::Value(Json::arrayValue);
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i]["rank"] = static_cast<int>(i) + 1;
    reply["RAID_RANK"].append(rows[i]);
  }
  return reply;
}

Json::Value RaidReply::reward(const Json::Value& body, Json::Value reply) {
  Json::Value* raid = raidOf(body);
  const bool over = raid && (intOf(*raid, "finish_yn") == 1 || intOf(*raid, "clear_yn") == 1);
  // `over` is false for an unknown raid, so the test stops before the null pointer is read. The
  // reward flag set below makes a second request fail here.
  if (!over || intOf(*raid, "try_yn") == 0 || intOf(*raid, "reward_yn") != 0)
    return refusal(kRefusedState, "no reward waits");
  (*raid)["reward_yn"] = 1;
  const Json::Value box = firstRow(reply["RAID_BOX_REWARD"]);
  // Only this reward type changes the kept parts: 4 held and a reward_value of 3 make 7. Other
  // types go out in the reply without being kept here.
  if (intOf(box, "reward_type") == 5) {
    const int part = intOf(box, "reward_item");
    setPartCount(reply, part, partCount(part) + intOf(box, "reward_value"));
  }
  reply["USR_RAID"] = raids_;
  return reply;
}

Json::Value RaidReply::trade(const Json::Value& body, Json::Value reply) {
  const int piece = intOf(body, "part_id");
  // Each piece has its own price in the login's configuration, such as "attr_gacha_require_63" for
  // part 63.
  const std::string need = "attr_gacha_require_" + std::to_string(piece);
  const int required = intOf(config_, need.c_str());
  // A requirement of 0 or less is refused too, so no trade is free.
  if (piece < kFirstPiece || piece > kLastPiece || partCount(piece) < required || required <= 0)
    return refusal(kRefusedState, "not enough pieces");
  setPartCount(reply, piece, partCount(piece) - required);
  Json::Value monsters(Json::arrayValue);
  for (Json::Value monster : JsonFields::arrayOr(reply["INSERT_MONSTER"])) {
    // Fresh numbers keep repeated trades from handing out the same monster seq twice: 70001, then
    // 70002.
    monster["seq"] = nextMonsterSeq_++;
    monsters.append(monster);
  }
  reply["INSERT_MONSTER"] = monsters;
  return reply;
}
