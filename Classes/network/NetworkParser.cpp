/*
 * Routes a member of a server reply to the reader for its key and stores the content in GameData,
 * MonsterManager or NetworkManager. The constructor turns the kReaders list into an array indexed
 * by key; read() looks a key up there and calls the member function it finds, or does nothing.
 * Some readers keep the JSON value as it came, others let a record parse it, refill a list, or
 * merge rows into a map by id. Order matters between some of them: stat rows are dropped unless
 * their opponents are already stored, and a lock list marks just the monsters held at that moment.
 */
#include "network/NetworkParser.h"

#include <string>

#include "basecamp/Scene_Basecamp.h"
#include "core/CountdownClock.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonsterListListener.h"
#include "core/MonsterManager.h"
#include "core/ReplyObject.h"
#include "core/ReplyRows.h"
#include "core/TableLookup.h"
#include "core/UserDefaultKey.h"
#include "core/UserMonster.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"
#include "framework/MenuTopUi.h"
#include "network/LogSafeJson.h"
#include "network/NetworkManager.h"

namespace {

// "_remain_sec" values the server sends when a season has no countdown.
constexpr int kNoCountdown = -999;
constexpr int kCouponMachine = 2;
constexpr int kCollectionMonsterReward = 2;
constexpr int kEquippedMasteryKeyCount = GameData::kEquippedMasteryCount;
constexpr int kArenaDeck = 0;
constexpr int kGuildDeck = 1;
constexpr int kTowerDeck = 2;

GameData& gameData() { return *GameData::sharedDirector(); }
MonsterManager& monsters() { return *MonsterManager::sharedDirector(); }

// Turns the server's "no countdown" mark into zero: -999 gives 0, while 600 stays 600. Other
// negative values pass through unchanged.
int countdownValue(int seconds) { return seconds == kNoCountdown ? 0 : seconds; }

// Every element of a list, read by its record's set(), appended in reply order.
template <class Record>
void replaceList(std::vector<Record>& list, const Json::Value& member) {
  // Clearing comes first, so a member without rows leaves an empty list rather than the previous
  // reply's entries.
  list.clear();
  forEachReplyRow(member,
                  [&](int, const Json::Value& row) { list.push_back(readRecord<Record>(row)); });
}

// Replaces the list and stamps its players with one arrival time. The caller chooses the stamp:
// the current time for the player's friends, 0 for search results, requests and recommendations.
void readFriends(std::vector<FriendListInfo>& list, const Json::Value& member, int receivedAt) {
  list.clear();
  forEachReplyRow(member, [&](int, const Json::Value& row) {
    FriendListInfo player = readRecord<FriendListInfo>(row);
    // Set after the record has been read, so that parsing the row cannot overwrite it.
    player.recvTime = receivedAt;
    list.push_back(player);
  });
}

// The player's own row, when it closes the ranking, is kept apart from the others.
void readArenaRanking(ArenaRankInfo& ranking, const Json::Value& member) {
  ranking.set(member);
  // The empty test must come first, since back() on an empty vector is undefined. Just the last
  // row is compared, against the account read by setData_usr, and it is copied before pop_back()
  // destroys it. With rows for accounts 7, 9 and 4 and a player whose account is 4, rows keeps 7
  // and 9.
  if (!ranking.rows.empty() && ranking.rows.back().account == gameData().userInfo.account) {
    ranking.ownRow = ranking.rows.back();
    ranking.rows.pop_back();
  }
}

// Opponents by "enemy_account": a new entry when absent, then its record.
void mergeArenaOpponents(std::map<int, ArenaBattleInfo>& opponents, const Json::Value& member,
                         bool isList) {
  forEachReplyRow(member, [&](int, const Json::Value& row) {
    // operator[] creates the missing entry. If an account occurs twice in the reply, both rows go
    // to the same entry, the later one last.
    opponents[ReplyObject(row).integer("enemy_account")].setTeam(row, isList);
  });
}

// Each stat object goes to the opponent of its account; the first one without an
// opponent ends the list.
void readArenaStats(std::map<int, ArenaBattleInfo>& opponents, const Json::Value& member) {
  if (!member.isArray()) return;
  // A plain loop instead of forEachReplyRow(), because the return below has to end the whole walk
  // and a return inside a lambda would end just one row. With opponents 5 and 8 and stat rows for
  // 5, 6 and 8, the row for 5 is stored, 6 stops the loop and 8 is not reached. Elements that are
  // not objects are passed over without stopping it.
  for (const Json::Value& row : member) {
    if (!row.isObject()) continue;
    auto opponent = opponents.find(ReplyObject(row).integer("enemy_account"));
    if (opponent == opponents.end()) return;
    opponent->second.setStat(row);
  }
}

// The elements of a monster list: an array's elements, or an object's member values.
template <class Visit>
void forEachMonsterRow(const Json::Value& member, Visit visit) {
  // The order of visits matters to callers that keep the last monster as the result. An array is
  // visited in reply order, but JsonCpp keeps object members sorted by key as text, so a member
  // "10" comes before "9". An object that is itself one monster, such as {"seq": 5}, yields no
  // visit, because its member values are not objects.
  if (member.isArray()) {
    forEachReplyRow(member, [&](int, const Json::Value& row) { visit(row); });
  } else if (member.isObject()) {
    for (const Json::Value& row : member) {
      if (row.isObject()) visit(row);
    }
  }
}

UserMonster readMonster(const Json::Value& row) {
  UserMonster monster;
  monster.set(row);
  return monster;
}

// The capsule draw's report: the rarity of a drawn monster is noted first.
void reportCapsuleDraw(int monId) {
  GameData& data = gameData();
  // A negative machine number means there is no draw to report, so monsters gained in other ways
  // pass through here without an event.
  if (data.capsuleMachine < 0) return;
  // For the coupon machine the event is sent without touching lastCapsuleRarity. For the others
  // the rarity must be stored before trackEventGacha(), which takes no arguments; a monster
  // missing from the table ends the report with no event.
  if (data.capsuleMachine != kCouponMachine) {
    const monData* row = findMonsterRow(monId);
    if (!row) return;
    data.lastCapsuleRarity = row->rare;
  }
  GameUtil::trackEventGacha();
}

// Keeps the login on the device for later runs. The flush covers the account number; the password
// is handed to GameData separately afterwards.
void storeLogin(const UserInfo& user) {
  auto* stored = engine::UserDefault::getInstance();
  stored->setIntegerForKey(GameData::getDataKey(UserDefaultKey_AccountID), user.account);
  stored->flush();
  GameData::setAccountPassword(user.pwd);
}

// Each key's reader; "ARENA_USR" is not read. Keyed by the key itself, so the order
// of the list and of eResponseKey may differ.
const struct {
  // Used as the index into readers_, so it has to lie below ResponseKey_Count.
  eResponseKey key;
  // A pointer to a member function, which is why read() supplies the parser object when it calls
  // it.
  NetworkParser::Reader reader;
} kReaders[] = {
    {ResponseKey_RESULT, &NetworkParser::setData_result},
    {ResponseKey_ACCOUNT, &NetworkParser::setData_account},
    {ResponseKey_VER_INFO, &NetworkParser::setData_versioninfo},
    {ResponseKey_USR, &NetworkParser::setData_usr},
    {ResponseKey_USR_MON, &NetworkParser::setData_usrMon},
    {ResponseKey_USR_PART, &NetworkParser::setData_usrPart},
    {ResponseKey_USR_PARTY, &NetworkParser::setData_usrParty},
    {ResponseKey_USR_DUNGEON, &NetworkParser::setData_usrDungeon},
    {ResponseKey_USR_MASTERY, &NetworkParser::setData_usrMastery},
    {ResponseKey_USR_MASTERY_SET, &NetworkParser::setData_usrMasterySet},
    {ResponseKey_USR_COL_MON, &NetworkParser::setData_usrColMon},
    {ResponseKey_USR_COLLECTION, &NetworkParser::setData_usrColClear},
    {ResponseKey_DUNGEON_DATA, &NetworkParser::setData_dungeonMonData},
    {ResponseKey_TREASURE, &NetworkParser::setData_dungeonTreasureData},
    {ResponseKey_EVENT, &NetworkParser::setData_dungeonEventData},
    {ResponseKey_FUSION_LIST, &NetworkParser::setData_monsterFusion},
    {ResponseKey_UPGRADE_LIST, &NetworkParser::setData_monsterUpgrade},
    {ResponseKey_ENHANCE_LIST, &NetworkParser::setData_monsterEnchant},
    {ResponseKey_COL_LIST, &NetworkParser::setData_colList},
    {ResponseKey_F_LIST, &NetworkParser::setData_friendList},
    {ResponseKey_F_SEARCH_LIST, &NetworkParser::setData_searchFriendList},
    {ResponseKey_F_REQ_RECV, &NetworkParser::setData_friendReqeustRecv},
    {ResponseKey_USR_MSG, &NetworkParser::setData_msgList},
    {ResponseKey_MSG_REWARD, &NetworkParser::setData_msgReward},
    {ResponseKey_F_RECOMMEND_LIST, &NetworkParser::setData_friendRecommand},
    {ResponseKey_DATA_INFO, &NetworkParser::setData_dataInfo},
    {ResponseKey_ARENA_STATE, &NetworkParser::setData_arenaState},
    {ResponseKey_ARENA_RANK, &NetworkParser::setData_arenaRecentRank},
    {ResponseKey_ARENA_LAST_RANK, &NetworkParser::setData_arenaLastRank},
    {ResponseKey_ARENA_BATTLE_ENEMY, &NetworkParser::setData_arenaBattleListEnemy},
    {ResponseKey_ARENA_BATTLE_ENEMY_STAT, &NetworkParser::setData_arenaBattleListEnemyStat},
    {ResponseKey_RESULT_RATING, &NetworkParser::setData_arenaResultRating},
    {ResponseKey_USR_PARTY_ARENA, &NetworkParser::setData_arenaTeamSetting},
    {ResponseKey_ARENA_ATTACK, &NetworkParser::setData_arenaAttack},
    {ResponseKey_ARENA_ATTACK_STAT, &NetworkParser::setData_arenaAttackStat},
    {ResponseKey_ARENA_DEFENCE, &NetworkParser::setData_arenaDefence},
    {ResponseKey_ARENA_DEFENCE_STAT, &NetworkParser::setData_arenaDefenceStat},
    {ResponseKey_USR_QUEST, &NetworkParser::setData_usrQuest},
    {ResponseKey_INSERT_QUEST, &NetworkParser::setData_insertQuest},
    {ResponseKey_UPDATE_QUEST, &NetworkParser::setData_updateQuest},
    {ResponseKey_USR_ACHIEVE_LIST, &NetworkParser::setData_achieveList},
    {ResponseKey_UPDATE_ACHIEVE, &NetworkParser::setData_updateAchieve},
    {ResponseKey_SP_AREA_LIST, &NetworkParser::setData_spAreaList},
    {ResponseKey_SP_AREA_LIST_COLLABO, &NetworkParser::setData_spAreaListCollabo},
    {ResponseKey_SP_DUNGEON_LIST, &NetworkParser::setData_spDungeonList},
    {ResponseKey_BAG, &NetworkParser::setData_dungeonBagData},
    {ResponseKey_PARTY_DATA, &NetworkParser::setData_dungeonParty},
    {ResponseKey_FRIEND_DATA, &NetworkParser::setData_dungeonFriend},
    {ResponseKey_DECK_MON, &NetworkParser::setData_deckMon},
    {ResponseKey_ENEMY_DECK, &NetworkParser::setData_deckMonEnemy},
    {ResponseKey_DECK_RANK, &NetworkParser::setData_deckBattleRank},
    {ResponseKey_USR_TOWER, &NetworkParser::setData_usrTower},
    {ResponseKey_TOWER_REWARD, &NetworkParser::setData_towerReward},
    {ResponseKey_TOWER_RANK, &NetworkParser::setData_towerRank},
    {ResponseKey_USR_PARTY_TOWER, &NetworkParser::setData_userTowerParty},
    {ResponseKey_TOWER_STAT, &NetworkParser::setData_towerStat},
    {ResponseKey_TOWER_MON_STAT, &NetworkParser::setData_towerMonStat},
    {ResponseKey_TOWER_STATE, &NetworkParser::setData_towerState},
    {ResponseKey_UPDATE_MASTERY, &NetworkParser::setData_updateMastery},
    {ResponseKey_UPDATE_PART, &NetworkParser::setData_updatePart},
    {ResponseKey_UPDATE_MONSTER, &NetworkParser::setData_updateMonster},
    {ResponseKey_INSERT_MONSTER, &NetworkParser::setData_insertMonster},
    {ResponseKey_INSERT_RUNE, &NetworkParser::setData_insertRune},
    {ResponseKey_USR_RUNE, &NetworkParser::setData_usrRune},
    {ResponseKey_UPDATE_RUNE, &NetworkParser::setData_updateRune},
    {ResponseKey_USR_RAID, &NetworkParser::setData_usrRaid},
    {ResponseKey_RAID_DATA, &NetworkParser::setData_raidData},
    {ResponseKey_RAID_RANK, &NetworkParser::setData_raidRank},
    {ResponseKey_RAID_BOX_REWARD, &NetworkParser::setData_raidRewardBox},
    {ResponseKey_USR_MON_PIECE, &NetworkParser::setData_usrMonPiece},
    {ResponseKey_DT_DAILY_REWARD, &NetworkParser::setData_dtDailyReward},
    {ResponseKey_RESULT_DAILY_REWARD, &NetworkParser::setData_resultDailyReward},
    {ResponseKey_COIN_SHOP, &NetworkParser::setData_coinShop},
    {ResponseKey_COIN_SHOP_REWARD, &NetworkParser::setData_coinShopReward},
    {ResponseKey_CAPSULE_REWARD, &NetworkParser::setData_capsuleReward},
    {ResponseKey_PACK_REWARD, &NetworkParser::setData_packReward},
    {ResponseKey_USR_MON_LOCK, &NetworkParser::setData_usrMonLock},
    {ResponseKey_UTC_TIME, &NetworkParser::setData_utcTime},
    {ResponseKey_DT_GOLD_SHOP, &NetworkParser::setData_goldShop},
    {ResponseKey_TARGET_USR, &NetworkParser::setData_target_usr},
    {ResponseKey_TARGET_MASTERY_SET, &NetworkParser::setData_target_mastery_set},
    {ResponseKey_TARGET_MASTERY, &NetworkParser::setData_target_mastery},
    {ResponseKey_USR_PARTY_GUILD, &NetworkParser::setData_usrParty_guild},
    {ResponseKey_GUILD_MASTER, &NetworkParser::setData_guild_master},
    {ResponseKey_GUILD_MEMBER, &NetworkParser::setData_guild_member},
    {ResponseKey_GUILD_APPLY_LIST, &NetworkParser::setData_guild_apply_list},
    {ResponseKey_G_SEARCH_LIST, &NetworkParser::setData_guild_search_list},
    {ResponseKey_GUILD_SEASON, &NetworkParser::setData_guild_season},
    {ResponseKey_GUILD_MATCH_INFO, &NetworkParser::setData_guild_match_info},
    {ResponseKey_GUILD_MATCH_ENEMY, &NetworkParser::setData_guild_match_enemy},
    {ResponseKey_GUILD_MATCH_ENEMY_STAT, &NetworkParser::setData_guild_match_enemy_stat},
    {ResponseKey_GUILD_MATCH_RESULT, &NetworkParser::setData_guild_match_result},
    {ResponseKey_GUILD_SEASON_RECORD, &NetworkParser::setData_guild_season_record},
    {ResponseKey_GUILD_MEMBER_RANK, &NetworkParser::setData_guild_member_rank},
    {ResponseKey_MATCH_POINT, &NetworkParser::setData_guild_match_point},
    {ResponseKey_GUILD_RANK, &NetworkParser::setData_guild_rank},
    {ResponseKey_GUILD_RANK_LAST, &NetworkParser::setData_guild_rank_last},
    {ResponseKey_MY_GUILD_RANK, &NetworkParser::setData_guild_my_guild_rank},
    {ResponseKey_GUILD_SHOP_LIST, &NetworkParser::setData_guild_shop_list},
    {ResponseKey_GUILD_SHOP_REWARD, &NetworkParser::setData_guild_shop_reward},
};

}  // namespace

