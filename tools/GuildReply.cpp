/*
 * Answers the guild requests from one player's state, which stays in the object between calls.
 * answer() holds the mutex for the whole request. A successful login rebuilds the state through
 * logIn(); any later successful reply refreshes player_ and goes through answerGuild(), which
 * picks a handler by path. A handler either changes the state and fills a fresh reply object, or
 * returns a Refusal with a nonzero state. Last, the kept guild id, attendance and points are
 * written over whatever "USR" the reply carries. The private methods take no lock themselves and
 * rely on answer() holding it.
 */
#include "GuildReply.h"

#include <algorithm>

#include "core/GameUtil.h"
#include "JsonFields.h"
#include "ReplyState.h"

namespace {

using JsonFields::arrayOr;
using JsonFields::bodyText;
using JsonFields::intOf;
using JsonFields::textOf;
using ReplyState::succeeded;

// Both bounds are inclusive and apply to the decoded name. The maximum also limits the text of a
// search.
constexpr int kNameMinLetters = 3;
constexpr int kNameMaxLetters = 8;
constexpr int kNoticeMaxLetters = 130;
// Stands in when the sample guild gives no positive "g_member_limit".
constexpr int kDefaultMemberLimit = 20;

// State 0 with an empty message is success, which is what a default Refusal turns into.
Json::Value resultOf(int state, const std::string& message) {
  Json::Value result(Json::objectValue);
  result["state"] = state;
  result["err_msg"] = message;
  return result;
}

}  // namespace

// A path absent from `replies` leaves the earlier sample in place. New goods reach the shop only
// at the next login, because logIn() copies them into goods_.
void GuildReply::setSamples(const std::map<std::string, Json::Value>& replies) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto info = replies.find("/guildInfo");
  if (info != replies.end()) sampleGuild_ = info->second;
  const auto found = replies.find("/guildSearch");
  if (found != replies.end()) otherGuilds_ = arrayOr(found->second["G_SEARCH_LIST"]);
  const auto shop = replies.find("/guildShopList");
  if (shop != replies.end()) sampleGoods_ = arrayOr(shop->second["GUILD_SHOP_LIST"]);
}

Json::Value GuildReply::answer(const std::string& path, const Json::Value& body,
                               const Json::Value& reply, const Json::Value& player) {
  // std::mutex is not recursive, so nothing called from here may call kept() or setSamples() on
  // the same object.
  std::lock_guard<std::mutex> lock(mutex_);
  if (path == "/login" || path == "/welcome") {
    // A failed login leaves the previous player's state untouched, and the login reply goes out
    // unchanged either way.
    if (succeeded(reply) && reply["USR"].isObject()) logIn(reply);
    return reply;
  }
  // A refusal set for the path stands as it is.
  if (!loggedIn_ || !succeeded(reply)) return reply;
  // The fresh record brings in values such as gems changed by other requests. The guild id,
  // attendance and points live in their own fields, so replacing player_ does not lose them.
  if (player.isObject()) player_ = player;
  Json::Value answered = reply;
  answerGuild(path, body.isObject() ? body : Json::Value(Json::objectValue), answered);
  // This also covers replies outside the guild paths: any of them with a "USR" object gets the
  // kept values, so the game does not see stale ones.
  if (answered.isObject() && answered.isMember("USR") && answered["USR"].isObject()) {
    answered["USR"]["g_id"] = guildId_;
    answered["USR"]["g_attend_avail"] = attendAvail_;
    answered["USR"]["g_point"] = guildPoints_;
  }
  return answered;
}

// Returns copies, so the caller can use them after the lock is released. Without a guild the
// master is null and the member list is an empty array.
Json::Value GuildReply::kept() {
  std::lock_guard<std::mutex> lock(mutex_);
  Json::Value guild(Json::objectValue);
  guild["GUILD_MASTER"] = guild_;
  guild["GUILD_MEMBER"] = members_;
  return guild;
}

