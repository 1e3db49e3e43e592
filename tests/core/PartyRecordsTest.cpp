// The team, dungeon, quest, collection, mastery and rune records read from the
// server's replies.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameStateTest.h"
#include "core/BattleType.h"
#include "core/RuneListListener.h"

namespace monstertest {
namespace {

// Adds to the shared game state fixture only the removal of the tutorial writer, which is set
// through a static call on QuestInfo and so would stay in place after the test that set it.
class PartyRecords : public GameStateTest {
 protected:
  void TearDown() override {
    // The writer set by the tutorial test refers to that test's local variables. It has to go
    // before another test feeds quests in, or it would be called with references to a finished
    // stack frame.
    QuestInfo::setTutorialWriter(nullptr);
    GameStateTest::TearDown();
  }
};

// Copies the fixed array into a vector, so that one comparison covers every place and a failure
// prints the whole page.
std::vector<int> placesOf(const PartyData& page) {
  return std::vector<int>(page.monsters, page.monsters + PartyData::kPlaceCount);
}

std::vector<int> placesOf(const PartyData2& deck) {
  return std::vector<int>(deck.monsters, deck.monsters + PartyData2::kPlaceCount);
}

TEST_F(PartyRecords, TeamPagesAndDecksFromTheReplies) {
  // The count limits which rows are taken: with 3, seq 0 to 2 are stored and seq 3 is passed over,
  // as are a negative seq and a row that is no object. The valid row after the bad ones must still
  // be read.
  data->userInfo.party_cnt = 3;
  data->partyInfo.setParty(json(R"([
      {"seq": 0, "party_nm": "First", "mon_leader": 1, "mon_1": 2, "mon_2": 0, "mon_3": 3},
      {"seq": 3, "party_nm": "Beyond", "mon_leader": 9},
      {"seq": -1, "party_nm": "Negative", "mon_leader": 9},
      "not a row",
      {"seq": 2, "party_nm": "Third", "mon_leader": 4}])"),
                           PartyInfo::kPagesKind);
  PartyData page;
  ASSERT_TRUE(data->partyInfo.getParty(0, page));
  EXPECT_EQ(page.party_nm, "First");
  EXPECT_EQ(placesOf(page), (std::vector<int>{1, 2, 0, 3}));
  // The same page object is used again on purpose. Its places held 1, 2, 0, 3, so the zeros
  // expected below show that a row without mon_1 to mon_3 gives empty places and that nothing of
  // the first page is left over.
  ASSERT_TRUE(data->partyInfo.getParty(2, page));
  EXPECT_EQ(page.party_nm, "Third");
  EXPECT_EQ(placesOf(page), (std::vector<int>{4, 0, 0, 0}));
  EXPECT_FALSE(data->partyInfo.getParty(3, page)) << "the row with seq = party_cnt was ignored";
  // Read straight from the array, because getParty refuses index 3 and could not show whether the
  // row had been stored there all the same.
  EXPECT_EQ(data->partyInfo.pages[3].monsters[0], 0);
  EXPECT_FALSE(data->partyInfo.getParty(-1, page));