// The instance is created on the first call and is not deleted, so the reference stays usable
// until the process ends.
NetworkParser* NetworkParser::getInstance() {
  static NetworkParser* instance = new NetworkParser();
  return instance;
}

NetworkParser::NetworkParser() {
  // If a key were listed twice, the later entry would win. A new key needs a line in kReaders, or
  // its member is ignored.
  for (const auto& entry : kReaders) readers_[entry.key] = entry.reader;
}

NetworkParser::Reader NetworkParser::readerFor(int keyIndex) const {
  // Valid indexes run from 0 to ResponseKey_Count - 1. The check has to precede the cast, which
  // would turn -1 into a huge unsigned index.
  if (keyIndex < 0 || keyIndex >= ResponseKey_Count) return nullptr;
  return readers_[static_cast<size_t>(keyIndex)];
}

void NetworkParser::read(int keyIndex, const Json::Value& member) {
  // A null reader covers both an index out of range and a key that has no reader; the member is
  // then skipped silently, so a reply may carry keys this client does not use.
  if (Reader reader = readerFor(keyIndex)) (this->*reader)(member);
}

// --- envelope and configuration

void NetworkParser::setData_result(const Json::Value& member) {
  NetworkManager* manager = NetworkManager::sharedDirector();
  const ReplyObject in(member);
  manager->lastNetworkResult = in.integer("state");
  // The message is read for a nonzero state alone, so after a success lastNetworkErrMsg still
  // holds the text of an earlier failure. Look at lastNetworkResult before using it.
  if (manager->lastNetworkResult != 0) manager->lastNetworkErrMsg = in.text("err_msg");
  // The reply text is built just when debugging is on, and it goes through logSafeStyled() instead
  // of being written out raw.
  if (gameData().debugLevel > 0) {
    engine::logDebug("setData_result %s", logSafeStyled(member).c_str());
  }
}