// Everything tied to the previous player is reset before the guild is decided, so the early return
// below leaves a consistent state without a guild. nextGuildId_ is left alone, so guild ids given
// out by create() do not repeat after a new login.
void GuildReply::logIn(const Json::Value& login) {
  loggedIn_ = true;
  player_ = login["USR"];
  createPrice_ = intOf(login["DATA_INFO"], "guild_create_price");
  guildId_ = intOf(player_, "g_id");
  attendAvail_ = intOf(player_, "g_attend_avail");
  guildPoints_ = intOf(player_, "g_point");
  // A fresh copy of the samples, so the purchase counts of the last session are forgotten.
  goods_ = arrayOr(sampleGoods_);
  appliedTo_.clear();
  guild_ = Json::Value();
  members_ = Json::Value(Json::arrayValue);
  joinRequests_ = Json::Value(Json::arrayValue);
  // A guild id without a sample guild to back it is dropped to 0; otherwise guildId_ would name a
  // guild that has no record.
  if (guildId_ == 0 || !sampleGuild_["GUILD_MASTER"].isObject()) {
    guildId_ = 0;
    return;
  }
  guild_ = sampleGuild_["GUILD_MASTER"];
  // The sample record takes the player's own guild id, so a later "/guildInfo" for that id
  // matches.
  guild_["g_id"] = guildId_;
  members_ = arrayOr(sampleGuild_["GUILD_MEMBER"]);
  joinRequests_ = arrayOr(sampleGuild_["GUILD_APPLY_LIST"]);
  // The player must be in the member list: disband() counts on it when it takes a size of 1 to
  // mean the master is alone.
  if (!member(intOf(player_, "account"))) members_.append(playerRow());
}

void GuildReply::answerGuild(const std::string& path, const Json::Value& body, Json::Value& reply) {
  // Only the guild's own requests: a player without a guild still gets the others.
  if (path.rfind("/guild", 0) != 0) return;
  Json::Value answered(Json::objectValue);
  Refusal refusal;
  // guild_ being an object is the test for membership throughout; it is null otherwise.
  const bool inGuild = guild_.isObject();
  // The paths named here work without a guild. Any other path starting with "/guild", even one
  // with no branch below, is refused with state 1 when the player has none.
  const bool needsGuild = path != "/guildCreate" && path != "/guildSearch" &&
                          path != "/guildApply" && path != "/guildInfo" &&
                          path != "/guildShopList" && path != "/guildShopBuy" &&
                          path != "/guildRank";
  if (needsGuild && !inGuild) {
    refusal = {1, "You are not in a guild"};
  } else if (path == "/guildCreate") {
    refusal = create(body, answered);
  } else if (path == "/guildInfo") {
    // A missing or zero "g_id" asks for the player's own guild. Without a guild that still
    // succeeds, with an empty record and empty lists.
    const int asked = intOf(body, "g_id");
    if (asked != 0 && asked != guildId_) {
      refusal = {1, "There is no such guild"};
    } else {
      answered["USR"] = player();
      addGuild(answered, isMaster());
    }
  } else if (path == "/guildNotice") {
    refusal = changeNotice(body, answered);
  } else if (path == "/guildClose") {
    refusal = disband(answered);
  } else if (path == "/guildRetire") {
    refusal = leave(answered);
  } else if (path == "/guildMasterChange") {
    refusal = handOver(body, answered);
  } else if (path == "/guildMemberBan") {
    refusal = ban(body, answered);
  } else if (path == "/guildAccept") {
    refusal = accept(body);
  } else if (path == "/guildApplyList") {
    if (isMaster()) {
      answered["GUILD_APPLY_LIST"] = joinRequests_;
    } else {
      refusal = {1, "Only the guild master sees the join requests"};
    }
  } else if (path == "/guildSearch") {
    refusal = search(body, answered);
  } else if (path == "/guildApply") {
    refusal = apply(body);
  } else if (path == "/guildAttend") {
    refusal = attend(answered);
  } else if (path == "/guildRank") {
    // Starts from the incoming reply to keep its ranking rows; only the player's own row and the
    // result are replaced.
    answered = reply;
    const bool inGuild = guild_.isObject();
    Json::Value own(Json::objectValue);
    own["g_nm"] = inGuild ? guild_["g_nm"] : Json::Value("");
    for (const char* count :
         {"g_rank", "g_rank_point", "g_match_win", "g_match_lose", "g_match_draw"}) {
      own[count] = inGuild ? guild_[count] : Json::Value(0);
    }
    answered["MY_GUILD_RANK"] = own;
  } else if (path == "/guildShopList") {
    answered["GUILD_SHOP_LIST"] = goods_;
  } else if (path == "/guildShopBuy") {
    refusal = buy(body, answered);
  } else {
    // Leaves `reply` as it came in, since it is assigned only at the end of this method.
    return;
  }
  // A refused request answers with "RESULT" alone, whatever the handler had filled in before.
  if (refusal.state != 0) answered = Json::Value(Json::objectValue);
  answered["RESULT"] = resultOf(refusal.state, refusal.message);
  reply = answered;
}