  const Json::Value deck =
      json(R"({"mon_leader": 5, "mon_1": 6, "mon_2": 7, "mon_3": 8, "mon_4": 9})");
  // A deck comes as one object rather than an array of rows, and the second argument picks the
  // deck it fills. Kind 1 fills deck 1. Kind 4 matches no deck and must be dropped, which is why
  // the decks on both sides of deck 1 are checked for zeros below.
  data->partyInfo.setParty(deck, 1);
  data->partyInfo.setParty(deck, 4);
  PartyData2 guildDeck;
  ASSERT_TRUE(data->partyInfo.getParty2(1, guildDeck));
  EXPECT_EQ(placesOf(guildDeck), (std::vector<int>{5, 6, 7, 8, 9}));
  EXPECT_EQ(placesOf(data->partyInfo.decks[0]), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(placesOf(data->partyInfo.decks[2]), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_FALSE(data->partyInfo.getParty2(3, guildDeck));
}

TEST_F(PartyRecords, TeamCostCountsHeldMonstersOnly) {
  hold(R"({"seq": 1, "mon_id": 101})");  // cost 5
  hold(R"({"seq": 2, "mon_id": 104})");  // cost 5
  hold(R"({"seq": 3, "mon_id": 102})");  // cost 8
  // Page 0 holds seq 1 and 3, so it costs 5 + 8 = 13. Page 1 names seq 77, which is not held, and
  // seq 2, so it costs 5. Deck 0 holds all three: 5 + 5 + 8 = 18.
  data->partyInfo.pages[0] = {"", {1, 0, 0, 3}};
  data->partyInfo.pages[1] = {"", {77, 2, 0, 0}};
  data->partyInfo.decks[0] = {{1, 2, 3, 0, 0}};
  // The first argument chooses between the decks and, with 3, the pages; the second is the page
  // index.
  EXPECT_EQ(data->partyInfo.getSelectPartyCost(3, 0), 13) << "two empty places";
  EXPECT_EQ(data->partyInfo.getSelectPartyCost(3, 1), 5) << "a seq not held counts nothing";
  EXPECT_EQ(data->partyInfo.getSelectPartyCost(0, 7), 18) << "a deck ignores the index";
  // Deck 1 was never filled, 5 is no known kind and page 12 holds nothing: each gives a cost of 0
  // rather than an error.
  EXPECT_EQ(data->partyInfo.getSelectPartyCost(1, 0), 0);
  EXPECT_EQ(data->partyInfo.getSelectPartyCost(5, 0), 0);
  EXPECT_EQ(data->partyInfo.getSelectPartyCost(3, 12), 0);
}

// Shared by the dungeon and the arena test. Seq 11 has two active skills and a leader skill, seq
// 12 has one active skill and no leader skill, and seq 99 is on the arena deck but not on the
// dungeon page.
const char* const kPartyHalf = R"([
    {"seq": 11, "mon_id": 201, "mon_lv": 2, "hp": 1000, "atk": 200, "spd": 95,
     "skill_active_1": 1016, "skill_active_1_lv": 1, "skill_active_2": 1002, "skill_active_2_lv": 1,
     "skill_leader": 3011, "skill_leader_lv": 2},
    {"seq": 12, "mon_id": 101, "mon_lv": 1, "hp": 500, "atk": 100, "spd": 90, "skill_active_1": 1001},
    {"seq": 99, "mon_id": 104, "mon_lv": 1, "hp": 700, "atk": 130, "spd": 93}])";
// The friend's leader skill raises speed by 10 percent in dungeons.
const char* const kFriendHalf = R"([{"seq": 55, "mon_id": 104, "mon_lv": 3, "hp": 800, "atk": 150,
    "spd": 100, "skill_active_1": 1004, "skill_leader": 3012, "skill_leader_lv": 1}])";

