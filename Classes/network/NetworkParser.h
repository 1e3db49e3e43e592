/*
 * Ties the index of a response key to the member function that reads that key's value, and runs
 * it. A caller hands an index and the JSON value to read, which finds the function through
 * readerFor and calls it on this object; hasReader answers beforehand whether anything would run.
 * The functions share one signature, so pointers to them fit in a single table, and the stored
 * game state is their sole result: they return nothing. The constructor is private, so code
 * outside the class comes in through getInstance.
 */
#pragma once
// The reply readers: one per response key (ResponseKey.h), looked up by it. Each
// takes the member's JSON value and stores it into the game state: GameData, the
// player's monsters, the network manager's result and the reply records. Readers
// never fail: a missing key inside a member reads as 0, false or the empty text, and
// a member of the wrong kind reads as empty, except where a reader skips a null
// member. "ARENA_USR" has no reader.
#include <json/value.h>

#include <array>

#include "network/ResponseKey.h"

// To add a reader, declare it with the same signature as the others, void with one const
// Json::Value reference, or its address will not convert to Reader. Declaring it is not enough:
// until its address stands in the table under the index of its key, the key counts as one without
// reader and its value is passed over silently. The argument is a const reference, so a reader
// cannot change the reply it is given through it, and readers of other keys see their values as
// they arrived.
class NetworkParser {
 public:
  using Reader = void (NetworkParser::*)(const Json::Value& member);

  // Lookup works through a const pointer to the parser, but running a reader does not: Reader
  // names non-const member functions, so read needs the plain pointer handed out here.
  static NetworkParser* getInstance();

  // Null for a key without reader.
  Reader readerFor(int keyIndex) const;
  // Goes through readerFor instead of keeping a list of its own, so the two answers cannot differ.
  // Ask here when it matters whether a key was handled, because read returns nothing and gives no
  // sign when it skipped one.
  bool hasReader(int keyIndex) const { return readerFor(keyIndex) != nullptr; }
  // Runs the reader of the key; nothing for a key without one.
  void read(int keyIndex, const Json::Value& member);

  // Envelope and configuration.
  void setData_result(const Json::Value& member);
  void setData_account(const Json::Value& member);
  void setData_versioninfo(const Json::Value& member);
  void setData_usr(const Json::Value& member);
  void setData_dataInfo(const Json::Value& member);
  void setData_utcTime(const Json::Value& member);

  // Whole values kept as they came.
  void setData_raidRewardBox(const Json::Value& member);
  void setData_goldShop(const Json::Value& member);
  void setData_target_usr(const Json::Value& member);
  void setData_target_mastery_set(const Json::Value& member);
  void setData_target_mastery(const Json::Value& member);
  void setData_guild_master(const Json::Value& member);
  void setData_guild_member(const Json::Value& member);
  void setData_guild_apply_list(const Json::Value& member);
  void setData_guild_search_list(const Json::Value& member);
  void setData_guild_season(const Json::Value& member);
  void setData_guild_match_info(const Json::Value& member);
  void setData_guild_match_result(const Json::Value& member);
  void setData_guild_season_record(const Json::Value& member);
  void setData_guild_member_rank(const Json::Value& member);
  void setData_guild_match_point(const Json::Value& member);
  void setData_guild_rank(const Json::Value& member);
  void setData_guild_rank_last(const Json::Value& member);
  void setData_guild_my_guild_rank(const Json::Value& member);
  void setData_guild_shop_list(const Json::Value& member);
  void setData_guild_shop_reward(const Json::Value& member);
  void setData_coinShopReward(const Json::Value& member);

