/*
 * Creates players on "/welcome" and answers their later logins from memory. A new player is a copy
 * of the sample login whose identity, level, monsters, pages and lists are replaced, stored by
 * account id; login() returns that copy once the password matches. The nicknames taken and the
 * players share one mutex, and entries are added but not removed.
 */
#include "TutorialReply.h"

#include <algorithm>

#include "GameServer.h"
#include "JsonFields.h"
#include "ReplyState.h"
#include "TutorialDungeonReply.h"

namespace {

constexpr int kStarters[] = {27, 114, 161, 208, 339, 342};
constexpr int kMinLetters = 2;
constexpr int kMaxLetters = 10;

// What a player who has only just begun owns of the members the sample player has.
const char* const kEmptiedLists[] = {"USR_PART",       "USR_DUNGEON",     "USR_MASTERY",
                                     "USR_COLLECTION", "USR_RUNE",        "USR_MON_PIECE",
                                     "USR_MON_LOCK",   "USR_ACHIEVE_LIST"};
const char* const kDecks[] = {"USR_PARTY_ARENA", "USR_PARTY_GUILD", "USR_PARTY_TOWER"};

// A deck or team page led by the starter, empty otherwise.
void ledByStarter(Json::Value& places) {
  for (const std::string& name : places.getMemberNames()) {
    // This also zeroes "mon_leader", so the leader has to be set after the loop.
    if (name.rfind("mon_", 0) == 0) places[name] = 0;
  }
  // 1 is the "seq" newPlayer gives the starter, not a "mon_id"; the two must change together.
  places["mon_leader"] = 1;
}

Json::Value newPlayer(const Json::Value& sampleLogin, int account, const std::string& pwd,
                      const std::string& nickname, int monId) {
  // Members not replaced below stay as the sample player has them.
  Json::Value player = sampleLogin;
  Json::Value& user = player["USR"];
  user["account"] = account;
  user["pwd"] = pwd;
  user["nickname"] = nickname;
  user["lv"] = 1;
  user["exp"] = user["min_exp"] = 0;
  user["g_id"] = 0;
  user["gpgs_account"] = "";
  const Json::Value sampleMonsters = JsonFields::arrayOr(sampleLogin["USR_MON"]);
  player["USR_MON"] = Json::Value(Json::arrayValue);
  player["USR_MON"].append(TutorialReply::newMonster(
      sampleMonsters.empty() ? Json::Value() : sampleMonsters[0], 1, monId));
  Json::Value pages = JsonFields::arrayOr(sampleLogin["USR_PARTY"]);
  for (Json::Value& page : pages) {
    const bool first = JsonFields::intOf(page, "seq") == 0;
    ledByStarter(page);
    // For pages after the first, ledByStarter serves to clear the places, and the leader it set is
    // taken back here.
    if (!first) page["mon_leader"] = 0;
  }
  player["USR_PARTY"] = pages;
  for (const char* deck : kDecks) {
    if (player[deck].isObject()) ledByStarter(player[deck]);
  }
  for (const char* list : kEmptiedLists) {
    // A list the sample login lacks is not added.
    if (player.isMember(list)) player[list] = Json::Value(Json::arrayValue);
  }
  // Has to follow the loop above, which empties "USR_DUNGEON" as well.
  player["USR_DUNGEON"] = TutorialDungeonReply::firstDungeons();
  Json::Value seen(Json::objectValue);
  seen["mon_id"] = monId;
  seen["cnt"] = 1;
  player["USR_COL_MON"] = Json::Value(Json::arrayValue);
  player["USR_COL_MON"].append(seen);
  Json::Value quest(Json::objectValue);
  quest["quest_id"] = TutorialReply::kFirstHomeQuest;
  quest["act_value"] = 1;
  quest["progress_act_value"] = 0;
  quest["progress"] = 0;
  quest["remain_sec"] = 0;
  player["USR_QUEST"] = Json::Value(Json::arrayValue);
  player["USR_QUEST"].append(quest);
  return player;
}

}  // namespace

Json::Value TutorialReply::newMonster(const Json::Value& model, int seq, int monId) {
  // With no usable model, the record holds just the six fields set below.
  Json::Value monster = model.isObject() ? model : Json::Value(Json::objectValue);
  monster["seq"] = seq;
  monster["mon_id"] = monId;
  monster["mon_lv"] = 1;
  monster["mon_exp"] = 0;
  monster["mon_min_exp"] = 0;
  monster["enhance_lv"] = 0;
  return monster;
}

Json::Value TutorialReply::answer(const std::string& path, const Json::Value& body,
                                  const Json::Value& reply, const Json::Value& sampleLogin) {
  if (!ReplyState::succeeded(reply)) return reply;
  // A welcome without the tutorial's fields gets the sample as it stands.
  if (path == "/welcome" && body.isMember("nickname")) return welcome(body, reply, sampleLogin);
  if (path == "/login") return login(body, reply);
  return reply;
}

Json::Value TutorialReply::welcome(const Json::Value& body, const Json::Value& reply,
                                   const Json::Value& sampleLogin) {
  const std::string nickname = JsonFields::bodyText(body, "nickname");
  const int letters = GameUtil::getUTF8LetterCount(nickname);
  const int monId = JsonFields::intOf(body, "mon_id");
  // Both length limits are inclusive. The check comes before the nickname is recorded, so a
  // refused request leaves it free for another try.
  if (letters < kMinLetters || letters > kMaxLetters ||
      std::find(std::begin(kStarters), std::end(kStarters), monId) == std::end(kStarters)) {
    return ReplyState::stateOnly(GameServer::kBadRequestState);
  }
  // One lock covers the nickname test, its recording and the choice of account id, so two
  // simultaneous requests cannot get the same nickname or id.
  std::lock_guard<std::mutex> lock(mutex_);
  if (nicknames_.count(nickname) > 0 ||
      nickname == JsonFields::textOf(sampleLogin["USR"], "nickname")) {
    return ReplyState::stateOnly(kTakenState);
  }
  nicknames_.insert(nickname);
  // Ids follow the number of players: 20001, then 20002. They stay unique because players_ does
  // not shrink; removing an entry would let the next id overwrite an existing player.
  const int account = kFirstAccount + static_cast<int>(players_.size());
  const std::string pwd = "tutorial-pwd-" + std::to_string(account);
  Json::Value player = newPlayer(sampleLogin, account, pwd, nickname, monId);
  // The successful "RESULT" is stored with the player, so login() can return the record as a whole
  // reply.
  player["RESULT"] = reply["RESULT"];
  players_[account] = player;

  // The "ACCOUNT" fields go into a copy made after storing, so later login replies do not carry
  // them.
  Json::Value welcomed = player;
  welcomed["ACCOUNT"]["account"] = account;
  welcomed["ACCOUNT"]["pwd"] = pwd;
  welcomed["ACCOUNT"]["nickname"] = nickname;
  welcomed["ACCOUNT"]["lv"] = 1;
  return welcomed;
}

Json::Value TutorialReply::login(const Json::Value& body, const Json::Value& reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto player = players_.find(JsonFields::intOf(body, "account"));
  // An account not created here, such as the sample player's, keeps the reply it came with.
  if (player == players_.end()) return reply;
  if (JsonFields::bodyText(body, "pwd") != JsonFields::textOf(player->second["USR"], "pwd")) {
    return ReplyState::withState(reply, GameServer::kBadRequestState);
  }
  // This is the player as created: nothing in this class changes a stored record afterwards.
  return player->second;
}