TEST_F(PartyRecords, ADungeonPartyIsBuiltOnceBothHalvesArrived) {
  // The battle type has to be set before init, which depends on it: in a dungeon the first half is
  // only kept, while in the arena the same call builds the party.
  data->battleType = eBattleType_Dungeon;
  data->userInfo.select_party = 0;
  // The page decides who takes part and in which order. The reply only supplies the values for the
  // seqs named here.
  data->partyInfo.pages[0] = {"", {11, 12, 0, 0}};
  EnterDungeonPartyInfo& party = data->enterParty;

  // The flag tells the halves apart: true for the player's own monsters, false for the friend's.
  party.init(json(kPartyHalf), true);
  EXPECT_EQ(party.getMonInfo(0).mon_id, 0) << "still waiting for the friend";
  EXPECT_TRUE(party.partyArrived);

  // The second half completes the pair and triggers the build. Both arrival flags and the kept
  // reply are then reset, so the next entry waits for two new halves and cannot mix in an old one.
  party.init(json(kFriendHalf), false);
  EXPECT_FALSE(party.partyArrived);
  EXPECT_FALSE(party.friendArrived);
  EXPECT_TRUE(party.partyHalf.isNull());

  const EnterDungeonMonInfo leader = party.getMonInfo(0);
  EXPECT_EQ(leader.seq, 11);
  // The hit point bonus goes into hp at once: 1000 - 100 = 900, with maxHp left at 1000. Attack
  // and speed keep their base, and the bonus stands beside it: 20 percent of 200 is 40, and 10
  // percent of 95 is 9.5, cut to 9.
  EXPECT_EQ(leader.maxHp, 1000);
  EXPECT_EQ(leader.hp, 900);  // own leader: hit points -10 percent
  EXPECT_EQ(leader.atk, 200) << "attack and speed stay the base";
  EXPECT_EQ(leader.spd, 95);
  EXPECT_EQ(leader.hpBonus, -100);
  EXPECT_EQ(leader.atkBonus, 40);  // own leader: attack +20 percent at level 2
  EXPECT_EQ(leader.spdBonus, 9);   // the friend's leader: speed +10 percent, cut
  // The two leader skills bring three effects in all, so three slots are filled and the fourth
  // stays 0.
  EXPECT_EQ(leader.leaderForce[0].type, 2002);
  EXPECT_EQ(leader.leaderForce[1].type, 2001);
  EXPECT_EQ(leader.leaderForce[2].type, 2003);
  EXPECT_EQ(leader.leaderForce[3].type, 0);
  // The starting turns come from the skills: 0 for skill 1016 and 3 for skill 1002. A slot without
  // a skill holds 1 instead, as the second member and the empty places show.
  EXPECT_EQ(leader.skillTurn[0], 0);
  EXPECT_EQ(leader.skillTurn[1], 3);
  EXPECT_EQ(leader.partyPosition, 0);

  const EnterDungeonMonInfo second = party.getMonInfo(1);
  EXPECT_EQ(second.seq, 12);
  EXPECT_EQ(second.skillTurn[0], 2);
  EXPECT_EQ(second.skillTurn[1], 1) << "no second skill";
  EXPECT_EQ(second.partyPosition, 1);

  // Seq 99 is on no place of the page: places 2 and 3 stay empty.
  for (int n : {2, 3}) {
    // An empty place still yields a record, so callers must look at mon_id or partyPosition to
    // recognise it. Its position is kNoPosition, not the index asked for.
    const EnterDungeonMonInfo empty = party.getMonInfo(n);
    EXPECT_EQ(empty.mon_id, 0);
    EXPECT_EQ(empty.partyPosition, EnterDungeonMonInfo::kNoPosition);
    EXPECT_EQ(empty.skillTurn[0], 1);
    EXPECT_EQ(empty.skillTurn[1], 1);
  }

  // The friend follows the four places of the page, at index 4. The seq of 55 from the reply is
  // not kept. Both leader skills reach this member too: 20 percent of 150 is 30 and 10 percent of
  // 100 is 10.
  const EnterDungeonMonInfo friendMember = party.getMonInfo(4);
  EXPECT_EQ(friendMember.seq, 0);
  EXPECT_EQ(friendMember.mon_id, 104);
  EXPECT_EQ(friendMember.partyPosition, 4);
  EXPECT_EQ(friendMember.atk, 150);
  EXPECT_EQ(friendMember.spd, 100);
  EXPECT_EQ(friendMember.atkBonus, 30);
  EXPECT_EQ(friendMember.spdBonus, 10);
  EXPECT_EQ(party.getMonInfo(7).mon_id, 0);

  // Between fights of the walk.
  party.setHp(0, 10);
  // The arguments are member, skill slot and turns. Only this call may change member 0's second
  // skill; the next two name slot 2 and member 9, and must leave it at 0.
  party.setSkillTurn(0, 1, 0);
  party.setSkillTurn(0, 2, 5);
  party.setSkillTurn(9, 0, 5);
  EXPECT_EQ(party.getMonInfo(0).hp, 10);
  EXPECT_EQ(party.getMonInfo(0).skillTurn[1], 0);
  // The reset returns to the values of the build, not to the raw maximum: hp goes back to 900,
  // with the leader's reduction still in it, and the second skill to 3 turns.
  party.setHpInit();
  party.setSkillTurnInit();
  EXPECT_EQ(party.getMonInfo(0).hp, 900);
  EXPECT_EQ(party.getMonInfo(0).skillTurn[1], 3);
  EXPECT_EQ(party.getMonInfo(2).skillTurn[0], 1) << "no skill: the value stays";
}

