/*
 * Holds the shared game state behind one instance and the few operations on it that need more than
 * a plain read or write. State is reset as a whole by Clear, and partly by setBattleType when a
 * new battle context opens; the battle's area and friend are then filled in on top. A handful of
 * settings are mirrored in the stored defaults, so Clear reads them back instead of zeroing them.
 * The block list lives in a file with two in-memory forms, an array that is written out and a set
 * that is searched.
 */
#include "core/GameData.h"

#include <cstdlib>
#include <ctime>
#include <iterator>
#include <limits>

#include "core/DataSheet.h"
#include "core/GameUtil.h"
#include "core/JsonParser.h"
#include "core/UserDefaultKey.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

namespace {

constexpr const char* kBlockListFile = "blockList";
constexpr int kSpecialCoinItemId = 25;
// The position is the coupon index that getCouponCnt takes, so the order matters and is not
// ascending: index 3 counts item 62 and index 4 counts item 30.
constexpr int kCouponItemIds[GameData::kCouponKindCount] = {26, 28, 29, 62, 30};
constexpr int kRaidMapSound = 6;
constexpr int kSecondsPerHour = 3600;

// These are the numbers setBattleType receives as a plain int, so the values must stay in step
// with its callers.
enum BattleType {
  BattleType_Dungeon = 0,
  BattleType_Arena = 1,
  BattleType_Raid = 2,
  BattleType_SpecialDungeon = 3,
  BattleType_DeckBattle = 4,
  BattleType_Tower = 5,
  BattleType_GuildBattle = 6
};

engine::UserDefault* storedDefaults() { return engine::UserDefault::getInstance(); }

int storedInt(int keyIndex, int defaultValue) {
  return storedDefaults()->getIntegerForKey(GameData::getDataKey(keyIndex), defaultValue);
}

void storeFlag(int keyIndex, bool on) {
  storedDefaults()->setIntegerForKey(GameData::getDataKey(keyIndex), on ? 1 : 0);
  storedDefaults()->flush();
}

int nowSeconds() { return static_cast<int>(engine::Clock::getInstance()->nowSeconds()); }

// gmtime_r fills the local struct rather than a shared static one. In the C locale the text takes
// 29 characters, well within the 64-byte buffer.
std::string utcTimeText() {
  const time_t now = engine::Clock::getInstance()->nowSeconds();
  struct tm parts {};
  gmtime_r(&now, &parts);
  char text[64] = {};
  strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S UTC", &parts);
  return text;
}

// The period comes from the server: computed wide and kept within int so that an
// absurd value cannot overflow.
int restSecondsFrom(int periodHours, int now, int receivedAt) {
  // The rest is expressed as of receivedAt, not as of now, so the time already passed since then
  // is added. With a period of 12 hours, now 1000 and receivedAt 400, the result is 43200 + 600 =
  // 43800; taking off the 600 elapsed seconds leaves the full 12 hours.
  const long long seconds = static_cast<long long>(periodHours) * kSecondsPerHour + now -
                            static_cast<long long>(receivedAt);
  if (seconds > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (seconds < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(seconds);
}

}  // namespace

// The instance is never deleted, so it stays usable even while static objects are destroyed at
// exit.
GameData* GameData::sharedDirector() {
  static GameData* instance = new GameData();
  return instance;
}

// Clear runs here while the static in sharedDirector is still being initialised, so nothing Clear
// calls may go back through sharedDirector.
GameData::GameData() {
  Clear();
  battleSpeedFactor = 1;
  debugLevel = 0;
  reportZeroVersion = false;
  lastGemSpendKind = 0;
  capsuleMachine = -1;
}

std::string GameData::getDataKey(int index) {
  if (index < 0 || index >= UserDefaultKey_Count) {
    engine::logError("GameData::getDataKey: no key %d", index);
    return {};
  }
  return UserDefaultKey[index];
}

std::string GameData::getAccountPassword() {
  const std::string key = getDataKey(UserDefaultKey_AccountPassword);
  auto* plain = storedDefaults();
  auto* protectedStore = engine::ProtectedStore::getInstance();
  if (plain->hasKey(key)) {
    // A plain value wins over whatever the protected store holds. If the flush below fails, the
    // plain copy stays and the next call tries the move again.
    protectedStore->setStringForKey(key, plain->getStringForKey(key));
    // The plain copy goes only once the protected one is on disk.
    if (protectedStore->flush()) {
      plain->removeKey(key);
      plain->flush();
    }
  }
  return protectedStore->getStringForKey(key);
}

void GameData::setAccountPassword(const std::string& password) {
  const std::string key = getDataKey(UserDefaultKey_AccountPassword);
  auto* protectedStore = engine::ProtectedStore::getInstance();
  protectedStore->setStringForKey(key, password);
  if (!protectedStore->flush()) engine::logError("GameData: the account password was not saved");
  auto* plain = storedDefaults();
  // A plain copy left behind would be moved over the new password by the next getAccountPassword.
  if (plain->hasKey(key)) {
    plain->removeKey(key);
    plain->flush();
  }
}

void GameData::Clear() {
  capsuleEventCount = 0;
  suggestInappChoice = -1;
  versionInfo.Clear();
  userInfo.Clear();
  partyInfo.Clear();
  collecteMonInfo.Clear();
  collecteMonInfoAtBattleStart.Clear();
  masteryInfo.Clear();
  equippedMasteryIds.fill(0);
  clearCollectionInfo.Clear();
  userDungeonInfo.Clear();
  quellmarkDataInfo.Clear();

  arenaState = 0;
  arenaMyRank = 0;
  arenaRemainSec = 0;
  arenaRecvTime = 0;
  arenaResult.Clear();
  arenaRank.Clear();
  arenaLastRank.Clear();
  arenaRevenge = false;

  questInfo.Clear();
  achieveInfo.Clear();
  deckBattleRankInfo.Clear();
  deckMonOffers = {};
  deckBattleDeck = {};
  deckBattleWinStreak = 0;
  friendList.clear();
  otherPlayerList.clear();
  mailList.clear();
  itemCounts.clear();
  userRunes.clear();
  newMailCount = 0;
  newFriendRequestCount = 0;
  freeItemRemainSec.fill(kFreeItemStartSeconds);

  islandNo = 0;
  areaNo = 0;
  mapSound = 0;
  raidType = 0;
  dungeonNo = 0;
  areaName.clear();
  battleType = 0;
  joinFriendIndex = -1;
  joinFriend.Clear();
  enterParty.Clear();
  clearDungeonContent();

  questEventFlag = false;
  deviceToken.clear();
  chatChannel = 0;
  loopEffectId = 0;
  currentSceneId = 0;
  previousSceneId = 0;
  // The three switches and the tutorial step are read back from the stored defaults, so they
  // survive a clear; a key that was never stored gives off, or step 0.
  speedUp = storedInt(UserDefaultKey_BattleSpeedUp, 0) != 0;
  battleAutoOn = storedInt(UserDefaultKey_BattleAutoOn, 0) != 0;
  dungeonAutoOn = storedInt(UserDefaultKey_DungeonAutoOn, 0) != 0;
  questMoveTarget = 0;
  resultMonsterExp.fill(ExpSnapshot());
  resultUserExp = ExpSnapshot();
  tutorialStep = storedInt(UserDefaultKey_TutorialStep, 0);

  arenaBattleEnemies.clear();
  arenaAttackList.clear();
  arenaDefenceList.clear();
  arenaBattleEnemy.Clear();
  specialDungeonInfo.Clear();
  deckMonEnemy.Clear();
  usrTowerInfo = UsrTowerInfo();
  usrTowerInfo.tower_no = 1;
  towerState = 0;
  towerRemainSec = 0;
  towerRecvTime = 0;
  towerMode = 0;
  towerSelectNo = 0;
  towerStatInfo.Clear();
  towerMonInfo.Clear();
  towerRewards.clear();
  raidBattleInfo.Clear();
  raidBossStartHp = 0;
  linkedAccount = LinkedAccount();
  refusedLinkFlag = false;

  // The file stays: the next loadBlockList reads it again.
  blockListJson = Json::Value();
  blockList.clear();
  utcTime = utcTimeText();

  // Sets each listed reply value back to JSON null. A new Json::Value member that must not outlive
  // a clear has to be added to this list.
  for (Json::Value* value :
       {&targetUser, &targetMasterySet, &targetMastery, &guildMaster, &guildMember, &guildApplyList,
        &guildSearchList, &guildSeason, &guildMatchInfo, &guildMatchResult, &guildSeasonRecord,
        &guildMemberRank, &guildMatchPoint, &guildRank, &guildRankLast, &myGuildRank,
        &guildShopList, &guildShopReward, &raidBoxReward}) {
    *value = Json::Value();
  }
  guildSeasonRecvTime = 0;

  simulationData.Clear();
}

// The found list refers to entries of the content maps, so they are emptied together; a leftover
// pair (1, 7) would otherwise point at a treasure of the former dungeon.
void GameData::clearDungeonContent() {
  appearMonIndex = 0;
  appearMonKind = 0;
  foundList.clear();
  dungeonMonsters.clear();
  dungeonTreasures.clear();
  dungeonEvents.clear();
  dungeonBags.clear();
  foundRewards.clear();
}

// Drops the chosen friend, the party and the revenge flag, so callers set those after this call,
// not before it.
void GameData::setBattleType(int type) {
  battleType = type;
  // No dungeon walk is saved for the new context; the dungeon list flushes later.
  storedDefaults()->setIntegerForKey(getDataKey(UserDefaultKey_TiledMapPositionX), kNoSavedWalk);
  storedDefaults()->setIntegerForKey(getDataKey(UserDefaultKey_TiledMapPositionY), kNoSavedWalk);
  joinFriend.Clear();
  setDungeonEnterState(TileMapEnterState_Fresh);
  clearDungeonContent();
  enterParty.Clear();
  joinFriendIndex = -1;
  arenaRevenge = false;

  // Dungeons keep what the dungeon list chose; a raid keeps its island and area.
  if (type != BattleType_Dungeon && type != BattleType_Raid && type != BattleType_SpecialDungeon) {
    islandNo = 0;
    areaNo = 0;
    mapSound = 0;
    dungeonNo = 0;
    areaName.clear();
  }
  switch (type) {
    case BattleType_Arena:
    case BattleType_DeckBattle:
    case BattleType_Tower:
    case BattleType_GuildBattle:
      pickRandomArea();
      break;
    case BattleType_Raid:
      // A raid skipped the reset above, so its dungeon number is cleared here. The island, area
      // number and area name stay, while the raid's own music replaces the area's.
      dungeonNo = 0;
      mapSound = kRaidMapSound;
      break;
    default:
      break;
  }
}

void GameData::pickRandomArea() {
  const auto& areas = DataSheet::getInstance()->m_areaDataMap;
  if (areas.empty()) {
    // Music and name keep the 0 and empty text that setBattleType has just put there.
    areaNo = 1;
    return;
  }
  auto area = areas.begin();
  // lrand48 is never negative, so the remainder is a valid offset from 0 to size - 1. With 3
  // areas, a draw of 7 gives 7 % 3 = 1, the second row.
  std::advance(area, lrand48() % static_cast<long>(areas.size()));
  areaNo = area->second.area_no;
  mapSound = area->second.map_sound;
  areaName = area->second.getName();
}

void GameData::setTutorialStep(int step) {
  // The comparison is with the stored step and must come before the store below, or a change would
  // never be seen. Setting the same step again reports nothing.
  if (step != storedInt(UserDefaultKey_TutorialStep, 0)) GameUtil::trackTutorial(step);
  tutorialStep = step;
  storedDefaults()->setIntegerForKey(getDataKey(UserDefaultKey_TutorialStep), step);
  storedDefaults()->flush();
}

void GameData::setSpeedUp(bool on) {
  speedUp = on;
  storeFlag(UserDefaultKey_BattleSpeedUp, on);
}

void GameData::setBattleAutoOn(bool on) {
  battleAutoOn = on;
  storeFlag(UserDefaultKey_BattleAutoOn, on);
}

void GameData::setDungeonAutoOn(bool on) {
  dungeonAutoOn = on;
  storeFlag(UserDefaultKey_DungeonAutoOn, on);
}

// Since empty places hold 0, a seq of 0 is reported as equipped whenever a place is free; pass
// only real seqs.
bool GameData::isEquipMonster(int seq) const {
  for (const auto& page : partyInfo.pages) {
    for (int monster : page.monsters) {
      if (monster == seq) return true;
    }
  }
  for (const auto& deck : partyInfo.decks) {
    for (int monster : deck.monsters) {
      if (monster == seq) return true;
    }
  }
  return false;
}

bool GameData::checkLockMonster(int seq) const {
  for (int locked : lockedMonsters) {
    if (locked == seq) return true;
  }
  return false;
}

int GameData::getKeyCnt(int itemId) const {
  // Uses find instead of the subscript, so asking for an absent item adds no zero entry to the
  // map.
  const auto item = itemCounts.find(itemId);
  return item == itemCounts.end() ? 0 : item->second;
}

int GameData::getCouponCnt(int index) const {
  if (index < 0 || index >= kCouponKindCount) return 0;
  return getKeyCnt(kCouponItemIds[index]);
}

int GameData::getSpecialCoinCnt() const { return getKeyCnt(kSpecialCoinItemId); }

// The pointer leads into the map: adding other runes leaves it valid, but it dangles once its rune
// is removed or the map is cleared, so do not keep it across a reload.
UserRune* GameData::getUserRune(int seq) {
  const auto rune = userRunes.find(seq);
  return rune == userRunes.end() ? nullptr : &rune->second;
}

bool GameData::isEquipRune(int seq) const {
  const auto rune = userRunes.find(seq);
  return rune != userRunes.end() && rune->second.equip_yn == 1;
}

void GameData::setJoinFriendMonster() {
  // A negative index reads as a huge one and so means no friend.
  if (static_cast<size_t>(joinFriendIndex) >= friendList.size()) {
    joinFriend.Clear();
    return;
  }
  FriendListInfo& chosen = friendList[static_cast<size_t>(joinFriendIndex)];
  // The copy is taken before the rest time is written, so joinFriend keeps the friend's earlier
  // value and only the list entry starts resting.
  joinFriend = chosen;
  chosen.battle_remain_sec =
      restSecondsFrom(quellmarkDataInfo.friend_battle_period, nowSeconds(), chosen.recvTime);
}

void GameData::loadBlockList() {
  blockListJson = Json::Value();
  JsonParser::createJsonWithFile(kBlockListFile, &blockListJson);
  blockList.clear();
  // Anything but a list is no block list; it would also refuse the next append.
  if (!blockListJson.isArray()) {
    blockListJson = Json::Value();
    return;
  }
  for (const auto& entry : blockListJson) {
    // Looking up a member is only valid on an object. Entries skipped here or below stay in
    // blockListJson and are written back with the next addition.
    if (!entry.isObject()) continue;
    const Json::Value& nickname = entry["nickname"];
    if (nickname.isString()) blockList.insert(nickname.asString());
  }
}

void GameData::addBlockList(const std::string& nickname) {
  Json::Value entry(Json::objectValue);
  entry["nickname"] = nickname;
  // Appending to a null value turns it into an array, so this also works with no list loaded. The
  // whole array is then written, so after a Clear loadBlockList has to run first, or the array
  // written holds only the new name.
  blockListJson.append(entry);
  if (!JsonParser::createFileWithJson(kBlockListFile, &blockListJson)) {
    engine::logWarning("GameData: the block list file was not written");
  }
  // The name is blocked for this run even when the file could not be written.
  blockList.insert(nickname);
}

bool GameData::isBlockList(const std::string& nickname) const {
  return blockList.count(nickname) != 0;
}

void GameData::setDungeonEnterState(TileMapEnterState state) {
  storedDefaults()->setIntegerForKey(getDataKey(UserDefaultKey_TiledMapEnterState), state);
}

TileMapEnterState GameData::getDungeonEnterState() const {
  // With nothing stored the default 0 reads as TileMapEnterState_Fresh.
  return static_cast<TileMapEnterState>(storedInt(UserDefaultKey_TiledMapEnterState, 0));
}
