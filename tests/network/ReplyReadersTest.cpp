// The reply readers: lists replaced, maps merged, single values, the monster readers
// and the records of the social, competitive, tower, raid and special-area modes.
#include <string>
#include <vector>

#include "NetworkTest.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonsterManager.h"
#include "core/ReplyObject.h"
#include "engine/base/Clock.h"
#include "engine/platform/StandInActivity.h"
#include "network/NetworkParser.h"
#include "support/FixtureTables.h"

namespace networktest {
namespace {

// Calls the readers of NetworkParser directly with small JSON texts, without a request, and checks
// the records they leave in GameData, MonsterManager and AchieveInfo. The readers differ in what a
// new reply does to the old data: some replace the whole, some merge by id, with the first or the
// last of a double id winning, and some skip a null. The singletons keep their contents within a
// test, so many checks build on what the calls before them stored. The last tests also look
// readers up by ResponseKey.
class ReplyReadersTest : public NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    ASSERT_TRUE(test::FixtureTables::load());
  }

  static NetworkParser* parser() { return NetworkParser::getInstance(); }
  static GameData& data() { return *GameData::sharedDirector(); }

  // A JSON array of objects, written compactly as text in the test.
  static Json::Value rows(const std::string& text) { return parse(text); }
};

// A number must fit an int: 9999999999 is beyond its range and reads 0 rather than being cut to
// size, while -12.7 loses its fraction towards zero. The text "5" is not turned into a number, but
// the number 7 does read as text.
TEST_F(ReplyReadersTest, FieldsOfTheWrongKindReadAsEmptyOneByOne) {
  const Json::Value row = parse(R"({"n": 7, "big": 9999999999, "real": -12.7, "yes": true,
      "text": "5", "object": {"a": 1}, "list": [1], "nothing": null, "flag": 0.5})");
  const ReplyObject in(row);
  EXPECT_EQ(in.integer("n"), 7);
  EXPECT_EQ(in.integer("big"), 0);
  EXPECT_EQ(in.integer("real"), -12);
  EXPECT_EQ(in.integer("yes"), 1);
  EXPECT_EQ(in.integer("text"), 0);
  EXPECT_EQ(in.integer("object"), 0);
  EXPECT_EQ(in.integer("missing"), 0);
  EXPECT_EQ(in.text("n"), "7");
  EXPECT_EQ(in.text("text"), "5");
  EXPECT_EQ(in.text("object"), "");
  EXPECT_EQ(in.text("list"), "");
  EXPECT_EQ(in.text("nothing"), "");
  EXPECT_TRUE(in.flag("flag"));
  EXPECT_FALSE(in.flag("text"));
  EXPECT_DOUBLE_EQ(in.real("real"), -12.7);
  // A wrong kind spoils only its own field.
  EXPECT_EQ(in.integer("n"), 7);
  EXPECT_EQ(ReplyObject(Json::Value(3)).integer("n"), 0);
  EXPECT_FALSE(ReplyObject(Json::Value(3)).has("n"));
}