// All checks come before the first change, so a refused request costs no gems and leaves the state
// as it was.
GuildReply::Refusal GuildReply::create(const Json::Value& body, Json::Value& reply) {
  if (guild_.isObject()) return {1, "You are already in a guild"};
  const std::string name = bodyText(body, "g_nm");
  const int letters = GameUtil::getUTF8LetterCount(name);
  if (letters < kNameMinLetters || letters > kNameMaxLetters)
    return {2, "A guild name has 3 to 8 letters"};
  // The comparison is exact, so a name that differs only in case is free.
  for (const Json::Value& other : otherGuilds_) {
    if (textOf(other, "g_nm") == name) return {3, "That guild name is taken"};
  }
  const int gems = intOf(player_, "gem");
  if (gems < createPrice_) return {4, "Not enough gems for a new guild"};
  // Paid in player_ itself, so that player() below reports the new balance: 250 gems at a price of
  // 100 leave 150.
  player_["gem"] = gems - createPrice_;
  guildId_ = nextGuildId_++;
  attendAvail_ = 1;
  guild_ = Json::Value(Json::objectValue);
  guild_["g_id"] = guildId_;
  guild_["g_nm"] = name;
  guild_["g_notice"] = "";
  guild_["g_master"] = intOf(player_, "account");
  guild_["g_master_nickname"] = textOf(player_, "nickname");
  for (const char* zero :
       {"g_rank_id", "g_rank", "g_rank_point", "g_match_win", "g_match_draw", "g_match_lose"}) {
    guild_[zero] = 0;
  }
  // A new guild borrows its member limit from the sample guild.
  const int limit = intOf(sampleGuild_["GUILD_MASTER"], "g_member_limit");
  guild_["g_member_limit"] = limit > 0 ? limit : kDefaultMemberLimit;
  members_ = Json::Value(Json::arrayValue);
  members_.append(playerRow());
  joinRequests_ = Json::Value(Json::arrayValue);
  // Must follow the changes above, because player() and addGuild() copy the state as it is at the
  // call.
  reply["USR"] = player();
  addGuild(reply, true);
  return {};
}

GuildReply::Refusal GuildReply::changeNotice(const Json::Value& body, Json::Value& reply) {
  if (!isMaster()) return {1, "Only the guild master changes the notice"};
  // Decoded first, so the limit counts the letters typed and not their URL escapes. 130 letters
  // pass, 131 are refused, and an empty notice clears the old one.
  const std::string notice = bodyText(body, "g_notice");
  if (GameUtil::getUTF8LetterCount(notice) > kNoticeMaxLetters)
    return {2, "A notice has at most 130 letters"};
  guild_["g_notice"] = notice;
  addGuild(reply, false);
  return {};
}

GuildReply::Refusal GuildReply::disband(Json::Value& reply) {
  if (!isMaster()) return {1, "Only the guild master disbands the guild"};
  // The master's own row is counted, so 1 means nobody else is left.
  if (members_.size() > 1) return {2, "The guild still has other members"};
  leaveGuild(reply);
  return {};
}