void NetworkParser::setData_account(const Json::Value& member) {
  const ReplyObject in(member);
  // Fills the linked account's own record; userInfo and the login stored on the device are left as
  // they are.
  GameData::LinkedAccount& account = gameData().linkedAccount;
  account.account = in.integer("account");
  account.nickname = in.text("nickname");
  account.pwd = in.text("pwd");
  account.lv = in.integer("lv");
}

void NetworkParser::setData_versioninfo(const Json::Value& member) {
  gameData().versionInfo.set(member);
}

void NetworkParser::setData_usr(const Json::Value& member) {
  GameData& data = gameData();
  // Must run first: the crash log, the top bar, the stored login and the inventory size below are
  // taken from userInfo.
  data.userInfo.set(member);
  const ReplyObject in(member);
  GameUtil::crashlyticsLog("account", std::to_string(data.userInfo.account));
  // A record without the login (most replies) must not wipe the stored one.
  MenuTopUi* topBar = MenuTopUi::sharedDirector();
  topBar->setNickname(data.userInfo.nickname);
  // Both keys have to be present; a record with an account but no password stores nothing.
  if (in.has("account") && in.has("pwd")) storeLogin(data.userInfo);
  // The nickname is set in any case, but the full refresh is made just while the top bar is
  // attached to a parent node.
  if (topBar->getParent()) topBar->updateData();
  // The hub's update calls further down take no arguments, so the new counts and timers have to be
  // in GameData before them.
  data.newMailCount = in.integer("new_msg_cnt");
  data.newFriendRequestCount = in.integer("new_f_cnt");
  // The position tells the timers apart: 0 is the rare draw, 1 the part pack, 2 the rune pack.
  // They are stored as sent, without going through countdownValue().
  data.freeItemRemainSec = {in.integer("free_gacha_rare_remain_sec"),
                            in.integer("free_part_pack_remain_sec"),
                            in.integer("free_rune_pack_remain_sec")};
  // The cast gives null when another scene is running, and the badges are then not refreshed here;
  // the counts remain in GameData.
  if (auto* hub = dynamic_cast<Scene_Basecamp*>(CommonLayer::getRunningScene())) {
    hub->updateFriendsRequestCnt();
    hub->updateNewMailCnt();
    hub->updateFreeShopCnt();
    hub->updateGochaCnt();
  }
  // There is a listener to tell about the inventory size just while one is registered with
  // MonsterManager.
  if (MonsterListListener* list = MonsterManager::sharedDirector()->getListListener()) {
    list->setInvenSize(data.userInfo.getInvenCount());
  }
}