TEST_F(PartyRecords, AnArenaPartyIsBuiltAtOnce) {
  data->battleType = eBattleType_Arena;
  // In the arena the members come from deck 0 and not from the selected page. Place 4, which is
  // the friend's in a dungeon, is an ordinary deck place here.
  data->partyInfo.decks[0] = {{12, 0, 0, 0, 99}};
  data->enterParty.init(json(kPartyHalf), true);
  const EnterDungeonMonInfo leader = data->enterParty.getMonInfo(0);
  // Seq 12 leads this deck, and its row carries no leader skill, so hp equals maxHp and all three
  // bonuses are 0.
  EXPECT_EQ(leader.seq, 12);
  EXPECT_EQ(leader.hp, leader.maxHp) << "no leader skill applies";
  EXPECT_EQ(leader.hpBonus, 0);
  EXPECT_EQ(leader.atkBonus, 0);
  EXPECT_EQ(leader.spdBonus, 0);
  EXPECT_EQ(data->enterParty.getMonInfo(4).seq, 99) << "deck place 4";
  EXPECT_EQ(data->enterParty.getMonInfo(4).partyPosition, 4);
}

TEST_F(PartyRecords, DungeonContentFromTheEntryReply) {
  EXPECT_EQ(data->setDungeonMonsters(Json::Value()), 0);
  EXPECT_EQ(data->getDungeonBossIndex(), -1);
  // The result counts the rows of the reply, 4 here, including the one that is no object. The map
  // holds only the 3 readable ones, keyed by their position in the array, so the skipped row
  // leaves a gap at index 1 and the later rows keep their numbers.
  ASSERT_EQ(data->setDungeonMonsters(json(R"([
      {"enemy_grade": 1, "mon_leader": 101, "mon_leader_lv": 4, "mon_3_hp": 70},
      7,
      {"enemy_grade": 2, "mon_leader": 103},
      {"enemy_grade": 2, "mon_leader": 106}])")),
            4);
  EXPECT_EQ(data->dungeonMonsters.size(), 3u);
  ASSERT_NE(data->getDungeonMonsterWithIndex(0), nullptr);
  // The leader's members go to place 0 and mon_3 to place 3; the level and hit point arrays share
  // this order.
  EXPECT_EQ(data->getDungeonMonsterWithIndex(0)->monLv[0], 4);
  EXPECT_EQ(data->getDungeonMonsterWithIndex(0)->monHp[3], 70);
  EXPECT_EQ(data->getDungeonMonsterWithIndex(1), nullptr) << "a row that is no object";
  // Rows 2 and 3 both have grade 2, and the first of them is reported.
  EXPECT_EQ(data->getDungeonBossIndex(), 2);
  EXPECT_EQ(data->setDungeonMonsters(Json::Value()), 0);
  EXPECT_EQ(data->dungeonMonsters.size(), 3u) << "a null member changes nothing";

  // Treasures are keyed by seq, so two rows with the same seq count as 2 but leave one entry. The
  // later row replaces the earlier one whole: its missing grade becomes 0 and the 2 is not carried
  // over.
  EXPECT_EQ(data->setDungeonTreasures(json(R"([{"seq": 4, "reward_item": 1, "grade": 2},
                                               {"seq": 4, "reward_item": 2}])")),
            2);
  ASSERT_EQ(data->dungeonTreasures.size(), 1u);
  EXPECT_EQ(data->dungeonTreasures.at(4).reward_item, 2) << "the later row of a seq";
  EXPECT_EQ(data->dungeonTreasures.at(4).grade, 0);

  EXPECT_EQ(data->setDungeonEvents(json(R"([{"seq": 1, "reward_type": 3, "reward_value": 40}])")),
            1);
  EXPECT_EQ(data->dungeonEvents.at(1).reward_value, 40);

  EXPECT_EQ(data->setDungeonBags(json(R"([{"seq": 2, "f_account": 77, "nickname": "Rin", "lv": 9,
      "mon_leader": 101, "mon_leader_lv": 5, "mon_leader_enhance_lv": 1, "mon_3": 104, "mon_3_enhance_lv": 2}])")),
            1);
  const DungeonBagData& bag = data->dungeonBags.at(2);
  EXPECT_EQ(bag.nickname, "Rin");
  EXPECT_EQ(bag.f_account, 77);
  EXPECT_EQ(bag.monLv[0], 5);
  EXPECT_EQ(bag.monEnhanceLv[0], 1);
  EXPECT_EQ(bag.monId[3], 104);
  EXPECT_EQ(bag.monEnhanceLv[3], 2);
  // An empty array is a real answer and clears the bags, unlike the null member above, which
  // leaves the monsters as they were.
  EXPECT_EQ(data->setDungeonBags(json("[]")), 0);
  EXPECT_TRUE(data->dungeonBags.empty());
}