// The leader's id goes to slot 0 and the numbered members to the slot of their number, so mon_3
// lands in monId[3] and mon_1_lv in monLv[1].
TEST_F(ReplyReadersTest, PlayerListsAreReplacedWholeAndStampedByTheirList) {
  const int now = static_cast<int>(engine::Clock::getInstance()->nowSeconds());
  parser()->setData_friendList(rows(R"([{"account": 1, "mon_1_lv": 4, "mon_1_enhance_lv": 2,
      "mon_leader": 101, "mon_3": 107, "battle_avail": 1, "nickname": "A"}, {"account": 2}])"));
  ASSERT_EQ(data().friendList.size(), 2u);
  const FriendListInfo& first = data().friendList[0];
  EXPECT_EQ(first.monId[0], 101);
  EXPECT_EQ(first.monId[3], 107);
  EXPECT_EQ(first.monLv[1], 4);
  EXPECT_EQ(first.monLv[2], 0) << "no \"mon_2_lv\"";
  EXPECT_EQ(first.monEnhanceLv[1], 2);
  EXPECT_TRUE(first.battle_avail);
  EXPECT_FALSE(data().friendList[1].battle_avail);
  EXPECT_EQ(first.recvTime, now);

  // Requests, search results and recommendations share otherPlayerList, and each reply throws out
  // what the one before stored. The search rows get no recvTime, unlike the friend list, whose
  // rows carry the clock's time.
  parser()->setData_friendReqeustRecv(rows(R"([{"account": 3}, {"account": 4}])"));
  parser()->setData_searchFriendList(rows(R"([{"account": 5}])"));
  ASSERT_EQ(data().otherPlayerList.size(), 1u);
  EXPECT_EQ(data().otherPlayerList[0].account, 5);
  EXPECT_EQ(data().otherPlayerList[0].recvTime, 0);

  // An object where a list belongs gives an empty list.
  parser()->setData_friendRecommand(parse(R"({"account": 6})"));
  EXPECT_TRUE(data().otherPlayerList.empty());
  parser()->setData_msgList(rows(R"([{"seq": 9, "msg": "hi", "sender_nickname": "S"}])"));
  ASSERT_EQ(data().mailList.size(), 1u);
  EXPECT_EQ(data().mailList[0].msg, "hi");
}

// Only the closing row is compared with userInfo.account, which must therefore be set before the
// ranking is read. Account 77 at the end moves to ownRow; at the head of the second list it stays
// in rows, and ownRow keeps account 0.
TEST_F(ReplyReadersTest, ArenaRankingsKeepThePlayersClosingRowApart) {
  data().userInfo.account = 77;
  parser()->setData_arenaRecentRank(rows(R"([{"account": 1, "rank": 1}, {"account": 77,
      "rank": 30, "nickname": "me"}])"));
  ASSERT_EQ(data().arenaRank.rows.size(), 1u);
  EXPECT_EQ(data().arenaRank.ownRow.rank, 30);
  EXPECT_EQ(data().arenaRank.ownRow.nickname, "me");

  parser()->setData_arenaLastRank(rows(R"([{"account": 77, "rank": 2}, {"account": 3}])"));
  EXPECT_EQ(data().arenaLastRank.rows.size(), 2u) << "another player closes the list";
  EXPECT_EQ(data().arenaLastRank.ownRow.account, 0);

  // An empty reply must also clear the own row, or rank 30 would stay on from the earlier reply.
  parser()->setData_arenaRecentRank(rows("[]"));
  EXPECT_TRUE(data().arenaRank.rows.empty());
  EXPECT_EQ(data().arenaRank.ownRow.rank, 0);
}