GuildReply::Refusal GuildReply::leave(Json::Value& reply) {
  // isMaster() is also false without a guild, but answerGuild() has already refused that case, so
  // whoever passes here is an ordinary member.
  if (isMaster()) return {2, "The guild master cannot leave the guild"};
  leaveGuild(reply);
  return {};
}

GuildReply::Refusal GuildReply::handOver(const Json::Value& body, Json::Value& reply) {
  if (!isMaster()) return {1, "Only the guild master hands the role over"};
  const int target = intOf(body, "target_account");
  // The player's own account is turned into null, so naming oneself is refused just like naming a
  // stranger.
  const Json::Value* row = target == intOf(player_, "account") ? nullptr : member(target);
  if (!row) return {2, "That player is no other member of the guild"};
  guild_["g_master"] = target;
  guild_["g_master_nickname"] = textOf(*row, "nickname");
  // The player is no longer master at this point, so the join requests are not sent.
  addGuild(reply, false);
  return {};
}

GuildReply::Refusal GuildReply::ban(const Json::Value& body, Json::Value& reply) {
  if (!isMaster()) return {1, "Only the guild master bans members"};
  const int target = intOf(body, "target_account");
  if (target == intOf(player_, "account") || !member(target))
    return {2, "That player is no other member of the guild"};
  // The list is rebuilt without the target, which avoids removing elements while iterating.
  Json::Value kept(Json::arrayValue);
  for (const Json::Value& row : members_) {
    if (intOf(row, "account") != target) kept.append(row);
  }
  members_ = kept;
  addGuild(reply, false);
  return {};
}

GuildReply::Refusal GuildReply::accept(const Json::Value& body) {
  if (!isMaster()) return {1, "Only the guild master answers join requests"};
  const int target = intOf(body, "target_account");
  // Any value other than 1, or none at all, turns the request down.
  const bool accepted = intOf(body, "accept_yn") == 1;
  // The shortened list is stored only after the checks, so a request refused because the guild is
  // full stays open and can be answered later.
  Json::Value kept(Json::arrayValue);
  Json::Value asked;
  for (const Json::Value& row : joinRequests_) {
    if (intOf(row, "account") == target) {
      asked = row;
    } else {
      kept.append(row);
    }
  }
  if (!asked.isObject()) return {2, "That player has not asked to join"};
  // With a limit of 20, the 20th member still gets in and the 21st does not. Turning a player down
  // works in a full guild too.
  if (accepted && static_cast<int>(members_.size()) >= intOf(guild_, "g_member_limit"))
    return {3, "The guild is full"};
  joinRequests_ = kept;
  if (accepted) {
    // The same role value that playerRow() gives.
    asked["g_role"] = 1;
    members_.append(asked);
  }
  return {};
}

GuildReply::Refusal GuildReply::search(const Json::Value& body, Json::Value& reply) {
  const std::string name = bodyText(body, "g_nm");
  if (GameUtil::getUTF8LetterCount(name) > kNameMaxLetters) return {1, "The name is too long"};
  Json::Value rows(Json::arrayValue);
  // A copy, so that the player's own guild is added to this search only and not to the kept rows.
  Json::Value candidates = otherGuilds_;
  if (guild_.isObject()) {
    Json::Value own(Json::objectValue);
    for (const char* copied : {"g_id", "g_nm", "g_rank_id", "g_rank", "g_rank_point"})
      own[copied] = guild_[copied];
    // Search rows show the master by nickname, while "g_master" in guild_ holds the account
    // number.
    own["g_master"] = guild_["g_master_nickname"];
    own["g_member"] = members_.size();
    candidates.append(own);
  }
  for (const Json::Value& row : candidates) {
    // Matches any part of the name, case included. An empty search text is found in every name and
    // so lists all candidates.
    if (textOf(row, "g_nm").find(name) != std::string::npos) rows.append(row);
  }
  reply["G_SEARCH_LIST"] = rows;
  return {};
}

