#pragma once
// The one in-memory copy of what the game knows while it runs: the server's records,
// the player's possessions, lists fetched from the server and the context of the
// screen flow. Reply readers write it and screens read it directly. Main thread only,
// except loadBlockList(), which the title scene's loader runs while no screen reads.
#include <json/value.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/SimulationData.h"
#include "core/ClearCollectionInfo.h"
#include "core/CollecteMonInfo.h"
#include "core/DungeonBagData.h"
#include "core/DungeonEventData.h"
#include "core/DungeonMonsterData.h"
#include "core/DungeonTreasureData.h"
#include "core/EnterDungeonPartyInfo.h"
#include "core/MasteryInfo.h"
#include "core/PartyInfo.h"
#include "core/QuestInfo.h"
#include "core/RaidBattleInfo.h"
#include "core/TowerMonInfo.h"
#include "core/UserDungeonInfo.h"
#include "core/UserRune.h"
#include "network/AchieveInfo.h"
#include "network/ArenaBattleInfo.h"
#include "network/ArenaRankInfo.h"
#include "network/ArenaResult.h"
#include "network/DeckBattleRankInfo.h"
#include "network/DeckMonEnemyInfo.h"
#include "network/DeckMonInfo.h"
#include "network/DtDailyReward.h"
#include "network/FriendListInfo.h"
#include "network/FriendRaidInfo.h"
#include "network/FriendRaidRankInfo.h"
#include "network/GuildBattleInfo.h"
#include "network/MailListInfo.h"
#include "network/QuellmarkDataInfo.h"
#include "network/RewardData.h"
#include "network/SpecialDungeonInfo.h"
#include "network/TowerRankInfo.h"
#include "network/TowerRewardInfo.h"
#include "network/TowerStatInfo.h"
#include "network/UserInfo.h"
#include "network/UsrMonPieceInfo.h"
#include "network/UsrTowerInfo.h"
#include "network/VersionInfo.h"
#include "network/capsuleReward.h"
#include "network/coinShopData.h"
#include "network/packReward.h"

class RuneListListener;

// How the dungeon map is entered next (stored key 11).
enum TileMapEnterState : int {
  TileMapEnterState_Fresh = 0,      // a new entry
  TileMapEnterState_AfterWin = 1,   // back from a won fight
  TileMapEnterState_AfterLeave = 2  // after a lost or abandoned fight
};

class GameData {
 public:
  static constexpr int kFreeItemCount = 3;              // rare capsule, part pack, rune pack
  static constexpr int kFreeItemStartSeconds = 216000;  // 60 hours until the first "USR"
  static constexpr int kEquippedMasteryCount = 6;
  static constexpr int kCouponKindCount = 5;
  static constexpr int kDeckOfferGroupCount = 4;  // rarity 2, 3, 4, and 5 or 6
  static constexpr int kDeckOffersPerGroup = 3;
  static constexpr int kResultMonsterCount = 4;  // leader and members 1 to 3
  static constexpr int kNoSavedWalk = -999;      // stored tile position: no walk saved

  // Experience values as they were before a battle's rewards, for the result screen.
  struct ExpSnapshot {
    int exp = 0;
    int lv = 0;
    int minExp = 0;
    int maxExp = 0;
  };

  // The game account linked to the player's platform account (reply "ACCOUNT").
  struct LinkedAccount {
    int account = 0;
    std::string nickname;
    std::string pwd;  // a secret: never logged
    int lv = 0;
  };

  // Made on the first call and kept for the whole run.
  static GameData* sharedDirector();

  // The stored-setting key text of an eUserDefaultKey index; empty outside 0 to 56.
  static std::string getDataKey(int index);
  // The account password lives in the protected store. A value still found in the
  // plain stored defaults (older builds) is moved there and removed on first read.
  static std::string getAccountPassword();
  static void setAccountPassword(const std::string& password);