// Team records come first and create the entry for an account; the stat rows then find that entry
// and fill the slot named by mon_role. Stats sent ahead of their team would find no opponent to
// fill.
TEST_F(ReplyReadersTest, OpponentStatsFillTheirSlotAndStopOrSkipByMode) {
  parser()->setData_arenaBattleListEnemy(rows(R"([{"enemy_account": 10, "party_nm": "Team",
      "lv": 5}, {"enemy_account": 20}, {"enemy_account": 30}])"));
  parser()->setData_arenaBattleListEnemyStat(rows(R"([
      {"enemy_account": 10, "mon_role": 2, "mon_id": 101, "enhance_lv": 3, "resist_fire": 4,
       "skill_leader": 1015, "skill_leader_lv": 2, "hash_val": "h10"},
      {"enemy_account": 99, "mon_role": 0, "mon_id": 102},
      {"enemy_account": 20, "mon_role": 0, "mon_id": 103}])"));
  const ArenaBattleInfo& opponent = data().arenaBattleEnemies.at(10);
  EXPECT_EQ(opponent.party_nm, "Team");
  EXPECT_EQ(opponent.monsters[2].monID, 101);
  EXPECT_EQ(opponent.monsters[2].enhanceLv, 3);
  // resist_fire is kept at index 1 of the resistances and skill_leader at index 3 of the skills.
  EXPECT_EQ(opponent.monsters[2].resist[1], 4);
  EXPECT_EQ(opponent.monsters[2].skills[3].id, 1015);
  EXPECT_EQ(opponent.monsters[2].hashVal, "h10");
  EXPECT_EQ(opponent.monsters[0].monID, 0);
  EXPECT_EQ(data().arenaBattleEnemies.at(20).monsters[0].monID, 0)
      << "an account without an opponent ends the arena list";

  // The list flag decides which fields a team record sets.
  ArenaBattleInfo history = opponent;
  history.setTeam(parse(R"({"enemy_account": 10, "win_flag": 1, "party_nm": "Other"})"), false);
  EXPECT_EQ(history.party_nm, "Team");
  EXPECT_EQ(history.win_flag, 1);
  // mon_role 5 lies beyond the slots, so the row must leave all of them alone instead of writing
  // past the end.
  history.setStat(parse(R"({"enemy_account": 10, "mon_role": 5, "mon_id": 115})"));
  for (const auto& monster : history.monsters) EXPECT_NE(monster.monID, 115);

  parser()->setData_guild_match_enemy(rows(R"([{"enemy_account": 1, "account": 1},
      {"enemy_account": 2, "account": 2}])"));
  parser()->setData_guild_match_enemy_stat(rows(R"([{"account": 1, "mon_role": 4, "mon_id": 104},
      {"account": 9, "mon_role": 0, "mon_id": 105}, {"account": 2, "mon_role": 1,
      "mon_id": 106}])"));
  EXPECT_EQ(data().guildMatchEnemies.at(1).monsters[4].monID, 104);
  EXPECT_EQ(data().guildMatchEnemies.at(2).monsters[1].monID, 106)
      << "the guild match list goes on past an unknown account";

  // Tower enemies do not read the enhance level; unnamed slots stay cleared.
  parser()->setData_towerMonStat(rows(R"([{"mon_role": 0, "mon_id": 101, "enhance_lv": 4},
      {"mon_role": 2, "mon_id": 102}, {"mon_role": 4, "mon_id": 103}])"));
  const TowerMonInfo& tower = data().towerMonInfo;
  EXPECT_EQ(tower.monsters[0].monID, 101);
  EXPECT_EQ(tower.monsters[0].enhanceLv, 0);
  EXPECT_EQ(tower.monsters[1].monID, 0);
  EXPECT_EQ(tower.monsters[2].monID, 102);
  EXPECT_EQ(tower.monsters[3].monID, 0);

  // Owner and seq are overwritten by each row, so the last one decides, while the monster of the
  // first row stays in its slot: the rows build one record together.
  parser()->setData_raidData(rows(R"([{"owner": 1, "seq": 5, "mon_role": 0, "mon_id": 115},
      {"owner": 2, "seq": 6, "mon_role": 1, "mon_id": 114}])"));
  EXPECT_EQ(data().raidBattleInfo.owner, 2);
  EXPECT_EQ(data().raidBattleInfo.seq, 6);
  EXPECT_EQ(data().raidBattleInfo.monsters[0].monID, 115);
}