  // One record each.
  void setData_usrMon(const Json::Value& member);
  void setData_usrParty(const Json::Value& member);
  void setData_arenaTeamSetting(const Json::Value& member);
  void setData_usrParty_guild(const Json::Value& member);
  void setData_userTowerParty(const Json::Value& member);
  void setData_usrDungeon(const Json::Value& member);
  void setData_usrMastery(const Json::Value& member);
  void setData_usrColMon(const Json::Value& member);
  void setData_usrColClear(const Json::Value& member);
  void setData_dungeonMonData(const Json::Value& member);
  void setData_dungeonTreasureData(const Json::Value& member);
  void setData_dungeonEventData(const Json::Value& member);
  void setData_dungeonBagData(const Json::Value& member);
  void setData_dungeonParty(const Json::Value& member);
  void setData_dungeonFriend(const Json::Value& member);
  void setData_usrQuest(const Json::Value& member);
  void setData_insertQuest(const Json::Value& member);
  void setData_updateQuest(const Json::Value& member);
  void setData_achieveList(const Json::Value& member);
  void setData_updateAchieve(const Json::Value& member);
  void setData_usrRune(const Json::Value& member);
  void setData_insertRune(const Json::Value& member);
  void setData_updateRune(const Json::Value& member);
  void setData_msgReward(const Json::Value& member);
  void setData_packReward(const Json::Value& member);
  void setData_arenaResultRating(const Json::Value& member);
  void setData_deckMonEnemy(const Json::Value& member);
  void setData_deckBattleRank(const Json::Value& member);
  void setData_usrTower(const Json::Value& member);
  void setData_towerStat(const Json::Value& member);
  void setData_towerMonStat(const Json::Value& member);
  void setData_raidData(const Json::Value& member);
  void setData_spAreaList(const Json::Value& member);
  void setData_spAreaListCollabo(const Json::Value& member);
  void setData_spDungeonList(const Json::Value& member);

  // Lists replaced.
  void setData_friendList(const Json::Value& member);
  void setData_searchFriendList(const Json::Value& member);
  void setData_friendReqeustRecv(const Json::Value& member);
  void setData_friendRecommand(const Json::Value& member);
  void setData_msgList(const Json::Value& member);
  void setData_towerRank(const Json::Value& member);
  void setData_usrRaid(const Json::Value& member);
  void setData_raidRank(const Json::Value& member);
  void setData_usrMonPiece(const Json::Value& member);
  void setData_dtDailyReward(const Json::Value& member);
  void setData_coinShop(const Json::Value& member);
  void setData_capsuleReward(const Json::Value& member);
  void setData_arenaRecentRank(const Json::Value& member);
  void setData_arenaLastRank(const Json::Value& member);

  // Maps merged or replaced by key.
  void setData_usrPart(const Json::Value& member);
  void setData_updatePart(const Json::Value& member);
  void setData_updateMastery(const Json::Value& member);
  void setData_usrMasterySet(const Json::Value& member);
  void setData_arenaBattleListEnemy(const Json::Value& member);
  void setData_arenaAttack(const Json::Value& member);
  void setData_arenaDefence(const Json::Value& member);
  void setData_arenaBattleListEnemyStat(const Json::Value& member);
  void setData_arenaAttackStat(const Json::Value& member);
  void setData_arenaDefenceStat(const Json::Value& member);
  void setData_guild_match_enemy(const Json::Value& member);
  void setData_guild_match_enemy_stat(const Json::Value& member);
  void setData_towerReward(const Json::Value& member);
  void setData_deckMon(const Json::Value& member);

  // Single values and the monster readers.
  void setData_arenaState(const Json::Value& member);
  void setData_towerState(const Json::Value& member);
  void setData_resultDailyReward(const Json::Value& member);
  void setData_monsterFusion(const Json::Value& member);
  void setData_monsterUpgrade(const Json::Value& member);
  void setData_monsterEnchant(const Json::Value& member);
  void setData_colList(const Json::Value& member);
  void setData_updateMonster(const Json::Value& member);
  void setData_insertMonster(const Json::Value& member);
  void setData_usrMonLock(const Json::Value& member);

 private:
  // Private, so that no second parser with a table of its own can be built from outside.
  NetworkParser();

  // Indexed by response key, with slots 0 to ResponseKey_Count - 1; ResponseKey_Count itself is
  // already one past the end. The empty braces set the slots to null, which is the mark for a key
  // without reader, so a key that nobody registers needs no entry. Keys arrive as plain int and
  // operator[] of std::array checks no range, so an index has to be known to lie inside before it
  // is used here.
  std::array<Reader, ResponseKey_Count> readers_{};
};