void NetworkParser::setData_dataInfo(const Json::Value& member) {
  gameData().quellmarkDataInfo.set(member);
}

void NetworkParser::setData_utcTime(const Json::Value& member) {
  // JsonCpp's asString() throws on an array or an object, so anything but a string is stored as
  // empty text.
  gameData().utcTime = member.isString() ? member.asString() : std::string();
}

// --- whole values

void NetworkParser::setData_raidRewardBox(const Json::Value& member) {
  // The readers in this group copy the JSON value without looking inside it. Code that uses it
  // later has to cope with absent fields or a wrong type, and a null member replaces what was
  // there before.
  gameData().raidBoxReward = member;
}
void NetworkParser::setData_goldShop(const Json::Value& member) {
  gameData().goldShopList = member;
}
void NetworkParser::setData_target_usr(const Json::Value& member) {
  gameData().targetUser = member;
}
void NetworkParser::setData_target_mastery_set(const Json::Value& member) {
  gameData().targetMasterySet = member;
}
void NetworkParser::setData_target_mastery(const Json::Value& member) {
  gameData().targetMastery = member;
}
void NetworkParser::setData_guild_master(const Json::Value& member) {
  gameData().guildMaster = member;
}
void NetworkParser::setData_guild_member(const Json::Value& member) {
  gameData().guildMember = member;
}
void NetworkParser::setData_guild_apply_list(const Json::Value& member) {
  gameData().guildApplyList = member;
}
void NetworkParser::setData_guild_search_list(const Json::Value& member) {
  gameData().guildSearchList = member;
}
void NetworkParser::setData_guild_season(const Json::Value& member) {
  gameData().guildSeason = member;
  // The arrival time is kept beside the season so that the time passed since the reply can be
  // worked out later.
  gameData().guildSeasonRecvTime = CountdownClock::nowSeconds();
}
void NetworkParser::setData_guild_match_info(const Json::Value& member) {
  gameData().guildMatchInfo = member;
}
void NetworkParser::setData_guild_match_result(const Json::Value& member) {
  gameData().guildMatchResult = member;
}
void NetworkParser::setData_guild_season_record(const Json::Value& member) {
  gameData().guildSeasonRecord = member;
}
void NetworkParser::setData_guild_member_rank(const Json::Value& member) {
  gameData().guildMemberRank = member;
}
void NetworkParser::setData_guild_match_point(const Json::Value& member) {
  gameData().guildMatchPoint = member;
}
void NetworkParser::setData_guild_rank(const Json::Value& member) { gameData().guildRank = member; }
void NetworkParser::setData_guild_rank_last(const Json::Value& member) {
  gameData().guildRankLast = member;
}
void NetworkParser::setData_guild_my_guild_rank(const Json::Value& member) {
  gameData().myGuildRank = member;
}
void NetworkParser::setData_guild_shop_list(const Json::Value& member) {
  gameData().guildShopList = member;
}
void NetworkParser::setData_guild_shop_reward(const Json::Value& member) {
  gameData().guildShopReward = member;
}
// Read and dropped: nothing shows the coin shop's reward.
void NetworkParser::setData_coinShopReward(const Json::Value& /*member*/) {}

