#include "network/NetworkParser.h"

#include <string>

#include "core/CountdownClock.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonsterManager.h"
#include "core/ReplyRows.h"
#include "core/UserDefaultKey.h"
#include "core/UserMonster.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"
#include "framework/MenuTopUi.h"
#include "network/LogSafeJson.h"
#include "network/NetworkManager.h"
#include "network/ReplyObject.h"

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

int countdownValue(int seconds) { return seconds == kNoCountdown ? 0 : seconds; }

// Every element of a list, read by its record's set(), appended in reply order.
template <class Record>
void replaceList(std::vector<Record>& list, const Json::Value& member) {
  list.clear();
  forEachReplyRow(member,
                  [&](int, const Json::Value& row) { list.push_back(readRecord<Record>(row)); });
}

void readFriends(std::vector<FriendListInfo>& list, const Json::Value& member, int receivedAt) {
  list.clear();
  forEachReplyRow(member, [&](int, const Json::Value& row) {
    FriendListInfo player = readRecord<FriendListInfo>(row);
    player.recvTime = receivedAt;
    list.push_back(player);
  });
}

// The player's own row, when it closes the ranking, is kept apart from the others.
void readArenaRanking(ArenaRankInfo& ranking, const Json::Value& member) {
  ranking.set(member);
  if (!ranking.rows.empty() && ranking.rows.back().account == gameData().userInfo.account) {
    ranking.ownRow = ranking.rows.back();
    ranking.rows.pop_back();
  }
}

// Opponents by "enemy_account": a new entry when absent, then its record.
void mergeArenaOpponents(std::map<int, ArenaBattleInfo>& opponents, const Json::Value& member,
                         bool isList) {
  forEachReplyRow(member, [&](int, const Json::Value& row) {
    opponents[ReplyObject(row).integer("enemy_account")].setTeam(row, isList);
  });
}

// Each stat object goes to the opponent of its account; the first one without an
// opponent ends the list.
void readArenaStats(std::map<int, ArenaBattleInfo>& opponents, const Json::Value& member) {
  if (!member.isArray()) return;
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
  if (data.capsuleMachine < 0) return;
  if (data.capsuleMachine != kCouponMachine) {
    const auto& table = DataSheet::getInstance()->m_monDataMap;
    const auto row = table.find(monId);
    if (row == table.end()) return;
    data.lastCapsuleRarity = row->second.rare;
  }
  GameUtil::trackEventGacha();
}

void storeLogin(const UserInfo& user) {
  auto* stored = engine::UserDefault::getInstance();
  stored->setIntegerForKey(GameData::getDataKey(UserDefaultKey_AccountID), user.account);
  stored->flush();
  GameData::setAccountPassword(user.pwd);
}

}  // namespace

NetworkParser* NetworkParser::getInstance() {
  static NetworkParser* instance = new NetworkParser();
  return instance;
}