TEST_F(PartyRecords, DungeonProgressKeepsTheFirstRowOfADungeon) {
  UserDungeonInfo& progress = data->userDungeonInfo;
  progress.set(
      json(R"([{"island_no": 1, "area_no": 101, "dungeon_no": 1001, "try": 3, "clear_yn": true},
                        {"dungeon_no": 1001, "try": 9},
                        {"dungeon_no": 1002, "clear_yn": 0}])"));
  // The second row for 1001 is ignored, so its try of 9 does not overwrite the 3. Treasures follow
  // the opposite rule. The clear mark may come as a boolean or as a number.
  ASSERT_EQ(progress.dungeons.size(), 2u);
  EXPECT_EQ(progress.dungeons.at(1001).tryCount, 3);
  EXPECT_TRUE(progress.dungeons.at(1001).clear_yn);
  EXPECT_EQ(progress.dungeons.at(1001).area_no, 101);
  EXPECT_FALSE(progress.dungeons.at(1002).clear_yn);
  progress.set(Json::Value());
  EXPECT_EQ(progress.dungeons.size(), 2u);
}

TEST_F(PartyRecords, TutorialQuestsMarkTheTutorialText) {
  std::vector<std::string> written;
  // The writer must also store the text in userInfo. The rules start from the stored text, so with
  // two matching quests in one reply the second mark builds on the first: "000" becomes "010" and
  // then "110".
  QuestInfo::setTutorialWriter([&](const std::string& text) {
    written.push_back(text);
    data->userInfo.tutorial = text;
  });
  // One reply and the texts it should cause to be written, in order; an empty list means that the
  // writer is not called.
  struct Case {
    const char* what;
    const char* tutorial;
    const char* rows;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"10036 at 1 marks character 0", "000", R"([{"quest_id": 10036, "progress": 1}])", {"100"}},
      {"already marked: nothing is sent", "100", R"([{"quest_id": 10036, "progress": 1}])", {}},
      {"10041 at 1 marks character 1", "000", R"([{"quest_id": 10041, "progress": 1}])", {"010"}},
      {"10042 at 2 marks character 2", "000", R"([{"quest_id": 10042, "progress": 2}])", {"001"}},
      {"10042 at 1 marks nothing", "000", R"([{"quest_id": 10042, "progress": 1}])", {}},
      {"a text too short stays", "0", R"([{"quest_id": 10041, "progress": 1}])", {}},
      {"one change per rule, in row order",
       "000",
       R"([{"quest_id": 10041, "progress": 1}, {"quest_id": 10036, "progress": 1}])",
       {"010", "110"}},
  };
  for (const Case& c : cases) {
    written.clear();
    // The text must be set before init, which compares it with the new quests while it reads them.
    data->userInfo.tutorial = c.tutorial;
    data->questInfo.init(json(c.rows));
    EXPECT_EQ(written, c.expected) << c.what;
  }
  written.clear();
  data->userInfo.tutorial = "000";
  data->questInfo.insert(json(R"([{"quest_id": 10042, "progress": 2}])"));
  EXPECT_EQ(written, std::vector<std::string>{"001"}) << "insert applies the rules too";
}