  // Back to the empty state (see each group); the reload before the title calls it.
  void Clear();

  // Opens a new battle context: 0 dungeon, 1 arena, 2 raid, 3 special dungeon,
  // 4 deck battle, 5 tower, 6 guild battle.
  void setBattleType(int type);
  // Reports a changed step to analytics, then keeps it here and in the stored key.
  void setTutorialStep(int step);
  // Each keeps its flag here and in its stored key, flushed at once.
  void setSpeedUp(bool on);
  void setBattleAutoOn(bool on);
  void setDungeonAutoOn(bool on);

  // True when the seq stands in any place of the ten team pages or the three decks;
  // an empty place holds seq 0.
  bool isEquipMonster(int seq) const;
  bool checkLockMonster(int seq) const;
  // Count held of an item (part) id; 0 when absent.
  int getKeyCnt(int itemId) const;
  // Count held of capsule coupon 0 to 4 (items 26, 28, 29, 62, 30); 0 for others.
  int getCouponCnt(int index) const;
  int getSpecialCoinCnt() const;
  // The rune of that seq, or null.
  UserRune* getUserRune(int seq);
  bool isEquipRune(int seq) const;

  // Copies the chosen friend into joinFriend and makes that friend rest for the
  // configured period; without a valid choice only empties joinFriend.
  void setJoinFriendMonster();

  // The blocked nicknames, kept in the scrambled file "blockList" of the writable path.
  void loadBlockList();
  void addBlockList(const std::string& nickname);
  bool isBlockList(const std::string& nickname) const;

  // Stored key 11; the setter does not flush.
  void setDungeonEnterState(TileMapEnterState state);
  TileMapEnterState getDungeonEnterState() const;

  // --- dungeon content and runes from the replies (GameDataRecords.cpp)
  // Each dungeon setter refills its map from the reply member's rows and returns
  // the array size; a null member changes nothing and gives 0.
  int setDungeonMonsters(const Json::Value& rows);   // "DUNGEON_DATA", by row index
  int setDungeonTreasures(const Json::Value& rows);  // "TREASURE", by seq, the later row wins
  int setDungeonEvents(const Json::Value& rows);     // "EVENT", by seq
  int setDungeonBags(const Json::Value& rows);       // "BAG", by seq
  // The monster group of that row index, or null.
  const DungeonMonsterData* getDungeonMonsterWithIndex(int index) const;
  // The first row index of a boss group; -1 when there is none.
  int getDungeonBossIndex() const;
  // "USR_RUNE": the runes afresh, each handed to the rune list; a null member
  // changes nothing and gives 0, else the array size.
  int setUsrRune(const Json::Value& rows);
  // "INSERT_RUNE", "UPDATE_RUNE": each row read over the rune of its seq or added,
  // and handed to the rune list. A rune marked gone stays in the map.
  void setUpdateRune(const Json::Value& rows);
  // The shared rune list while it exists; null otherwise.
  void setRuneListListener(RuneListListener* listener) { runeListListener = listener; }
  RuneListListener* getRuneListListener() const { return runeListListener; }

  // --- refill timers, prices and limits (GameDataRefill.cpp). Countdowns run on from
  // the player record's arrival by the countdown clock, which never runs backwards.
  int getStaminaCalc() const;
  // The current stamina and the seconds spent in the running 300-second period.
  void getStaminaCalc(int& value, int& seconds) const;
  int getBattlePtCalc() const;
  // The current battle points and the seconds spent in the running 3600-second period.
  void getBattlePtCalc(int& value, int& seconds) const;
  // Seconds until free item 0 (rare capsule), 1 (part pack) or 2 (rune pack) is free;
  // 0 for another index.
  int getFree_item_remain_sec(int index) const;
  // The price of the next expansion or refill of its kind; 0 beyond the price table.
  int getAddInvenPrice() const;
  int getAddFriendPrice() const;
  int getRechargeBattlePtPrice() const;
  int getRechargeStaminaPrice() const;
  int getRechargeTowerkeyPrice() const;
  int getRuneInvenMaxCnt() const;
  // Runes neither equipped nor gone: those that take room in the rune box.
  int getHaveRuneCnt() const;
  bool isRuneInvenFull() const;
  bool isRuneInvenExpendFull() const;
  // 0 when the rune box cannot grow further.
  int getAddRuneInvenPrice() const;
  // The team-cost limit with the team-cost bonuses of the equipped masteries.
  int getMaxCostCalc() const;