GuildReply::Refusal GuildReply::apply(const Json::Value& body) {
  if (guild_.isObject()) return {2, "You are already in a guild"};
  const int asked = intOf(body, "g_id");
  const bool known = std::any_of(otherGuilds_.begin(), otherGuilds_.end(),
                                 [asked](const auto& row) { return intOf(row, "g_id") == asked; });
  if (!known) return {3, "There is no such guild"};
  // insert() reports false for an id already in the set, which catches a repeated request. The set
  // lasts until the next login; asking does not make the player a member.
  if (!appliedTo_.insert(asked).second) return {1, "You have already asked to join"};
  return {};
}

GuildReply::Refusal GuildReply::attend(Json::Value& reply) {
  if (attendAvail_ == 0) return {2, "Today's attendance is already taken"};
  // Stays 0 until a login brings a new value or the player founds a guild.
  attendAvail_ = 0;
  reply["USR"] = player();
  return {};
}

GuildReply::Refusal GuildReply::buy(const Json::Value& body, Json::Value& reply) {
  const int asked = intOf(body, "goods_id");
  // Iterates by reference, so the raised count stays in goods_ for later requests.
  for (Json::Value& good : goods_) {
    if (intOf(good, "goods_id") != asked) continue;
    // A good with a limit of 0 counts as sold out from the start.
    if (intOf(good, "cur_cnt") >= intOf(good, "limit_cnt")) return {2, "That good is sold out"};
    const int price = intOf(good, "goods_price");
    if (guildPoints_ < price) return {3, "Not enough guild points"};
    guildPoints_ -= price;
    good["cur_cnt"] = intOf(good, "cur_cnt") + 1;
    // Filled after points and count have changed, so the reply shows both as they are after the
    // purchase.
    reply["USR"] = player();
    reply["GUILD_SHOP_LIST"] = goods_;
    Json::Value reward(Json::objectValue);
    for (const char* copied : {"reward_type", "reward_item", "reward_value"})
      reward[copied] = good[copied];
    reply["GUILD_SHOP_REWARD"] = reward;
    return {};
  }
  return {1, "There is no such good"};
}

// Writes all three members even without a guild, then as an empty object and empty arrays. The
// member count is taken from members_ at each call, so it cannot drift from the list.
void GuildReply::addGuild(Json::Value& reply, bool withRequests) const {
  Json::Value record = guild_.isObject() ? guild_ : Json::Value(Json::objectValue);
  if (guild_.isObject()) record["g_member"] = members_.size();
  reply["GUILD_MASTER"] = record;
  reply["GUILD_MEMBER"] = guild_.isObject() ? members_ : Json::Value(Json::arrayValue);
  reply["GUILD_APPLY_LIST"] =
      guild_.isObject() && withRequests ? joinRequests_ : Json::Value(Json::arrayValue);
}

// Shared by disband() and leave(). Attendance and guild points are kept; the state is cleared
// before player() runs, so the reply carries guild id 0.
void GuildReply::leaveGuild(Json::Value& reply) {
  guild_ = Json::Value();
  guildId_ = 0;
  members_ = Json::Value(Json::arrayValue);
  joinRequests_ = Json::Value(Json::arrayValue);
  reply["USR"] = player();
  addGuild(reply, false);
}

bool GuildReply::isMaster() const {
  return guild_.isObject() && intOf(guild_, "g_master") == intOf(player_, "account");
}

// The pointer leads into members_, so use it before that array is appended to or replaced.
Json::Value* GuildReply::member(int account) {
  for (Json::Value& row : members_) {
    if (intOf(row, "account") == account) return &row;
  }
  return nullptr;
}

Json::Value GuildReply::playerRow() const {
  Json::Value row(Json::objectValue);
  row["account"] = intOf(player_, "account");
  row["nickname"] = textOf(player_, "nickname");
  row["lv"] = intOf(player_, "lv");
  row["lst_access_date"] = 0;
  row["lst_access_min"] = 0;
  row["g_role"] = 1;
  return row;
}

// player_ may hold outdated guild values, so the kept fields are laid over a copy of it.
Json::Value GuildReply::player() const {
  Json::Value record = player_;
  record["g_id"] = guildId_;
  record["g_attend_avail"] = attendAvail_;
  record["g_point"] = guildPoints_;
  return record;
}