// --- one record each

void NetworkParser::setData_usrMon(const Json::Value& member) { monsters().init(member); }
void NetworkParser::setData_usrParty(const Json::Value& member) {
  // The second argument chooses where the party goes: the pages here, and deck 0, 1 or 2 for the
  // arena, the guild and the tower in the readers below.
  gameData().partyInfo.setParty(member, PartyInfo::kPagesKind);
}
void NetworkParser::setData_arenaTeamSetting(const Json::Value& member) {
  gameData().partyInfo.setParty(member, kArenaDeck);
}
void NetworkParser::setData_usrParty_guild(const Json::Value& member) {
  gameData().partyInfo.setParty(member, kGuildDeck);
}
void NetworkParser::setData_userTowerParty(const Json::Value& member) {
  // A null member keeps the tower party already held. The arena and guild readers above have no
  // such test and pass null on to setParty().
  if (!member.isNull()) gameData().partyInfo.setParty(member, kTowerDeck);
}
void NetworkParser::setData_usrDungeon(const Json::Value& member) {
  gameData().userDungeonInfo.set(member);
}
void NetworkParser::setData_usrMastery(const Json::Value& member) {
  gameData().masteryInfo.set(member);
}
void NetworkParser::setData_usrColMon(const Json::Value& member) {
  gameData().collecteMonInfo.set(member);
}
void NetworkParser::setData_usrColClear(const Json::Value& member) {
  gameData().clearCollectionInfo.set(member);
}
void NetworkParser::setData_dungeonMonData(const Json::Value& member) {
  gameData().setDungeonMonsters(member);
}
void NetworkParser::setData_dungeonTreasureData(const Json::Value& member) {
  gameData().setDungeonTreasures(member);
}
void NetworkParser::setData_dungeonEventData(const Json::Value& member) {
  gameData().setDungeonEvents(member);
}
void NetworkParser::setData_dungeonBagData(const Json::Value& member) {
  gameData().setDungeonBags(member);
}
void NetworkParser::setData_dungeonParty(const Json::Value& member) {
  // The party and the friend go into the same enterParty object; the flag is true for the party
  // and false for the friend.
  gameData().enterParty.init(member, true);
}
void NetworkParser::setData_dungeonFriend(const Json::Value& member) {
  gameData().enterParty.init(member, false);
}
void NetworkParser::setData_usrQuest(const Json::Value& member) {
  gameData().questInfo.init(member);
}
void NetworkParser::setData_insertQuest(const Json::Value& member) {
  gameData().questInfo.insert(member);
}
void NetworkParser::setData_updateQuest(const Json::Value& member) {
  // The same rows are used twice. Keeping this order lets progress() work on quests that have
  // already been updated.
  gameData().questInfo.update(member);
  gameData().questInfo.progress(member);
}
void NetworkParser::setData_achieveList(const Json::Value& member) {
  gameData().achieveInfo.init(member);
}
void NetworkParser::setData_updateAchieve(const Json::Value& member) {
  // The same two steps as for quests, in the same order.
  gameData().achieveInfo.update(member);
  gameData().achieveInfo.progress(member);
}
void NetworkParser::setData_usrRune(const Json::Value& member) { gameData().setUsrRune(member); }
void NetworkParser::setData_insertRune(const Json::Value& member) {
  // New and changed runes take the same path, while the full rune list goes through setUsrRune().
  gameData().setUpdateRune(member);
}
void NetworkParser::setData_updateRune(const Json::Value& member) {
  gameData().setUpdateRune(member);
}
void NetworkParser::setData_msgReward(const Json::Value& member) {
  gameData().mailReward.init(member);
}
void NetworkParser::setData_packReward(const Json::Value& member) {
  // Clearing first keeps the rewards of an earlier pack out of this result.
  gameData().packRewardResult.Clear();
  gameData().packRewardResult.set(member);
}
void NetworkParser::setData_arenaResultRating(const Json::Value& member) {
  gameData().arenaResult.set(member);
}
void NetworkParser::setData_deckMonEnemy(const Json::Value& member) {
  gameData().deckMonEnemy.set(member);
}
void NetworkParser::setData_deckBattleRank(const Json::Value& member) {
  gameData().deckBattleRankInfo.set(member);
}
void NetworkParser::setData_usrTower(const Json::Value& member) {
  // Null leaves the previous tower record in place, as it does for the tower party.
  if (!member.isNull()) gameData().usrTowerInfo.set(member);
}
void NetworkParser::setData_towerStat(const Json::Value& member) {
  gameData().towerStatInfo.set(member);
}
void NetworkParser::setData_towerMonStat(const Json::Value& member) {
  gameData().towerMonInfo.set(member);
}
void NetworkParser::setData_raidData(const Json::Value& member) {
  gameData().raidBattleInfo.set(member);
}
void NetworkParser::setData_spAreaList(const Json::Value& member) {
  // Areas, collaboration areas and dungeons arrive under separate keys but are gathered in one
  // specialDungeonInfo, so this reader and the next two add to the same object.
  gameData().specialDungeonInfo.setArea(member);
}
void NetworkParser::setData_spAreaListCollabo(const Json::Value& member) {
  gameData().specialDungeonInfo.setCollabo(member);
}
void NetworkParser::setData_spDungeonList(const Json::Value& member) {
  gameData().specialDungeonInfo.setDungeon(member);
}