  void setDeviceToken(const std::string& token) { deviceToken = token; }
  const std::string& getDeviceToken() const { return deviceToken; }
  void setDeepLinkSerial(const std::string& serial) { deepLinkSerial = serial; }
  const std::string& getDeepLinkSerial() const { return deepLinkSerial; }

  // --- version, player, teams
  VersionInfo versionInfo;  // "VER_INFO"
  UserInfo userInfo;        // "USR"
  PartyInfo partyInfo;      // "USR_PARTY", "USR_PARTY_ARENA", "_GUILD", "_TOWER"

  // --- collection, masteries, progress, configuration
  CollecteMonInfo collecteMonInfo;               // "USR_COL_MON", new monsters add 1
  CollecteMonInfo collecteMonInfoAtBattleStart;  // copy the result screen compares with
  MasteryInfo masteryInfo;                       // "USR_MASTERY", "UPDATE_MASTERY"
  std::array<int, kEquippedMasteryCount> equippedMasteryIds{};  // "USR_MASTERY_SET"
  ClearCollectionInfo clearCollectionInfo;                      // "USR_COLLECTION"
  UserDungeonInfo userDungeonInfo;                              // "USR_DUNGEON"
  QuellmarkDataInfo quellmarkDataInfo;                          // "DATA_INFO"
  std::string utcTime;  // "UTC_TIME"; the device's UTC time after a clear

  // --- gold shop ("DT_GOLD_SHOP"); kept through a clear
  int goldShopCount = 0;
  Json::Value goldShopList;

  // --- arena
  int arenaState = 0;  // "ARENA_STATE": 0 while the season is open
  int arenaMyRank = 0;
  int arenaRemainSec = 0;
  int arenaRecvTime = 0;
  ArenaResult arenaResult;      // "RESULT_RATING"
  ArenaRankInfo arenaRank;      // "ARENA_RANK"
  ArenaRankInfo arenaLastRank;  // "ARENA_LAST_RANK"
  bool arenaRevenge = false;    // the coming arena battle is a revenge

  // --- quests, achievements, deck battle
  QuestInfo questInfo;                    // "USR_QUEST", "INSERT_QUEST", "UPDATE_QUEST"
  AchieveInfo achieveInfo;                // "USR_ACHIEVE_LIST", "UPDATE_ACHIEVE"
  DeckBattleRankInfo deckBattleRankInfo;  // "DECK_RANK"
  // "DECK_MON": four rarity groups of three offers.
  std::array<std::array<DeckMonInfo, kDeckOffersPerGroup>, kDeckOfferGroupCount> deckMonOffers{};
  // The registered deck, entry i picked from group i (entry 3 leads).
  std::array<DeckMonInfo, kDeckOfferGroupCount> deckBattleDeck{};
  int deckBattleWinStreak = 0;  // wins in a row with the deck; a loss resets it

  // --- friends and mail
  std::vector<FriendListInfo> friendList;       // "F_LIST"
  std::vector<FriendListInfo> otherPlayerList;  // whichever search list came last
  std::vector<MailListInfo> mailList;           // "USR_MSG"
  RewardData mailReward;                        // "MSG_REWARD"

  // --- possessions
  std::map<int, int> itemCounts;      // part (item) id -> count; "USR_PART", "UPDATE_PART"
  std::map<int, UserRune> userRunes;  // seq -> rune; "USR_RUNE", "INSERT_RUNE", "UPDATE_RUNE"