// Both part readers fill the same counts under different rules. The full list takes the first
// count for id 1, 3 rather than 9; the update overwrites it with 4 and adds part 2, but refuses an
// id the tables lack.
TEST_F(ReplyReadersTest, ItemsAndMasteriesMergeOnlyWhatTheTablesKnow) {
  parser()->setData_usrPart(rows(R"([{"part_id": 1, "part_cnt": 3}, {"part_id": 1, "part_cnt": 9},
      {"part_id": 999, "part_cnt": 2}])"));
  EXPECT_EQ(data().getKeyCnt(1), 3) << "the first of one id stays";
  EXPECT_EQ(data().getKeyCnt(999), 2) << "the player's list keeps unknown ids";
  parser()->setData_updatePart(rows(R"([{"part_id": 2, "part_cnt": 5}, {"part_id": 998,
      "part_cnt": 1}, {"part_id": 1, "part_cnt": 4}])"));
  EXPECT_EQ(data().getKeyCnt(2), 5);
  EXPECT_EQ(data().getKeyCnt(998), 0) << "an update of an unknown part is ignored";
  EXPECT_EQ(data().getKeyCnt(1), 4);

  parser()->setData_updateMastery(parse(R"({"mastery_id": 2, "mastery_lv": 4})"));
  parser()->setData_updateMastery(parse(R"({"mastery_id": 777, "mastery_lv": 4})"));
  EXPECT_EQ(data().masteryInfo.levels.at(2), 4);
  EXPECT_EQ(data().masteryInfo.levels.count(777), 0u);
  // Slots are numbered from 1 in the reply and from 0 in the array, so mastery_3 goes to index 2;
  // a member left out gives 0.
  parser()->setData_usrMasterySet(parse(R"({"mastery_1": 2, "mastery_3": 11, "mastery_6": 15})"));
  EXPECT_EQ(data().equippedMasteryIds, (std::array<int, 6>{2, 0, 11, 0, 0, 15}));
}

// Remaining seconds are kept beside the clock time of their arrival, since they mean nothing
// without it once time has passed. The negative tower remainder is raised to 0, while the arena's
// 60 is stored unchanged.
TEST_F(ReplyReadersTest, SingleValuesAndTheirCountdownsAreTakenAsTheyCome) {
  const int now = static_cast<int>(engine::Clock::getInstance()->nowSeconds());
  parser()->setData_towerState(parse(R"({"state": 1, "tower_remain_sec": -999})"));
  EXPECT_EQ(data().towerState, 1);
  EXPECT_EQ(data().towerRemainSec, 0);
  EXPECT_EQ(data().towerRecvTime, now);
  parser()->setData_arenaState(parse(R"({"state": 0, "my_rank": 4, "arena_remain_sec": 60})"));
  EXPECT_EQ(data().arenaMyRank, 4);
  EXPECT_EQ(data().arenaRemainSec, 60);
  EXPECT_EQ(data().arenaRecvTime, now);
  parser()->setData_resultDailyReward(parse(R"({"daily_reward_yn": 1, "daily_reward_day": 5})"));
  EXPECT_EQ(data().dailyRewardDay, 5);

  parser()->setData_capsuleReward(parse(R"({"reward_type": 3, "mon_id": 105})"));
  ASSERT_EQ(data().capsuleRewards.size(), 1u) << "one object is one result";
  EXPECT_EQ(data().capsuleRewards[0].nickname, "");
  // A piece with count 0 is not stored, which leaves two of the three.
  parser()->setData_usrMonPiece(rows(R"([{"piece_mon": 1, "piece_cnt": 3},
      {"piece_mon": 2, "piece_cnt": 0}, {"piece_mon": 3, "piece_cnt": 1}])"));
  EXPECT_EQ(data().monPieces.size(), 2u);

  parser()->setData_raidRank(rows(R"([{"account": 1, "damage_per": 12.5, "try": 2}])"));
  EXPECT_FLOAT_EQ(data().raidRank[0].damage_per, 12.5f);
  EXPECT_EQ(data().raidRank[0].tryCount, 2);
  parser()->setData_usrTower(parse(R"({"tower_no": 8, "try": 1, "clear": true})"));
  EXPECT_TRUE(data().usrTowerInfo.clear);
  parser()->setData_usrTower(Json::Value());
  EXPECT_EQ(data().usrTowerInfo.tower_no, 8) << "a null tower record is skipped";

  parser()->setData_towerReward(rows(R"([{"tower_no": 5, "reward_value": 1},
      {"tower_no": 5, "reward_value": 2}])"));
  EXPECT_EQ(data().towerRewards.at(5).reward_value, 2) << "the later reward of a floor wins";
  parser()->setData_towerReward(Json::Value());
  EXPECT_EQ(data().towerRewards.size(), 1u);

  parser()->setData_usrRaid(rows(R"([{"owner": 1, "battle_map": "bg"}])"));
  EXPECT_EQ(data().raidList[0].battle_map, "bg");
  EXPECT_EQ(data().raidListRecvTime, now);
  parser()->setData_coinShop(rows(R"([{"goods_id": 4, "goods_remain_sec": 30}])"));
  EXPECT_EQ(data().coinShopList[0].goods_remain_sec, 30);
  EXPECT_EQ(data().coinShopRecvTime, now);
  parser()->setData_guild_season(parse(R"({"season": 2})"));
  EXPECT_EQ(data().guildSeason["season"], 2);
  EXPECT_EQ(data().guildSeasonRecvTime, now);
}

