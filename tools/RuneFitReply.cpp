/*
 * Fits runes to monsters and takes them off, checking each request against the kept runes before
 * changing anything. A successful login only marks those runes stale; the next request reads them
 * anew through the player lookup, and successful replies on other paths add or replace records.
 * Both operations change the kept rune in place but only a copy of the monster, which reaches the
 * caller in "UPDATE_MONSTER"; nothing here writes it back to KeptMonsters.
 */
#include "RuneFitReply.h"

#include <utility>

#include "JsonFields.h"
#include "KeptMonsters.h"
#include "ReplyState.h"
#include "basecamp/RuneBoard.h"

namespace {

using JsonFields::intOf;
using ReplyState::succeeded;

Json::Value refused(const std::string& message) {
  Json::Value reply(Json::objectValue);
  reply["RESULT"]["state"] = RuneFitReply::kRefusedState;
  reply["RESULT"]["err_msg"] = message;
  return reply;
}

// The flag may come as a boolean or as a number, and both forms are read.
bool isGone(const Json::Value& record) {
  const Json::Value& gone = record["del_yn"];
  return gone.isBool() ? gone.asBool() : intOf(gone) != 0;
}

// The monster's 16 fitted rune seqs, 0 for none.
Json::Value fittedOf(const Json::Value& monster) {
  // Fills a missing or short list with 0, so callers can index each cell of the board without a
  // size check.
  Json::Value fitted(Json::arrayValue);
  const Json::Value& kept = monster["rune_equip"];
  for (Json::ArrayIndex i = 0; i < RuneBoard::kCellCount; ++i)
    fitted.append(kept.isArray() && i < kept.size() ? intOf(kept[i]) : 0);
  return fitted;
}

// A row replaces the whole record of the same seq. Seqs below 1 are skipped, as 0 stands for an
// empty cell.
void keepRecords(std::map<int, Json::Value>& records, const Json::Value& rows) {
  if (!rows.isArray()) return;
  for (const Json::Value& row : rows) {
    const int seq = intOf(row, "seq");
    if (seq > 0) records[seq] = row;
  }
}

}  // namespace

Json::Value RuneFitReply::answer(const std::string& path, const Json::Value& body,
                                 const Json::Value& reply, KeptMonsters& monsters,
                                 const PlayerLookup& player) {
  // Covers the callbacks as well, so neither the player lookup nor the monster store may call back
  // into answer.
  std::lock_guard<std::mutex> lock(mutex_);
  if (path == "/login" || path == "/welcome") {
    if (succeeded(reply)) loaded_ = false;
    return reply;
  }
  // Must come before take: loading clears the map and would drop runes just taken from this reply.
  load(player);
  if (!succeeded(reply)) return reply;
  const bool fitting = path == "/monsterRuneEquip";
  if (!fitting && path != "/monsterRuneUnEquip") {
    take(reply);
    return reply;
  }
  // A body that names no monster (the sample replies' own check) gets the reply as it stands.
  if (!body.isObject() || !body.isMember("mon_seq")) return reply;
  return fitting ? equip(body, reply, monsters) : unequip(body, reply, monsters, player);
}

void RuneFitReply::load(const PlayerLookup& player) {
  if (loaded_) return;
  // Set even if the lookup returns no list; the player then has no runes until a reply hands some
  // out or a new login succeeds.
  loaded_ = true;
  runes_.clear();
  keepRecords(runes_, player("USR_RUNE"));
}

void RuneFitReply::take(const Json::Value& reply) {
  // Updates come second, so they win over an insert of the same seq in one reply.
  for (const char* member : {"INSERT_RUNE", "UPDATE_RUNE"}) keepRecords(runes_, reply[member]);
}

// A destroyed rune stays in the map with its del_yn set, and this check is what keeps it from
// being fitted again.
Json::Value* RuneFitReply::runeOf(int seq) {
  const auto found = runes_.find(seq);
  return found == runes_.end() || isGone(found->second) ? nullptr : &found->second;
}