NetworkParser::NetworkParser() {
  readers_ = {
      &NetworkParser::setData_result,
      &NetworkParser::setData_account,
      &NetworkParser::setData_versioninfo,
      &NetworkParser::setData_usr,
      &NetworkParser::setData_usrMon,
      &NetworkParser::setData_usrPart,
      &NetworkParser::setData_usrParty,
      &NetworkParser::setData_usrDungeon,
      &NetworkParser::setData_usrMastery,
      &NetworkParser::setData_usrMasterySet,
      &NetworkParser::setData_usrColMon,
      &NetworkParser::setData_usrColClear,
      &NetworkParser::setData_dungeonMonData,
      &NetworkParser::setData_dungeonTreasureData,
      &NetworkParser::setData_dungeonEventData,
      &NetworkParser::setData_monsterFusion,
      &NetworkParser::setData_monsterUpgrade,
      &NetworkParser::setData_monsterEnchant,
      &NetworkParser::setData_colList,
      &NetworkParser::setData_friendList,
      &NetworkParser::setData_searchFriendList,
      &NetworkParser::setData_friendReqeustRecv,
      &NetworkParser::setData_msgList,
      &NetworkParser::setData_msgReward,
      &NetworkParser::setData_friendRecommand,
      &NetworkParser::setData_dataInfo,
      &NetworkParser::setData_arenaState,
      nullptr,  // "ARENA_USR" is not read
      &NetworkParser::setData_arenaRecentRank,
      &NetworkParser::setData_arenaLastRank,
      &NetworkParser::setData_arenaBattleListEnemy,
      &NetworkParser::setData_arenaBattleListEnemyStat,
      &NetworkParser::setData_arenaResultRating,
      &NetworkParser::setData_arenaTeamSetting,
      &NetworkParser::setData_arenaAttack,
      &NetworkParser::setData_arenaAttackStat,
      &NetworkParser::setData_arenaDefence,
      &NetworkParser::setData_arenaDefenceStat,
      &NetworkParser::setData_usrQuest,
      &NetworkParser::setData_insertQuest,
      &NetworkParser::setData_updateQuest,
      &NetworkParser::setData_achieveList,
      &NetworkParser::setData_updateAchieve,
      &NetworkParser::setData_spAreaList,
      &NetworkParser::setData_spAreaListCollabo,
      &NetworkParser::setData_spDungeonList,
      &NetworkParser::setData_dungeonBagData,
      &NetworkParser::setData_dungeonParty,
      &NetworkParser::setData_dungeonFriend,
      &NetworkParser::setData_deckMon,
      &NetworkParser::setData_deckMonEnemy,
      &NetworkParser::setData_deckBattleRank,
      &NetworkParser::setData_usrTower,
      &NetworkParser::setData_towerReward,
      &NetworkParser::setData_towerRank,
      &NetworkParser::setData_userTowerParty,
      &NetworkParser::setData_towerStat,
      &NetworkParser::setData_towerMonStat,
      &NetworkParser::setData_towerState,
      &NetworkParser::setData_updateMastery,
      &NetworkParser::setData_updatePart,
      &NetworkParser::setData_updateMonster,
      &NetworkParser::setData_insertMonster,
      &NetworkParser::setData_insertRune,
      &NetworkParser::setData_usrRune,
      &NetworkParser::setData_updateRune,
      &NetworkParser::setData_usrRaid,
      &NetworkParser::setData_raidData,
      &NetworkParser::setData_raidRank,
      &NetworkParser::setData_raidRewardBox,
      &NetworkParser::setData_usrMonPiece,
      &NetworkParser::setData_dtDailyReward,
      &NetworkParser::setData_resultDailyReward,
      &NetworkParser::setData_coinShop,
      &NetworkParser::setData_coinShopReward,
      &NetworkParser::setData_capsuleReward,
      &NetworkParser::setData_packReward,
      &NetworkParser::setData_usrMonLock,
      &NetworkParser::setData_utcTime,
      &NetworkParser::setData_goldShop,
      &NetworkParser::setData_target_usr,
      &NetworkParser::setData_target_mastery_set,
      &NetworkParser::setData_target_mastery,
      &NetworkParser::setData_usrParty_guild,
      &NetworkParser::setData_guild_master,
      &NetworkParser::setData_guild_member,
      &NetworkParser::setData_guild_apply_list,
      &NetworkParser::setData_guild_search_list,
      &NetworkParser::setData_guild_season,
      &NetworkParser::setData_guild_match_info,
      &NetworkParser::setData_guild_match_enemy,
      &NetworkParser::setData_guild_match_enemy_stat,
      &NetworkParser::setData_guild_match_result,
      &NetworkParser::setData_guild_season_record,
      &NetworkParser::setData_guild_member_rank,
      &NetworkParser::setData_guild_match_point,
      &NetworkParser::setData_guild_rank,
      &NetworkParser::setData_guild_rank_last,
      &NetworkParser::setData_guild_my_guild_rank,
      &NetworkParser::setData_guild_shop_list,
      &NetworkParser::setData_guild_shop_reward,
  };
}

NetworkParser::Reader NetworkParser::readerFor(int keyIndex) const {
  if (keyIndex < 0 || keyIndex >= ResponseKey_Count) return nullptr;
  return readers_[static_cast<size_t>(keyIndex)];
}

void NetworkParser::read(int keyIndex, const Json::Value& member) {
  if (Reader reader = readerFor(keyIndex)) (this->*reader)(member);
}