// --- lists replaced

void NetworkParser::setData_friendList(const Json::Value& member) {
  // The friend list alone gets a real arrival time; the three readers below pass 0.
  readFriends(gameData().friendList, member, CountdownClock::nowSeconds());
}
void NetworkParser::setData_searchFriendList(const Json::Value& member) {
  // Search results, received requests and recommendations share otherPlayerList, so whichever is
  // read last replaces the others.
  readFriends(gameData().otherPlayerList, member, 0);
}
void NetworkParser::setData_friendReqeustRecv(const Json::Value& member) {
  readFriends(gameData().otherPlayerList, member, 0);
}
void NetworkParser::setData_friendRecommand(const Json::Value& member) {
  readFriends(gameData().otherPlayerList, member, 0);
}
void NetworkParser::setData_msgList(const Json::Value& member) {
  replaceList(gameData().mailList, member);
}
void NetworkParser::setData_towerRank(const Json::Value& member) {
  replaceList(gameData().towerRank, member);
}
void NetworkParser::setData_usrRaid(const Json::Value& member) {
  // Each raid is read from a cleared record.
  replaceList(gameData().raidList, member);
  // One arrival time serves the whole raid list, unlike friends, whose rows carry their own.
  gameData().raidListRecvTime = CountdownClock::nowSeconds();
}
void NetworkParser::setData_raidRank(const Json::Value& member) {
  replaceList(gameData().raidRank, member);
}
void NetworkParser::setData_usrMonPiece(const Json::Value& member) {
  std::vector<UsrMonPieceInfo>& pieces = gameData().monPieces;
  pieces.clear();
  forEachReplyRow(member, [&](int, const Json::Value& row) {
    const UsrMonPieceInfo piece = readRecord<UsrMonPieceInfo>(row);
    // Pieces that are used up are left out: counts of 3, 0 and 5 give a list of two entries.
    if (piece.piece_cnt > 0) pieces.push_back(piece);
  });
}
void NetworkParser::setData_dtDailyReward(const Json::Value& member) {
  replaceList(gameData().dailyRewards, member);
}
void NetworkParser::setData_coinShop(const Json::Value& member) {
  replaceList(gameData().coinShopList, member);
  gameData().coinShopRecvTime = CountdownClock::nowSeconds();
}
void NetworkParser::setData_capsuleReward(const Json::Value& member) {
  std::vector<capsuleReward>& rewards = gameData().capsuleRewards;
  // A bare object becomes a list of one reward. The return is needed, because replaceList() would
  // begin by clearing the reward just stored.
  if (member.isObject()) {
    rewards = {readRecord<capsuleReward>(member)};
    return;
  }
  replaceList(rewards, member);
}
void NetworkParser::setData_arenaRecentRank(const Json::Value& member) {
  readArenaRanking(gameData().arenaRank, member);
}
void NetworkParser::setData_arenaLastRank(const Json::Value& member) {
  readArenaRanking(gameData().arenaLastRank, member);
}

// --- maps merged or replaced by key