// Rarities 5 and 6 share group 3, so monsters 1, 2 and 3 take its places in reply order and 4
// finds none left. Rarity 2 goes to group 0; monster 6 with rarity 1 does not join it, which
// leaves the place behind at 0.
TEST_F(ReplyReadersTest, TheDeckOfferFillsThreePlacesPerRarityGroup) {
  parser()->setData_deckMon(rows(R"([{"mon_id": 1, "rare": 5}, {"mon_id": 2, "rare": 6},
      {"mon_id": 3, "rare": 5}, {"mon_id": 4, "rare": 5}, {"mon_id": 5, "rare": 2},
      {"mon_id": 6, "rare": 1}, {"mon_id": 7, "rare": 7}])"));
  const auto& groups = data().deckMonOffers;
  EXPECT_EQ(groups[3][0].mon_id, 1);
  EXPECT_EQ(groups[3][1].mon_id, 2);
  EXPECT_EQ(groups[3][2].mon_id, 3);
  EXPECT_EQ(groups[0][0].mon_id, 5);
  EXPECT_EQ(groups[0][1].mon_id, 0);

  // Places a later reply leaves open keep their offers.
  parser()->setData_deckMon(rows(R"([{"mon_id": 8, "rare": 5}])"));
  EXPECT_EQ(groups[3][0].mon_id, 8);
  EXPECT_EQ(groups[3][1].mon_id, 2);
}

// Each step works on the monsters the one before left, so the order of the calls matters.
// resultMonsterSeq follows the last monster a reader stored: 4 after the insert, 1 after the
// update.
TEST_F(ReplyReadersTest, MonsterReadersKeepCountsLocksAndTheResultSeq) {
  MonsterManager* monsters = MonsterManager::sharedDirector();
  parser()->setData_usrMon(rows(R"([{"seq": 1, "mon_id": 101}, {"seq": 2, "mon_id": 104}])"));
  EXPECT_EQ(monsters->getMonsterCount(), 2);

  data().capsuleMachine = 0;
  data().lastCapsuleRarity = 0;
  engine::StandInActivity::getInstance()->clearCalls();
  parser()->setData_insertMonster(rows(R"([{"seq": 3, "mon_id": 105}, {"seq": 4,
      "mon_id": 105}])"));
  EXPECT_EQ(monsters->getMonsterCount(), 4);
  EXPECT_EQ(monsters->resultMonsterSeq, 4);
  EXPECT_EQ(data().collecteMonInfo.counts.at(105), 2);
  // The row brings no rarity; the value has to match the monster table's entry for mon_id 105.
  EXPECT_EQ(data().lastCapsuleRarity, DataSheet::getInstance()->m_monDataMap.at(105).rare);
  EXPECT_EQ(engine::StandInActivity::getInstance()->callsOf("trackEventTwoParam").size(), 2u);

  data().lockedMonsters = {1};
  // The reader also takes an object of rows in place of an array; the names "a" and "b" carry no
  // meaning. Monster 1 is locked because its seq is in the list set just before, not because the
  // row says so.
  parser()->setData_updateMonster(parse(R"({"a": {"seq": 1, "mon_id": 101, "mon_lv": 9},
      "b": {"seq": 2, "mon_id": 104, "del_yn": true}})"));
  ASSERT_NE(monsters->getMonster(1), nullptr);
  EXPECT_EQ(monsters->getMonster(1)->mon_lv, 9);
  EXPECT_TRUE(monsters->getMonster(1)->locked);
  EXPECT_EQ(monsters->getMonster(2), nullptr);
  EXPECT_EQ(monsters->resultMonsterSeq, 1) << "a removed monster is no result";
  // The collection count of 104 survives the removal of the monster itself.
  EXPECT_EQ(data().collecteMonInfo.counts.at(104), 1);

  // The new list decides alone: monster 1 loses its lock and 3 gains one. Seq 50 belongs to no
  // monster held, but stays in the list.
  parser()->setData_usrMonLock(rows(R"([{"seq": 3}, {"seq": 50}])"));
  EXPECT_FALSE(monsters->getMonster(1)->locked);
  EXPECT_TRUE(monsters->getMonster(3)->locked);
  EXPECT_EQ(data().lockedMonsters, (std::vector<int>{3, 50}));
  // A null is not skipped here, unlike in the tower readers: it counts as an empty list and
  // unlocks.
  parser()->setData_usrMonLock(Json::Value());
  EXPECT_FALSE(monsters->getMonster(3)->locked);
  EXPECT_TRUE(data().lockedMonsters.empty());

  // Reward type 2 takes the seq over as the result, type 1 does not. No monster 77 is held, so the
  // seq is not checked against the collection.
  parser()->setData_colList(parse(R"({"reward_type": 1, "seq": 77})"));
  EXPECT_EQ(monsters->resultMonsterSeq, 1);
  parser()->setData_colList(parse(R"({"reward_type": 2, "seq": 77})"));
  EXPECT_EQ(monsters->resultMonsterSeq, 77);
  // The row names both seqs, and mon_seq is the one taken.
  parser()->setData_monsterEnchant(parse(R"({"mon_seq": 3, "seq": 4})"));
  EXPECT_EQ(monsters->resultMonsterSeq, 3);
}