// --- envelope and configuration

void NetworkParser::setData_result(const Json::Value& member) {
  NetworkManager* manager = NetworkManager::sharedDirector();
  const ReplyObject in(member);
  manager->lastNetworkResult = in.integer("state");
  if (manager->lastNetworkResult != 0) manager->lastNetworkErrMsg = in.text("err_msg");
  if (gameData().debugLevel > 0) {
    engine::logDebug("setData_result %s", logSafeStyled(member).c_str());
  }
}

void NetworkParser::setData_account(const Json::Value& member) {
  const ReplyObject in(member);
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
  data.userInfo.set(member);
  const ReplyObject in(member);
  GameUtil::crashlyticsLog("account", std::to_string(data.userInfo.account));
  // A record without the login (most replies) must not wipe the stored one.
  MenuTopUi* topBar = MenuTopUi::sharedDirector();
  topBar->setNickname(data.userInfo.nickname);
  if (in.has("account") && in.has("pwd")) storeLogin(data.userInfo);
  if (topBar->getParent()) topBar->updateData();
  data.newMailCount = in.integer("new_msg_cnt");
  data.newFriendRequestCount = in.integer("new_f_cnt");
  data.freeItemRemainSec = {in.integer("free_gacha_rare_remain_sec"),
                            in.integer("free_part_pack_remain_sec"),
                            in.integer("free_rune_pack_remain_sec")};
}

void NetworkParser::setData_dataInfo(const Json::Value& member) {
  gameData().quellmarkDataInfo.set(member);
}

void NetworkParser::setData_utcTime(const Json::Value& member) {
  gameData().utcTime = member.isString() ? member.asString() : std::string();
}

// --- whole values

void NetworkParser::setData_raidRewardBox(const Json::Value& member) {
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
  gameData().partyInfo.setParty(member, PartyInfo::kPagesKind);
}
void NetworkParser::setData_arenaTeamSetting(const Json::Value& member) {
  gameData().partyInfo.setParty(member, kArenaDeck);
}
void NetworkParser::setData_usrParty_guild(const Json::Value& member) {
  gameData().partyInfo.setParty(member, kGuildDeck);
}
void NetworkParser::setData_userTowerParty(const Json::Value& member) {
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
  gameData().questInfo.update(member);
  gameData().questInfo.progress(member);
}
void NetworkParser::setData_achieveList(const Json::Value& member) {
  gameData().achieveInfo.init(member);
}
void NetworkParser::setData_updateAchieve(const Json::Value& member) {
  gameData().achieveInfo.update(member);
  gameData().achieveInfo.progress(member);
}
void NetworkParser::setData_usrRune(const Json::Value& member) { gameData().setUsrRune(member); }
void NetworkParser::setData_insertRune(const Json::Value& member) {
  gameData().setUpdateRune(member);
}
void NetworkParser::setData_updateRune(const Json::Value& member) {
  gameData().setUpdateRune(member);
}
void NetworkParser::setData_msgReward(const Json::Value& member) {
  gameData().mailReward.init(member);
}
void NetworkParser::setData_packReward(const Json::Value& member) {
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
  readFriends(gameData().friendList, member, CountdownClock::nowSeconds());
}
void NetworkParser::setData_searchFriendList(const Json::Value& member) {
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
    items.emplace(in.integer("part_id"), in.integer("part_cnt"));
  });
}

void NetworkParser::setData_updatePart(const Json::Value& member) {
  const auto& parts = DataSheet::getInstance()->m_partDataMap;
  forEachReplyRow(member, [&](int, const Json::Value& row) {
    const ReplyObject in(row);
    const int partId = in.integer("part_id");
    if (parts.count(partId) != 0) gameData().itemCounts[partId] = in.integer("part_cnt");
  });
}

void NetworkParser::setData_updateMastery(const Json::Value& member) {
  const ReplyObject in(member);
  const int masteryId = in.integer("mastery_id");
  if (DataSheet::getInstance()->m_masteryDataMap.count(masteryId) != 0) {
    gameData().masteryInfo.levels[masteryId] = in.integer("mastery_lv");
  }
}