void NetworkParser::setData_usrPart(const Json::Value& member) {
  std::map<int, int>& items = gameData().itemCounts;
  items.clear();
  forEachReplyRow(member, [&](int, const Json::Value& row) {
    const ReplyObject in(row);
    // emplace() does not overwrite, so the first row for a part wins: rows (3, 10) and (3, 4)
    // leave part 3 at 10. As the map was cleared, parts absent from the reply are gone.
    items.emplace(in.integer("part_id"), in.integer("part_cnt"));
  });
}

void NetworkParser::setData_updatePart(const Json::Value& member) {
  const auto& parts = DataSheet::getInstance()->m_partDataMap;
  forEachReplyRow(member, [&](int, const Json::Value& row) {
    const ReplyObject in(row);
    const int partId = in.integer("part_id");
    // The count replaces the held one and is not added to it: with 10 held and 4 sent, 4 remain.
    // Parts that are not in the reply keep their counts, and ids unknown to the data sheet are
    // ignored. For a repeated id the later row wins, unlike in setData_usrPart.
    if (parts.count(partId) != 0) gameData().itemCounts[partId] = in.integer("part_cnt");
  });
}

void NetworkParser::setData_updateMastery(const Json::Value& member) {
  const ReplyObject in(member);
  const int masteryId = in.integer("mastery_id");
  // The member is a single object, not a list. An id without a table row is dropped, so no level
  // is stored for a mastery the client does not know; the other levels stay.
  if (findMasteryRow(masteryId)) {
    gameData().masteryInfo.levels[masteryId] = in.integer("mastery_lv");
  }
}

void NetworkParser::setData_usrMasterySet(const Json::Value& member) {
  const ReplyObject in(member);
  for (int slot = 0; slot < kEquippedMasteryKeyCount; ++slot) {
    // Reply keys count from 1 and slots from 0, so slot 0 is read from "mastery_1" and slot 1 from
    // "mastery_2".
    const std::string key = "mastery_" + std::to_string(slot + 1);
    gameData().equippedMasteryIds[static_cast<size_t>(slot)] = in.integer(key.c_str());
  }
}

void NetworkParser::setData_arenaBattleListEnemy(const Json::Value& member) {
  // This map is not cleared, so opponents from earlier replies stay until something else removes
  // them. The attack and defence readers below clear theirs and pass false for the list flag.
  mergeArenaOpponents(gameData().arenaBattleEnemies, member, true);
}
void NetworkParser::setData_arenaAttack(const Json::Value& member) {
  // Without this, fights from the previous reply would be mixed with the new ones.
  gameData().arenaAttackList.clear();
  mergeArenaOpponents(gameData().arenaAttackList, member, false);
}
void NetworkParser::setData_arenaDefence(const Json::Value& member) {
  gameData().arenaDefenceList.clear();
  mergeArenaOpponents(gameData().arenaDefenceList, member, false);
}
void NetworkParser::setData_arenaBattleListEnemyStat(const Json::Value& member) {
  // The opponents have to be read before their stats. If the map is still empty, the first stat
  // object ends the walk and nothing is stored; the attack and defence stats depend on their own
  // lists in the same way.
  readArenaStats(gameData().arenaBattleEnemies, member);
}
void NetworkParser::setData_arenaAttackStat(const Json::Value& member) {
  readArenaStats(gameData().arenaAttackList, member);
}
void NetworkParser::setData_arenaDefenceStat(const Json::Value& member) {
  readArenaStats(gameData().arenaDefenceList, member);
}

void NetworkParser::setData_guild_match_enemy(const Json::Value& member) {
  auto& opponents = gameData().guildMatchEnemies;
  forEachReplyRow(member, [&](int, const Json::Value& row) {
    // Rows are merged into the existing map: a known opponent gets its team set again, a new one
    // is added, and the rest stay.
    opponents[ReplyObject(row).integer("enemy_account")].setTeam(row);
  });
}

// Unlike the arena, a stat object without its opponent is skipped and the list goes on.
void NetworkParser::setData_guild_match_enemy_stat(const Json::Value& member) {
  auto& opponents = gameData().guildMatchEnemies;
  forEachReplyRow(member, [&](int, const Json::Value& row) {
    // The stat row names the opponent under "account", while the team row used "enemy_account";
    // both are matched against the same map key.
    auto opponent = opponents.find(ReplyObject(row).integer("account"));
    if (opponent != opponents.end()) opponent->second.setStat(row);
  });
}

void NetworkParser::setData_towerReward(const Json::Value& member) {
  // Null keeps the rewards already held. Any other value clears them first, even if it contains no
  // rows.
  if (member.isNull()) return;
  auto& rewards = gameData().towerRewards;
  rewards.clear();
  forEachReplyRow(member, [&](int, const Json::Value& row) {
    const TowerRewardInfo reward = readRecord<TowerRewardInfo>(row);
    // Assignment lets the later row win when a tower number occurs twice.
    rewards[reward.tower_no] = reward;
  });
}