// Finds the new rune by comparing the asked board with the present one. With 12 on cell 1, a
// request of 7, 12 and then zeros differs only at cell 0, so rune 7 is to go there.
Json::Value RuneFitReply::equip(const Json::Value& body, const Json::Value& reply,
                                KeptMonsters& monsters) {
  Json::Value monster = monsters.record(intOf(body, "mon_seq"));
  if (!monster.isObject()) return refused("no such monster");
  const Json::Value& asked = body["mon_rune"];
  if (!asked.isArray() || asked.size() != static_cast<Json::ArrayIndex>(RuneBoard::kCellCount))
    return refused("mon_rune needs 16 cells");
  const Json::Value fitted = fittedOf(monster);
  int anchor = -1;
  for (Json::ArrayIndex i = 0; i < asked.size(); ++i) {
    if (!asked[i].isIntegral()) return refused("mon_rune holds rune seqs");
    if (asked[i].asInt() == fitted[i].asInt()) continue;
    // Refuses a second difference and any change to an occupied cell, so this path can neither
    // remove nor swap a rune.
    if (anchor >= 0 || fitted[i].asInt() != 0) return refused("one new rune on a free cell");
    anchor = static_cast<int>(i);
  }
  if (anchor < 0) return refused("no new rune");
  const int runeSeq = asked[anchor].asInt();
  Json::Value* rune = runeOf(runeSeq);
  if (!rune) return refused("no such rune");
  // The flag belongs to the rune, not the monster, so this also stops a rune that sits on another
  // monster.
  if (intOf(*rune, "equip_yn") != 0) return refused("the rune is fitted already");

  bool open[RuneBoard::kCellCount] = {};
  int seqs[RuneBoard::kCellCount] = {};
  // The const view matters: reading a missing member of a non-const value would insert a null
  // "rune_slot", which would then go out with the monster.
  const Json::Value& slots = std::as_const(monster)["rune_slot"];
  for (int i = 0; i < RuneBoard::kCellCount; ++i) {
    const Json::ArrayIndex at = static_cast<Json::ArrayIndex>(i);
    // A cell without a slot entry counts as closed.
    const Json::Value slot = slots.isArray() && at < slots.size() ? slots[at] : Json::Value();
    open[i] = slot.isBool() ? slot.asBool() : intOf(slot) != 0;
    seqs[i] = fitted[at].asInt();
  }
  // The board needs shapes, so each fitted seq is turned into its rune's tile; a rune that is
  // unknown or gone gives 0.
  const RuneBoard::Cells cells = RuneBoard::boardOf(open, seqs, [this](int seq) {
    const Json::Value* fittedRune = runeOf(seq);
    return fittedRune ? intOf(*fittedRune, "rune_tile") : 0;
  });
  if (!RuneBoard::equipEnableIndex(cells, intOf(*rune, "rune_tile"), anchor))
    return refused("the rune does not fit there");

  // The request has passed each check by now, so a refusal above leaves the kept rune as it was.
  monster["rune_equip"] = asked;
  (*rune)["equip_yn"] = 1;
  Json::Value answered = reply;
  answered["UPDATE_MONSTER"] = Json::Value(Json::arrayValue);
  answered["UPDATE_MONSTER"].append(monster);
  answered["UPDATE_RUNE"] = Json::Value(Json::arrayValue);
  answered["UPDATE_RUNE"].append(*rune);
  return answered;
}

Json::Value RuneFitReply::unequip(const Json::Value& body, const Json::Value& reply,
                                  KeptMonsters& monsters, const PlayerLookup& player) {
  Json::Value monster = monsters.record(intOf(body, "mon_seq"));
  if (!monster.isObject()) return refused("no such monster");
  const int runeSeq = intOf(body, "rune_seq");
  Json::Value fitted = fittedOf(monster);
  int anchor = -1;
  for (Json::ArrayIndex i = 0; i < fitted.size(); ++i) {
    // Empty cells hold 0, so without the test for a positive seq a request for rune 0 would match
    // one of them.
    if (runeSeq > 0 && fitted[i].asInt() == runeSeq) anchor = static_cast<int>(i);
  }
  Json::Value* rune = runeOf(runeSeq);
  if (anchor < 0 || !rune) return refused("the rune is not on that monster");
  const Json::Value& destroy = body["del_yn"];
  if (!destroy.isIntegral() || (destroy.asInt() != 0 && destroy.asInt() != 1))
    return refused("del_yn is 0 or 1");

  Json::Value answered = reply;
  // Only removal costs gold; destroying the rune skips the price and leaves "USR" as the reply had
  // it.
  if (destroy.asInt() == 0) {
    const int price = intOf(*rune, "unequip_price");
    // The reply's own record comes first, as it may be newer than what the lookup returns.
    Json::Value user = reply["USR"].isObject() ? reply["USR"] : player("USR");
    const int gold = intOf(user, "gold");
    // Refused before the rune is touched. Gold equal to the price is enough: 300 against 300
    // leaves 0.
    if (!user.isObject() || gold < price) return refused("not enough gold");
    user["gold"] = gold - price;
    answered["USR"] = user;
  }
  // Frees only the anchor cell, since the list holds the seq there and not on the other cells the
  // shape covers.
  fitted[static_cast<Json::ArrayIndex>(anchor)] = 0;
  monster["rune_equip"] = fitted;
  (*rune)["equip_yn"] = 0;
  (*rune)["del_yn"] = destroy.asInt();
  answered["UPDATE_MONSTER"] = Json::Value(Json::arrayValue);
  answered["UPDATE_MONSTER"].append(monster);
  answered["UPDATE_RUNE"] = Json::Value(Json::arrayValue);
  answered["UPDATE_RUNE"].append(*rune);
  return answered;
}