TEST_F(PartyRecords, QuestListsFromTheReplies) {
  QuestInfo& quests = data->questInfo;
  quests.init(json(
      R"([{"quest_id": 5, "act_value": 10, "progress_act_value": 2, "progress": 1, "remain_sec": 60},
                       {"quest_id": 5, "act_value": 99}, {"quest_id": 6}])"));
  ASSERT_EQ(quests.questList.size(), 2u);
  EXPECT_EQ(quests.questList.at(5).act_value, 10) << "the first row of an id";
  EXPECT_EQ(quests.questList.at(5).remain_sec, 60);

  // Insert adds to the list and replaces known ids, while init keeps the first row of an id. The
  // row for quest 5 has no progress, so the earlier 1 becomes 0.
  quests.insert(json(R"([{"quest_id": 5, "act_value": 20}, {"quest_id": 9, "progress": 3}])"));
  EXPECT_EQ(quests.questList.at(5).act_value, 20);
  EXPECT_EQ(quests.questList.at(5).progress, 0) << "all five fields are replaced";
  EXPECT_FALSE(data->questEventFlag) << "insert has no hub event";
  // Update differs from insert in raising the event flag as well, which is why the flag is checked
  // between the two calls.
  quests.update(json(R"([{"quest_id": 9, "progress": 3}])"));
  EXPECT_TRUE(data->questEventFlag);

  // The list of updated quests is rebuilt on each call: after 9 and 6 the next reply leaves only
  // 7.
  quests.progress(json(R"([{"quest_id": 9, "progress": 3}, {"quest_id": 6, "progress": 1}])"));
  EXPECT_EQ(quests.updatedList.size(), 2u);
  quests.progress(json(R"([{"quest_id": 7}])"));
  ASSERT_EQ(quests.updatedList.size(), 1u);
  EXPECT_EQ(quests.updatedList.begin()->first, 7);

  // The three left are 5, 6 and 9. Quest 7 went through progress only and never entered the main
  // list.
  quests.init(Json::Value());
  EXPECT_EQ(quests.questList.size(), 3u) << "a null member leaves the list";
  quests.init(json("[]"));
  EXPECT_TRUE(quests.questList.empty());
}