// Four rarity groups of three places; each reply fills the places from the first.
void NetworkParser::setData_deckMon(const Json::Value& member) {
  auto& groups = gameData().deckMonOffers;
  // The counters start at zero with each reply, but the groups are not cleared: if a reply brings
  // one offer for a group, its second and third places keep their earlier offers.
  int filled[GameData::kDeckOfferGroupCount] = {};
  forEachReplyRow(member, [&](int, const Json::Value& row) {
    const DeckMonInfo offer = readRecord<DeckMonInfo>(row);
    // Keeps the index below within 0 to 3; offers of another rarity are passed over.
    if (offer.rare < 2 || offer.rare > 6) return;
    // Rarities 2, 3 and 4 map to groups 0, 1 and 2, while 5 and 6 share group 3. Offers of rarity
    // 5, 6, 5 and 5 fill the three places of group 3 in that order, and the fourth is dropped by
    // the test below.
    const int group = offer.rare >= 5 ? 3 : offer.rare - 2;
    if (filled[group] >= GameData::kDeckOffersPerGroup) return;
    groups[static_cast<size_t>(group)][static_cast<size_t>(filled[group]++)] = offer;
  });
}

// --- single values and the monster readers

void NetworkParser::setData_arenaState(const Json::Value& member) {
  const ReplyObject in(member);
  GameData& data = gameData();
  data.arenaState = in.integer("state");
  data.arenaMyRank = in.integer("my_rank");
  data.arenaRemainSec = countdownValue(in.integer("arena_remain_sec"));
  // The remaining seconds count from this moment: 600 seconds received at time 1000 mean 540 are
  // left at 1060. The two values have to be stored together, as they are for the tower below.
  data.arenaRecvTime = CountdownClock::nowSeconds();
}

void NetworkParser::setData_towerState(const Json::Value& member) {
  const ReplyObject in(member);
  GameData& data = gameData();
  data.towerState = in.integer("state");
  data.towerRemainSec = countdownValue(in.integer("tower_remain_sec"));
  data.towerRecvTime = CountdownClock::nowSeconds();
}

void NetworkParser::setData_resultDailyReward(const Json::Value& member) {
  const ReplyObject in(member);
  gameData().dailyRewardYn = in.integer("daily_reward_yn");
  gameData().dailyRewardDay = in.integer("daily_reward_day");
}

void NetworkParser::setData_monsterFusion(const Json::Value& member) {
  // resultMonsterSeq is shared by the fusion, evolution, enhancement, collection and monster-row
  // readers, so the one that runs last decides the result. Here the number is taken without
  // checking that the monster is held.
  monsters().resultMonsterSeq = ReplyObject(member).integer("seq");
}
void NetworkParser::setData_monsterUpgrade(const Json::Value& member) {
  // An evolution that used up its base leaves the result to the monsters the reply kept.
  const int seq = ReplyObject(member).integer("seq");
  // Depends on the monster list being up to date, because a number that is not held leaves the
  // earlier result alone.
  if (monsters().getMonster(seq)) monsters().resultMonsterSeq = seq;
}
void NetworkParser::setData_monsterEnchant(const Json::Value& member) {
  // In this reply the monster's number is under "mon_seq", not "seq".
  monsters().resultMonsterSeq = ReplyObject(member).integer("mon_seq");
}
void NetworkParser::setData_colList(const Json::Value& member) {
  const ReplyObject in(member);
  // Another reward type brings no monster, and resultMonsterSeq keeps its value.
  if (in.integer("reward_type") == kCollectionMonsterReward) {
    monsters().resultMonsterSeq = in.integer("seq");
  }
}

void NetworkParser::setData_updateMonster(const Json::Value& member) {
  forEachMonsterRow(member, [](const Json::Value& row) {
    UserMonster monster = readMonster(row);
    // The monster is built anew from the row, so its lock has to be put back before setMonster()
    // stores it.
    if (gameData().checkLockMonster(monster.seq)) monster.locked = true;
    monsters().setMonster(monster);
    // A deleted monster has been passed to setMonster() as well; it is then noted in the
    // collection and does not become the result. With rows 11 kept and 12 deleted, the result is
    // 11, and if several are kept it is the last one visited.
    if (monster.del_yn) {
      gameData().collecteMonInfo.insert(row);
    } else {
      monsters().resultMonsterSeq = monster.seq;
    }
  });
}

void NetworkParser::setData_insertMonster(const Json::Value& member) {
  forEachMonsterRow(member, [](const Json::Value& row) {
    const UserMonster monster = readMonster(row);
    // Runs once per row, so a draw of ten monsters known to the table sends ten events, and
    // lastCapsuleRarity ends up with the rarity of the last.
    reportCapsuleDraw(monster.mon_id);
    monsters().setMonster(monster);
    gameData().collecteMonInfo.insert(row);
    // The last row visited wins: new monsters 40 and 41 leave 41 as the result.
    monsters().resultMonsterSeq = monster.seq;
  });
}

void NetworkParser::setData_usrMonLock(const Json::Value& member) {
  std::vector<int>& locked = gameData().lockedMonsters;
  locked.clear();
  // The reply is the complete list of locks, so all are lifted first; otherwise a monster missing
  // from it would stay locked.
  monsters().setUnlockAllMonster();
  // Anything but an array counts as no locks: the list is empty and the monsters remain unlocked.
  if (!member.isArray()) return;
  forEachReplyRow(member, [&](int, const Json::Value& row) {
    const int seq = ReplyObject(row).integer("seq");
    // getMonster() gives read-only access, so the lock is set on a copy that setMonster() then
    // stores.
    if (const UserMonster* held = monsters().getMonster(seq)) {
      UserMonster lockedMonster = *held;
      lockedMonster.locked = true;
      monsters().setMonster(lockedMonster);
    }
    // The number is kept even if no such monster is held at the moment, so the list matches the
    // reply and not the current inventory.
    locked.push_back(seq);
  });
}
