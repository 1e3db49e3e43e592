/*
 * Assembles the JSON body of a game-server request and prepares the shared game state around it.
 * The body is layered: common fields from the stored settings and the GameData singleton, then
 * fields chosen by the request id, then the caller's parameters, so a later layer replaces an
 * equal key of an earlier one. The other two entry points change the same GameData: one empties
 * results that a coming reply fills, the other records values that have to be taken before the
 * reply alters them.
 */
#include "network/RequestBuilder.h"

#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/UserDefaultKey.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"
#include "network/RequestPath.h"

namespace {

constexpr int kOsAndroid = 2;
const char* const kMarket = "google";
// Indexed by the stored language number, so the order here is part of the settings format; entry 0
// is also the fallback.
const char* const kLocales[] = {"ko", "en", "jp", "ch", "cz"};
constexpr int kArenaDeck = 0;
constexpr int kGuildDeck = 1;
constexpr int kTowerDeck = 2;

enum CapsuleMachine {
  CapsuleMachine_None = -1,
  CapsuleMachine_Rare = 0,
  CapsuleMachine_Social = 1,
  CapsuleMachine_Coupon = 2,
  CapsuleMachine_Evolution = 3,
};

GameData& gameData() { return *GameData::sharedDirector(); }

// A key that was never stored reads as 0.
int storedInteger(int keyIndex) {
  return engine::UserDefault::getInstance()->getIntegerForKey(GameData::getDataKey(keyIndex), 0);
}

const char* localeCode() {
  const int language = storedInteger(UserDefaultKey_Language);
  const int count = static_cast<int>(sizeof kLocales / sizeof kLocales[0]);
  // A stored 2 gives "jp"; a number outside the table, such as -1 or 5, gives "ko".
  return kLocales[language >= 0 && language < count ? language : 0];
}

Json::Value commonFields() {
  Json::Value body(Json::objectValue);
  body["os"] = kOsAndroid;
  body["market"] = kMarket;
  body["pgm_ver"] = GameUtil::getPgmVer();
  body["session_id"] = gameData().userInfo.getSessionID();
  body["account"] = storedInteger(UserDefaultKey_AccountID);
  const std::string& deviceToken = gameData().getDeviceToken();
  // Without a token the key is left out, not sent as an empty text.
  if (!deviceToken.empty()) body["device_token"] = deviceToken;
  body["locale"] = localeCode();
  body["push_yn"] = storedInteger(UserDefaultKey_PushAlarm);
  body["time_offset"] = GameUtil::androidCallIntFunc("getTimeOffset");
  return body;
}

void addDeck(Json::Value& body, int deck) {
  PartyData2 places;
  // If the deck cannot be read, the body gets none of the five monster keys.
  if (!gameData().partyInfo.getParty2(deck, places)) return;
  // The names follow the order of places.monsters. A larger kPlaceCount needs more names here, or
  // the loop would index the body with a null key.
  const char* const keys[PartyData2::kPlaceCount] = {"mon_leader", "mon_1", "mon_2", "mon_3",
                                                     "mon_4"};
  for (int place = 0; place < PartyData2::kPlaceCount; ++place) {
    body[keys[place]] = places.monsters[place];
  }
}

void addTeamPages(Json::Value& body) {
  const UserInfo& user = gameData().userInfo;
  body["select_party"] = user.getSelectParty();
  Json::Value pages(Json::arrayValue);
  // The server's page count is trusted only as far as there are pages.
  for (int page = 0; page < user.getPartyCount() && page < PartyInfo::kPageCount; ++page) {
    PartyData team;
    // A page that cannot be read is skipped, so "seq" and not the array position identifies a
    // page: with page 1 missing, the entries carry 0 and 2.
    if (!gameData().partyInfo.getParty(page, team)) continue;
    Json::Value entry(Json::objectValue);
    entry["seq"] = page;
    entry["party_nm"] = team.party_nm;
    entry["mon_leader"] = team.monsters[0];
    entry["mon_1"] = team.monsters[1];
    entry["mon_2"] = team.monsters[2];
    entry["mon_3"] = team.monsters[3];
    pages.append(entry);
  }
  body["party"] = pages;
}

void addRequestFields(Json::Value& body, int requestId, const std::string& pendingNickname) {
  switch (requestId) {
    case Request_Version:
    case Request_Welcome:
      // Replaces the session id that commonFields put in, because these requests go out without
      // one.
      body["session_id"] = "";
      break;
    case Request_Login:
      body["session_id"] = "";
      body["pwd"] = GameData::getAccountPassword();
      if (gameData().debugLevel > 0) {
        // Shows whether a device token exists without writing the token to the log.
        engine::logDebug("deviceToken:%s", gameData().getDeviceToken().empty() ? "" : "<hidden>");
      }
      break;
    case Request_PartySetting:
      addTeamPages(body);
      break;
    case Request_DungeonEnt:
    case Request_DungeonClear:
    case Request_SpDungeonEnt:
    case Request_SpDungeonClear:
      body["dungeon_no"] = gameData().dungeonNo;
      break;
    case Request_Nickname:
      body["nickname"] = pendingNickname;
      break;
    case Request_ArenaTeam:
      addDeck(body, kArenaDeck);
      break;
    case Request_TowerEnt:
      addDeck(body, kTowerDeck);
      break;
    case Request_GuildMatchTeam:
      addDeck(body, kGuildDeck);
      break;
    default:
      break;
  }
}

// Texts at the top level travel URL-encoded; everything else as it is.
void addParameters(Json::Value& body, const Json::Value& parameters) {
  // Anything but an object adds nothing to the body.
  if (!parameters.isObject()) return;
  for (const std::string& name : parameters.getMemberNames()) {
    const Json::Value& value = parameters[name];
    // A string inside a nested array or object is copied unencoded, since the test looks at the
    // top-level value alone.
    body[name] = value.isString() ? Json::Value(GameUtil::urlEncode(value.asString())) : value;
  }
}

// The single and the tenfold draw of a machine map to the same value; an id that is no draw gives
// CapsuleMachine_None.
int capsuleMachineOf(int requestId) {
  switch (requestId) {
    case Request_CapsuleRare:
    case Request_CapsuleRare10:
      return CapsuleMachine_Rare;
    case Request_CapsuleSocial:
    case Request_CapsuleSocial10:
      return CapsuleMachine_Social;
    case Request_CapsuleCoupon:
      return CapsuleMachine_Coupon;
    case Request_CapsuleEvo:
    case Request_CapsuleEvo10:
      return CapsuleMachine_Evolution;
    default:
      return CapsuleMachine_None;
  }
}

}  // namespace