// The list of achievements grows from 1 to 5 entries, since 99999 is kept as well. Of the four
// updates two are posted to the platform: 40102 stands at progress 2, not 3, and 99999 has 3 but
// yields no post.
TEST_F(ReplyReadersTest, AchievementsMergeAndThePlatformLearnsTheRewardedOnes) {
  std::vector<std::string> ids;
  for (int i = 0; i < 80; ++i) ids.push_back("store-" + std::to_string(i));
  GameUtil::setAchievementStoreIds(ids);
  AchieveInfo& achievements = data().achieveInfo;
  achievements.init(rows(R"([{"achieve_id": 40101, "progress": 1},
      {"achieve_id": 40101, "progress": 2}])"));
  EXPECT_EQ(achievements.achieveList.at(40101).progress, 1) << "the first of one id stays";
  engine::StandInActivity::getInstance()->clearCalls();
  parser()->setData_updateAchieve(rows(R"([{"achieve_id": 40704, "progress": 3},
      {"achieve_id": 40601, "progress": 3}, {"achieve_id": 40102, "progress": 2},
      {"achieve_id": 99999, "progress": 3}])"));
  EXPECT_EQ(achievements.achieveList.size(), 5u);
  EXPECT_EQ(achievements.updatedList.size(), 4u);
  const auto posts = engine::StandInActivity::getInstance()->callsOf("postAchievement");
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].args, std::vector<std::string>{"store-18"});
  EXPECT_EQ(posts[1].args, std::vector<std::string>{"store-20"});
  // 41510 is the last id of its run: the next one gives -1, which stands for no platform
  // achievement.
  EXPECT_EQ(AchieveInfo::platformAchievementNumber(41510), 54);
  EXPECT_EQ(AchieveInfo::platformAchievementNumber(41511), -1);
  // The store ids are set through a static call and do not belong to the fixture, so they are
  // emptied again for the tests that follow.
  GameUtil::setAchievementStoreIds({});
}