  // --- player extras from "USR"
  int newMailCount = 0;           // "new_msg_cnt"
  int newFriendRequestCount = 0;  // "new_f_cnt"
  // Seconds until each free item, as of the player record's arrival.
  std::array<int, kFreeItemCount> freeItemRemainSec{};

  // --- raid, tower and other lists
  std::vector<FriendRaidInfo> raidList;  // "USR_RAID"
  int raidListRecvTime = 0;
  std::vector<FriendRaidRankInfo> raidRank;  // "RAID_RANK"
  std::vector<TowerRankInfo> towerRank;      // "TOWER_RANK"
  std::vector<UsrMonPieceInfo> monPieces;    // "USR_MON_PIECE"
  std::vector<DtDailyReward> dailyRewards;   // "DT_DAILY_REWARD"
  int dailyRewardYn = 0;                     // "RESULT_DAILY_REWARD"
  int dailyRewardDay = 0;
  std::vector<coinShopData> coinShopList;  // "COIN_SHOP"
  int coinShopRecvTime = 0;
  std::vector<capsuleReward> capsuleRewards;  // "CAPSULE_REWARD"
  packReward packRewardResult;                // "PACK_REWARD"
  std::vector<int> lockedMonsters;            // seqs; "USR_MON_LOCK"

  // --- another player being viewed
  Json::Value targetUser;        // "TARGET_USR"
  Json::Value targetMasterySet;  // "TARGET_MASTERY_SET"
  Json::Value targetMastery;     // "TARGET_MASTERY"

  // --- guild (whole reply values)
  Json::Value guildMaster;      // "GUILD_MASTER"
  Json::Value guildMember;      // "GUILD_MEMBER"
  Json::Value guildApplyList;   // "GUILD_APPLY_LIST"
  Json::Value guildSearchList;  // "G_SEARCH_LIST"
  Json::Value guildSeason;      // "GUILD_SEASON"
  int guildSeasonRecvTime = 0;
  Json::Value guildMatchInfo;                        // "GUILD_MATCH_INFO"
  Json::Value guildMatchResult;                      // "GUILD_MATCH_RESULT"
  Json::Value guildSeasonRecord;                     // "GUILD_SEASON_RECORD"
  Json::Value guildMemberRank;                       // "GUILD_MEMBER_RANK"
  std::map<int, GuildBattleInfo> guildMatchEnemies;  // by enemy account; "GUILD_MATCH_ENEMY"
  GuildBattleInfo guildMatchEnemy;                   // the current opponent
  Json::Value guildMatchPoint;                       // "MATCH_POINT"
  Json::Value guildRank;                             // "GUILD_RANK"
  Json::Value guildRankLast;                         // "GUILD_RANK_LAST"
  Json::Value myGuildRank;                           // "MY_GUILD_RANK"
  Json::Value guildShopList;                         // "GUILD_SHOP_LIST"
  Json::Value guildShopReward;                       // "GUILD_SHOP_REWARD"

  // --- battle context (setBattleType and the screens that pick an area or a friend)
  int islandNo = 0;
  int areaNo = 0;
  int mapSound = 0;  // the area's "map_sound"
  std::string areaName;
  int battleType = 0;
  int raidType = 0;
  int dungeonNo = 0;
  int joinFriendIndex = -1;  // index into friendList; -1 = none
  FriendListInfo joinFriend;
  EnterDungeonPartyInfo enterParty;

  // --- dungeon content (the dungeon entry's reply)
  int appearMonIndex = 0;  // row index of the group met last
  int appearMonKind = 0;   // its enemy grade (2 = boss)
  // (kind, index) of what the walk met: 0 monster group, 1 treasure, 2 event, 3 bag.
  std::vector<std::pair<int, int>> foundList;
  std::map<int, DungeonMonsterData> dungeonMonsters;    // by row index
  std::map<int, DungeonTreasureData> dungeonTreasures;  // by seq
  std::map<int, DungeonEventData> dungeonEvents;        // by seq
  std::map<int, DungeonBagData> dungeonBags;            // by seq
  std::vector<RewardData> foundRewards;