Json::Value RequestBuilder::build(int requestId, const Json::Value& parameters,
                                  const std::string& pendingNickname) {
  Json::Value body = commonFields();
  addRequestFields(body, requestId, pendingNickname);
  addParameters(body, parameters);
  return body;
}

void RequestBuilder::clearStateFor(int requestId) {
  GameData& data = gameData();
  switch (requestId) {
    case Request_ArenaBattleSearch:
    case Request_ArenaBattleRefresh:
      data.arenaBattleEnemies.clear();
      break;
    case Request_ArenaBattleEnt:
      data.arenaBattleEnemy.Clear();
      break;
    case Request_TowerReward:
    case Request_RaidReward:
      data.raidBoxReward = Json::Value();
      break;
    case Request_RunePack:
    case Request_PartPack:
      data.packRewardResult.Clear();
      break;
    case Request_GuildMatchInfo:
      // The overview reply replaces the whole guild match state, so the chosen enemy goes too;
      // entering a match below clears just that enemy.
      data.guildSeason = Json::Value();
      data.guildSeasonRecvTime = 0;
      data.guildMatchInfo = Json::Value();
      data.guildMatchResult = Json::Value();
      data.guildSeasonRecord = Json::Value();
      data.guildMemberRank = Json::Value();
      data.guildMatchEnemies.clear();
      data.guildMatchEnemy.Clear();
      break;
    case Request_GuildMatchEnt:
      data.guildMatchEnemy.Clear();
      break;
    default:
      break;
  }
}

void RequestBuilder::noteAnalyticsFor(int requestId) {
  // Written for any request id, so a request that is no draw resets the machine to
  // CapsuleMachine_None.
  gameData().capsuleMachine = capsuleMachineOf(requestId);
  gameData().goldBeforeRequest = gameData().userInfo.getGold();
}