// The rank rows carry no position of their own here, so the key is their index in the reply,
// counted from 0.
TEST_F(ReplyReadersTest, RankingsAndSpecialAreasKeepTheirReplyOrder) {
  parser()->setData_deckBattleRank(rows(R"([{"account": 5}, {"account": 6}, {"account": 7}])"));
  const auto& ranks = data().deckBattleRankInfo.ranks;
  ASSERT_EQ(ranks.size(), 3u);
  EXPECT_EQ(ranks.at(0).account, 5);
  EXPECT_EQ(ranks.at(2).account, 7);

  parser()->setData_spAreaList(rows(R"([{"area_no": 1, "name_jp": "first", "remainSec": 9},
      {"area_no": 1, "name_jp": "second"}])"));
  EXPECT_EQ(data().specialDungeonInfo.areas.at(1).names[2], "first");
  parser()->setData_spDungeonList(rows(R"([{"area_no": 1, "dungeon_no": 10},
      {"area_no": 2, "dungeon_no": 20}, {"area_no": 1, "dungeon_no": 11}])"));
  // Dungeons of one area share a key, and equal_range() takes out just that area's. Row 20 of area
  // 2 stands between 10 and 11 in the reply and must neither appear nor disturb their order.
  const auto area = data().specialDungeonInfo.dungeons.equal_range(1);
  std::vector<int> dungeons;
  for (auto it = area.first; it != area.second; ++it) dungeons.push_back(it->second.dungeon_no);
  EXPECT_EQ(dungeons, (std::vector<int>{10, 11}));
  parser()->setData_spAreaListCollabo(rows(R"([{"area_no": 3, "pakage_name": "a.b"}])"));
  EXPECT_EQ(data().specialDungeonInfo.collabos.at(3).pakage_name, "a.b");
}

TEST_F(ReplyReadersTest, WholeValuesAreKeptAsTheyCame) {
  const Json::Value value = parse(R"({"members": [1, 2], "name": "g"})");
  using Reader = void (NetworkParser::*)(const Json::Value&);
  // Pairs a reader with the GameData member it fills, both as pointers to members, so that one
  // loop covers them. The value is compared whole, since these readers pick nothing apart.
  const std::pair<Reader, Json::Value GameData::*> cases[] = {
      {&NetworkParser::setData_raidRewardBox, &GameData::raidBoxReward},
      {&NetworkParser::setData_goldShop, &GameData::goldShopList},
      {&NetworkParser::setData_target_usr, &GameData::targetUser},
      {&NetworkParser::setData_guild_member, &GameData::guildMember},
      {&NetworkParser::setData_guild_match_info, &GameData::guildMatchInfo},
      {&NetworkParser::setData_guild_shop_reward, &GameData::guildShopReward},
  };
  for (const auto& [reader, member] : cases) {
    (parser()->*reader)(value);
    EXPECT_EQ(data().*member, value);
  }
  EXPECT_FALSE(parser()->hasReader(ResponseKey_ARENA_USR));
  EXPECT_TRUE(parser()->hasReader(ResponseKey_GUILD_SHOP_REWARD));
  // ResponseKey_Count is one past the last key and must be refused, not looked up.
  EXPECT_FALSE(parser()->hasReader(ResponseKey_Count));
}

// Comparing each reader with those of the earlier keys checks each pair once. A key registered
// with another key's reader would store its data in the wrong record, and fails here with both
// names.
TEST_F(ReplyReadersTest, EveryKeyButTheIgnoredOneHasAReaderOfItsOwn) {
  for (int key = 0; key < ResponseKey_Count; ++key) {
    const NetworkParser::Reader reader = parser()->readerFor(key);
    if (key == ResponseKey_ARENA_USR) {
      EXPECT_EQ(reader, nullptr);
      continue;
    }
    ASSERT_NE(reader, nullptr) << ResponseKey[key] << " has no reader";
    for (int earlier = 0; earlier < key; ++earlier) {
      EXPECT_NE(parser()->readerFor(earlier), reader)
          << ResponseKey[key] << " has the reader of " << ResponseKey[earlier];
    }
  }
  EXPECT_EQ(parser()->readerFor(-1), nullptr);
}

}  // namespace
}  // namespace networktest
