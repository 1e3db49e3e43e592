/*
 * Plays one guild match in memory, built from the sample opponents. Entering a battle notes the
 * chosen opponent in pendingEnemy_, reporting its result settles that opponent and adds a result
 * row and points, and the info request shows where the match stands. setSamples() has to come
 * first, or there is nobody to fight; a successful "/login" or "/welcome" begins the match again.
 * answer() holds mutex_ throughout, and the private methods rely on that instead of locking.
 */
#include "GuildMatchReply.h"

#include "JsonFields.h"
#include "ReplyState.h"

namespace {

using JsonFields::arrayOr;
using JsonFields::intOf;
using JsonFields::textOf;
using ReplyState::succeeded;
using ReplyState::withState;

constexpr int kMatchRunning = 1;
constexpr int kPointsPerWin = 3;

Json::Value refused(int state, const char* message) {
  Json::Value reply = ReplyState::stateOnly(state);
  reply["RESULT"]["err_msg"] = message;
  return reply;
}

}  // namespace

void GuildMatchReply::setSamples(const std::map<std::string, Json::Value>& replies) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto entry = replies.find("/dungeonEnt");
  if (entry != replies.end()) sampleFighters_ = arrayOr(entry->second["PARTY_DATA"]);
  const auto info = replies.find("/guildMatchInfo");
  // Without this sample start() is not run, so the match stays as it was.
  if (info == replies.end()) return;
  const Json::Value& sample = info->second;
  sampleOpponents_ = arrayOr(sample["GUILD_MATCH_ENEMY"]);
  sampleStats_ = arrayOr(sample["GUILD_MATCH_ENEMY_STAT"]);
  const std::string name = textOf(sample["GUILD_MATCH_INFO"], "enemy_g_name");
  if (!name.empty()) rivalName_ = name;
  seasonSeconds_ = intOf(sample["GUILD_SEASON"], "season_remain_sec");
  start();
}

void GuildMatchReply::start() {
  opponents_ = Json::Value(Json::arrayValue);
  // Each row is a copy, so the samples stay unmarked for the next start. Account 0 means not yet
  // fought, which enter() tests.
  for (Json::Value row : sampleOpponents_) {
    // Nobody of the player's guild has fought them yet.
    row["account"] = 0;
    row["nickname"] = "";
    opponents_.append(row);
  }
  results_ = Json::Value(Json::arrayValue);
  // A pending enemy of 0 means no battle was entered, because opponent() finds nothing for 0.
  points_ = rivalPoints_ = pendingEnemy_ = 0;
}

Json::Value GuildMatchReply::answer(const std::string& path, const Json::Value& body,
                                    const Json::Value& reply, const Json::Value& guild,
                                    const PlayerMember& playerMember) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Json::Value player = playerMember("USR");
  if (path == "/login" || path == "/welcome") {
    // A failed login leaves the running match alone.
    if (succeeded(reply)) start();
    return reply;
  }
  // A reply that already failed passes through, so it neither enters a battle nor scores.
  if (!succeeded(reply)) return reply;
  if (path == "/guildMatchInfo") {
    if (!guild["GUILD_MASTER"].isObject()) return refused(1, "You are not in a guild");
    Json::Value answered = matchInfo(guild);
    if (reply.isMember("USR")) answered["USR"] = reply["USR"];
    return answered;
  }
  if (path == "/guildMatchEnt") return enter(body, guild, playerMember);
  if (path == "/guildMatchResult") return report(body, reply, player);
  return reply;
}

Json::Value GuildMatchReply::matchInfo(const Json::Value& guild) const {
  const Json::Value& record = guild["GUILD_MASTER"];
  Json::Value reply = ReplyState::stateOnly(0);
  Json::Value season(Json::objectValue);
  season["status"] = kMatchRunning;
  season["remain_sec"] = seasonSeconds_;
  reply["GUILD_SEASON"] = season;
  Json::Value info(Json::objectValue);
  info["match_point"] = points_;
  info["target_match_point"] = rivalPoints_;
  info["g_nm"] = textOf(record, "g_nm");
  info["target_g_nm"] = rivalName_;
  reply["GUILD_MATCH_INFO"] = info;
  reply["GUILD_MATCH_ENEMY"] = opponents_;
  reply["GUILD_MATCH_ENEMY_STAT"] = sampleStats_;
  reply["GUILD_MATCH_RESULT"] = results_;
  reply["GUILD_SEASON_RECORD"] = Json::Value(Json::arrayValue);
  Json::Value ranking(Json::arrayValue);
  int rank = 0;
  for (const Json::Value& member : arrayOr(guild["GUILD_MEMBER"])) {
    Json::Value row(Json::objectValue);
    // Ranks follow the order of the member list: the first gets 1, the second 2, with no sorting.
    row["rank"] = ++rank;
    row["lv"] = intOf(member, "lv");
    row["nickname"] = textOf(member, "nickname");
    row["g_exp"] = 0;
    row["g_exp_per"] = 0;
    ranking.append(row);
  }
  reply["GUILD_MEMBER_RANK"] = ranking;
  Json::Value own(Json::objectValue);
  for (const char* count : {"g_match_win", "g_match_lose", "g_match_draw"})
    own[count] = intOf(record, count);
  reply["MY_GUILD_RANK"] = own;
  return reply;
}