TEST_F(PartyRecords, CollectionsAndMasteries) {
  data->collecteMonInfo.set(
      json(R"([{"mon_id": 101, "cnt": 2}, {"mon_id": 101, "cnt": 7}, {"mon_id": 104, "cnt": 1}])"));
  EXPECT_EQ(data->collecteMonInfo.counts.at(101), 2);
  // Insert takes a single monster row and adds one to the count of its mon_id, so 104 goes from 1
  // to 3. Monster 110 has no count yet and starts at 1.
  data->collecteMonInfo.insert(json(R"({"seq": 1, "mon_id": 104})"));
  data->collecteMonInfo.insert(json(R"({"seq": 2, "mon_id": 104})"));
  data->collecteMonInfo.insert(json(R"({"seq": 3, "mon_id": 110})"));
  EXPECT_EQ(data->collecteMonInfo.counts.at(104), 3);
  EXPECT_EQ(data->collecteMonInfo.counts.at(110), 1);

  data->clearCollectionInfo.set(
      json(R"([{"collection_id": 3}, {"collection_id": 1}, {"collection_id": 3}])"));
  EXPECT_EQ(data->clearCollectionInfo.collectionIds, (std::set<int>{1, 3}));

  data->masteryInfo.set(
      json(R"([{"mastery_id": 11, "mastery_lv": 3}, {"mastery_id": 12, "mastery_lv": 1}])"));
  EXPECT_EQ(data->masteryInfo.levels, (std::map<int, int>{{11, 3}, {12, 1}}));
  data->masteryInfo.set(json("[]"));
  EXPECT_TRUE(data->masteryInfo.levels.empty());
}

// Keeps the seqs in the order of the calls, repeats included, so a test can see which runes were
// announced and how often.
class RecordingRuneList : public RuneListListener {
 public:
  void addRune(const UserRune* rune) override { seqs.push_back(rune->seq); }
  std::vector<int> seqs;
};

TEST_F(PartyRecords, RunesFromTheReplies) {
  RecordingRuneList list;
  data->setRuneListListener(&list);
  // The numbered options start at 1 in the reply and at 0 in the arrays, so opt_4 lands in opt[3].
  EXPECT_EQ(data->setUsrRune(json(R"([
      {"seq": 3, "rune_id": 2, "rune_grade": 4, "rune_tile": 1, "opt_1": 2, "opt_1_val": 3.5,
       "opt_4": 3, "opt_4_val": 0.25, "equip_yn": 1, "sell_price": 90, "unequip_price": 40},
      {"seq": 5, "rune_id": 1}])")),
            2);
  ASSERT_EQ(data->userRunes.size(), 2u);
  const UserRune& rune = data->userRunes.at(3);
  EXPECT_EQ(rune.rune_id, 2);
  EXPECT_EQ(rune.rune_grade, 4);
  EXPECT_EQ(rune.rune_tile, 1);
  EXPECT_EQ(rune.opt[0], 2);
  EXPECT_DOUBLE_EQ(rune.optVal[0], 3.5);
  EXPECT_EQ(rune.opt[3], 3);
  EXPECT_DOUBLE_EQ(rune.optVal[3], 0.25);
  EXPECT_EQ(rune.equip_yn, 1);
  EXPECT_EQ(rune.sell_price, 90);
  EXPECT_EQ(rune.unequip_price, 40);

  EXPECT_EQ(data->setUsrRune(Json::Value()), 0);
  EXPECT_EQ(data->userRunes.size(), 2u) << "absent from the reply: kept";

  // An update merges: seq 5 is replaced, seq 8 is added and seq 3 is untouched, which makes three.
  data->setUpdateRune(json(R"([{"seq": 5, "rune_id": 3, "del_yn": 1}, {"seq": 8, "rune_id": 1}])"));
  EXPECT_EQ(data->userRunes.size(), 3u);
  EXPECT_EQ(data->userRunes.at(5).rune_id, 3);
  EXPECT_EQ(data->userRunes.at(5).del_yn, 1) << "a rune marked gone stays";
  // The first reply announced 3 and 5, the update 5 and 8. The listener hears of a replaced rune
  // again, so it must expect a seq it already knows.
  EXPECT_EQ(list.seqs, (std::vector<int>{3, 5, 5, 8}));

  EXPECT_EQ(data->setUsrRune(json("[]")), 0);
  EXPECT_TRUE(data->userRunes.empty()) << "present but empty: all removed";
}

}  // namespace
}  // namespace monstertest