  // --- flow and platform values
  bool questEventFlag = false;  // quest 9 reached progress 3: the hub plays its event
  std::string deviceToken;      // the platform's push token
  int chatChannel = 0;
  int loopEffectId = 0;  // handle of the looping sound effect
  int currentSceneId = 0;
  int previousSceneId = 0;
  bool speedUp = false;  // mirrors of stored keys 51 to 53
  bool battleAutoOn = false;
  bool dungeonAutoOn = false;
  int questMoveTarget = 0;

  // --- result values
  std::array<ExpSnapshot, kResultMonsterCount> resultMonsterExp{};
  ExpSnapshot resultUserExp;

  // --- tutorial
  int tutorialStep = 0;  // 0 to 14; changes only through setTutorialStep and Clear

  // --- arena battles
  std::map<int, ArenaBattleInfo> arenaBattleEnemies;  // by enemy account
  std::map<int, ArenaBattleInfo> arenaAttackList;
  std::map<int, ArenaBattleInfo> arenaDefenceList;
  ArenaBattleInfo arenaBattleEnemy;  // the chosen opponent

  // --- special dungeons
  SpecialDungeonInfo specialDungeonInfo;

  // --- enemy deck, tower and raid
  DeckMonEnemyInfo deckMonEnemy;  // "ENEMY_DECK"
  UsrTowerInfo usrTowerInfo;      // "USR_TOWER"
  int towerState = 0;             // "TOWER_STATE": 0 open
  int towerRemainSec = 0;
  int towerRecvTime = 0;
  int towerMode = 0;            // chosen at the hub: 0 the normal tower, 1 the hard one
  int towerSelectNo = 0;        // the floor the tower screen chose: its team choice and battle
  TowerStatInfo towerStatInfo;  // "TOWER_STAT"
  TowerMonInfo towerMonInfo;    // "TOWER_MON_STAT"
  std::map<int, TowerRewardInfo> towerRewards;  // by floor; "TOWER_REWARD"
  RaidBattleInfo raidBattleInfo;                // "RAID_DATA"
  std::string raidBackgroundName;               // stored when a raid starts
  int raidBossMaxHp = 0;
  int raidBossStartHp = 0;    // the boss's HP as the raid battle came on stage
  Json::Value raidBoxReward;  // "RAID_BOX_REWARD"
  LinkedAccount linkedAccount;
  // The player chose a new game over the linked account: the tutorial's account
  // creation then leaves the platform account out.
  bool refusedLinkFlag = false;

  // --- blocked nicknames
  Json::Value blockListJson;  // array of {"nickname"}, as written to the file
  std::set<std::string> blockList;

  // --- simulator
  SimulationData simulationData;

  // --- switches and analytics hand-over values (started by the constructor, not Clear)
  int battleSpeedFactor = 1;  // 4 while the developer speed switch is on
  int debugLevel = 0;         // 1 or more writes the debug logs
  bool reportZeroVersion = false;
  int lastGemSpendKind = 0;
  int capsuleMachine = -1;  // of the current draw: 0 rare, 1 social, 2 coupon, 3 evolution
  int goldBeforeRequest = 0;
  int lastCapsuleRarity = 0;
  int capsuleEventCount = 0;    // capsule events running; none is announced yet
  int suggestInappChoice = -1;  // the package offer taken: 0 starter, 1-3 packages

  // --- deep link (untouched by Clear)
  std::string deepLinkSerial;

 private:
  RuneListListener* runeListListener = nullptr;

  GameData();
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  // Area, music and name of a random row of the area table; area 1 without rows.
  void pickRandomArea();
  void clearDungeonContent();
};