void NetworkParser::setData_usrMasterySet(const Json::Value& member) {
  const ReplyObject in(member);
  for (int slot = 0; slot < kEquippedMasteryKeyCount; ++slot) {
    const std::string key = "mastery_" + std::to_string(slot + 1);
    gameData().equippedMasteryIds[static_cast<size_t>(slot)] = in.integer(key.c_str());
  }
}

void NetworkParser::setData_arenaBattleListEnemy(const Json::Value& member) {
  mergeArenaOpponents(gameData().arenaBattleEnemies, member, true);
}
void NetworkParser::setData_arenaAttack(const Json::Value& member) {
  gameData().arenaAttackList.clear();
  mergeArenaOpponents(gameData().arenaAttackList, member, false);
}
void NetworkParser::setData_arenaDefence(const Json::Value& member) {
  gameData().arenaDefenceList.clear();
  mergeArenaOpponents(gameData().arenaDefenceList, member, false);
}
void NetworkParser::setData_arenaBattleListEnemyStat(const Json::Value& member) {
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
    opponents[ReplyObject(row).integer("enemy_account")].setTeam(row);
  });
}

// Unlike the arena, a stat object without its opponent is skipped and the list goes on.
void NetworkParser::setData_guild_match_enemy_stat(const Json::Value& member) {
  auto& opponents = gameData().guildMatchEnemies;
  forEachReplyRow(member, [&](int, const Json::Value& row) {
    auto opponent = opponents.find(ReplyObject(row).integer("account"));
    if (opponent != opponents.end()) opponent->second.setStat(row);
  });
}

void NetworkParser::setData_towerReward(const Json::Value& member) {
  if (member.isNull()) return;
  auto& rewards = gameData().towerRewards;
  rewards.clear();
  forEachReplyRow(member, [&](int, const Json::Value& row) {
    const TowerRewardInfo reward = readRecord<TowerRewardInfo>(row);
    rewards[reward.tower_no] = reward;
  });
}

// Four rarity groups of three places; each reply fills the places from the first.
void NetworkParser::setData_deckMon(const Json::Value& member) {
  auto& groups = gameData().deckMonOffers;
  int filled[GameData::kDeckOfferGroupCount] = {};
  forEachReplyRow(member, [&](int, const Json::Value& row) {
    const DeckMonInfo offer = readRecord<DeckMonInfo>(row);
    if (offer.rare < 2 || offer.rare > 6) return;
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
  monsters().resultMonsterSeq = ReplyObject(member).integer("seq");
}
void NetworkParser::setData_monsterUpgrade(const Json::Value& member) {
  monsters().resultMonsterSeq = ReplyObject(member).integer("seq");
}
void NetworkParser::setData_monsterEnchant(const Json::Value& member) {
  monsters().resultMonsterSeq = ReplyObject(member).integer("mon_seq");
}
void NetworkParser::setData_colList(const Json::Value& member) {
  const ReplyObject in(member);
  if (in.integer("reward_type") == kCollectionMonsterReward) {
    monsters().resultMonsterSeq = in.integer("seq");
  }
}

void NetworkParser::setData_updateMonster(const Json::Value& member) {
  forEachMonsterRow(member, [](const Json::Value& row) {
    UserMonster monster = readMonster(row);
    if (gameData().checkLockMonster(monster.seq)) monster.locked = true;
    monsters().setMonster(monster);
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
    reportCapsuleDraw(monster.mon_id);
    monsters().setMonster(monster);
    gameData().collecteMonInfo.insert(row);
    monsters().resultMonsterSeq = monster.seq;
  });
}

void NetworkParser::setData_usrMonLock(const Json::Value& member) {
  std::vector<int>& locked = gameData().lockedMonsters;
  locked.clear();
  monsters().setUnlockAllMonster();
  if (!member.isArray()) return;
  forEachReplyRow(member, [&](int, const Json::Value& row) {
    const int seq = ReplyObject(row).integer("seq");
    if (const UserMonster* held = monsters().getMonster(seq)) {
      UserMonster lockedMonster = *held;
      lockedMonster.locked = true;
      monsters().setMonster(lockedMonster);
    }
    locked.push_back(seq);
  });
}