Json::Value GuildMatchReply::enter(const Json::Value& body, const Json::Value& guild,
                                   const PlayerMember& playerMember) {
  const Json::Value player = playerMember("USR");
  if (!guild["GUILD_MASTER"].isObject()) return refused(Refusal_NoMatch, "There is no match");
  const Json::Value* enemy = opponent(intOf(body, "enemy_account"));
  if (!enemy) return refused(Refusal_NoOpponent, "There is no such opponent");
  // The result row is what counts as an attack, and report() writes it. Until then a player may
  // enter again, and the later opponent replaces the pending one.
  if (hasAttacked(intOf(player, "account")))
    return refused(Refusal_AlreadyAttacked, "You have already attacked in this match");
  if (intOf(*enemy, "account") != 0)
    return refused(Refusal_OpponentFought, "That opponent has already been fought");
  pendingEnemy_ = intOf(*enemy, "enemy_account");
  Json::Value reply = ReplyState::stateOnly(0);
  if (player.isObject()) reply["USR"] = player;
  const Json::Value team = playerMember("USR_PARTY_GUILD");
  Json::Value fighters(Json::arrayValue);
  for (const Json::Value& fighter : sampleFighters_) {
    const int seq = intOf(fighter, "seq");
    for (const char* place : {"mon_leader", "mon_1", "mon_2", "mon_3", "mon_4"}) {
      // Keeps the fighters whose "seq" stands in one of the team's five places. Places holding 0
      // are empty: with a leader of 7 and the rest 0, only fighter 7 is sent.
      if (seq != 0 && intOf(team, place) == seq) fighters.append(fighter);
    }
  }
  reply["PARTY_DATA"] = fighters;
  return reply;
}

Json::Value GuildMatchReply::report(const Json::Value& body, const Json::Value& reply,
                                    const Json::Value& player) {
  Json::Value* enemy = opponent(pendingEnemy_);
  if (!enemy) return refused(1, "No guild battle was entered");
  // Cleared at once, so sending the same result again is refused and not counted twice.
  pendingEnemy_ = 0;
  const bool won = intOf(body, "clear_yn") == 1;
  // A win with "mon_cnt" 2 gives 3 + 2 = 5 points; without a win it is 0 whatever "mon_cnt" says.
  const int gained = won ? kPointsPerWin + intOf(body, "mon_cnt") : 0;
  (*enemy)["account"] = intOf(player, "account");
  (*enemy)["nickname"] = textOf(player, "nickname");
  Json::Value row(Json::objectValue);
  row["account"] = intOf(player, "account");
  row["nickname"] = textOf(player, "nickname");
  row["enemy_account"] = intOf(*enemy, "enemy_account");
  row["enemy_nickname"] = textOf(*enemy, "enemy_nickname");
  row["enemy_yn"] = 0;
  row["match_point"] = gained;
  results_.append(row);
  points_ += gained;
  Json::Value answered = withState(reply, 0);
  Json::Value point(Json::objectValue);
  point["point"] = points_;
  answered["MATCH_POINT"] = point;
  answered["GUILD_MATCH_RESULT"] = results_;
  return answered;
}

// The pointer leads into opponents_, so report() can mark the row through it; it is good only
// until start() rebuilds the list.
Json::Value* GuildMatchReply::opponent(int enemyAccount) {
  for (Json::Value& row : opponents_) {
    if (enemyAccount != 0 && intOf(row, "enemy_account") == enemyAccount) return &row;
  }
  return nullptr;
}

bool GuildMatchReply::hasAttacked(int account) const {
  for (const Json::Value& row : results_) {
    if (intOf(row, "account") == account) return true;
  }
  return false;
}
