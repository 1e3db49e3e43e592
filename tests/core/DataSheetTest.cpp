/*
 * Feeds hand-written JSON and the fixture set to the table readers and checks the rows, the links
 * between them and the refusals in the public maps of one shared DataSheet. Links are pointers
 * from one table's rows to another's, made while the later table is read, so islands come before
 * areas, areas before dungeons and events before quests. Reading an earlier table again drops the
 * links into its old rows, and the later table must then be read again to restore them. Names are
 * looked up in TextManager on request, so texts may be loaded after the rows that use them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/DataSheet.h"
#include "core/GameUtil.h"
#include "core/JsonParser.h"
#include "core/Language.h"
#include "core/TableLoader.h"
#include "core/TextManager.h"
#include "support/FixtureTables.h"
#include "support/LogCapture.h"
#include "support/PackagedAssets.h"
#include "support/TestEnvironment.h"

namespace {

// A text that does not parse is reported with its content, but the test goes on with whatever
// value is left: ASSERT_TRUE cannot be used in a function that returns a value.
Json::Value parsed(const std::string& text) {
  Json::Value value;
  EXPECT_TRUE(JsonParser::parse(text.data(), text.size(), value)) << text;
  return value;
}

// std::map runs in ascending key order, so the text does not depend on the order of the file. Each
// key is followed by a space: one row with key 3 gives "3 ", and an empty table gives nothing.
template <class Row>
std::string keysOf(const std::map<int, Row>& table) {
  std::ostringstream out;
  for (const auto& entry : table) out << entry.first << ' ';
  return out.str();
}

// Everything the tables hold, links included, as one text to compare two reads.
std::string contentOf(const DataSheet& sheet) {
  std::ostringstream out;
  for (const auto& [id, m] : sheet.m_monDataMap) {
    // Links are written as the id of the row they point to, with 0 for none. Addresses could
    // differ between two reads of the same files and would spoil the comparison.
    out << "mon " << id << ' ' << m.hp << ' ' << m.skeleton << ' ' << m.monScale << ' '
        << (m.evoNextData ? m.evoNextData->mon_id : 0) << ' '
        << (m.evoPrevData ? m.evoPrevData->mon_id : 0) << '\n';
  }
  for (const auto& [id, s] : sheet.m_skillDataMap) {
    out << "skill " << id << ' ' << s.effect[0].type << ' ' << s.effect[0].value << ' ' << s.icon
        << '\n';
  }
  for (const auto& [id, island] : sheet.m_islandDataMap) {
    out << "island " << id;
    for (const AreaData* area : island.areaList) out << ' ' << area->area_no;
    out << '\n';
  }
  for (const auto& [id, area] : sheet.m_areaDataMap) {
    out << "area " << id;
    for (const auto& [number, dungeon] : area.dungeonMap) out << ' ' << dungeon->metaName;
    out << '\n';
  }
  for (const auto& [id, d] : sheet.m_dungeonDataMap)
    out << "dungeon " << id << ' ' << d.dropMon[0] << '\n';
  for (const auto& [id, e] : sheet.m_eventDataMap)
    out << "event " << id << ' ' << e.lines.size() << '\n';
  for (const auto& [id, q] : sheet.m_questDataMap) {
    out << "quest " << id << ' ' << (q.startEventData ? q.startEventData->event_id : 0) << '\n';
  }
  for (const auto& [group, g] : sheet.m_achievementGroupDataMap) {
    out << "group " << group;
    for (const AchievementData& a : g.achievementList) out << ' ' << a.achieve_id;
    out << '\n';
  }
  // These tables are compared by their keys alone. An empty map adds no text, so a cleared sheet
  // leaves just the four ranks, "0 0 0 0".
  out << keysOf(sheet.m_skillEffectDataMap) << keysOf(sheet.m_collectionDataMap)
      << keysOf(sheet.m_spDungeonDataMap) << keysOf(sheet.m_partDataMap)
      << keysOf(sheet.m_masteryDataMap) << keysOf(sheet.m_arenaRewardDataMap)
      << keysOf(sheet.m_towerDataMap) << keysOf(sheet.m_runeDataMap)
      << keysOf(sheet.m_runeOptDataMap) << keysOf(sheet.m_rankDataMap)
      << keysOf(sheet.m_priceStaminaMap) << keysOf(sheet.m_priceBattlePtMap)
      << keysOf(sheet.m_priceFriendAddMap) << keysOf(sheet.m_priceInvenAddMap)
      << keysOf(sheet.m_guildMatchRewardMap) << sheet.m_unlockIslandCrackRank << ' '
      << sheet.m_unlockTownArenaRank << ' ' << sheet.m_unlockTownRaidRank << ' '
      << sheet.m_unlockTownTowerRank;
  return out.str();
}

class DataSheetTest : public ::testing::Test {
 protected:
  // The text rows in these tests carry only an "en" column, so the names they check need English.
  void SetUp() override { setLanguage(Language_English); }

  test::TestEnvironment environment_;
  // A singleton: a new fixture object for each test does not by itself mean empty tables. It is
  // declared after environment_, so it is fetched once the environment stands.
  DataSheet* sheet_ = DataSheet::getInstance();
};

// The second read goes over filled tables and the third over cleared ones. A reader that added to
// its lists instead of replacing them would double the areas of an island or the members of an
// achievement group, and the texts would differ.
TEST_F(DataSheetTest, TheFixtureSetLoadsTheSameTwice) {
  ASSERT_TRUE(test::FixtureTables::load());
  const std::string first = contentOf(*sheet_);
  EXPECT_EQ(sheet_->m_monDataMap.size(), 19u);
  EXPECT_EQ(sheet_->m_skillDataMap.size(), 30u);
  EXPECT_EQ(sheet_->m_dungeonDataMap.size(), 5u);
  EXPECT_EQ(sheet_->m_unlockTownRaidRank, 8);

  ASSERT_TRUE(TableLoader::loadAll());
  EXPECT_EQ(contentOf(*sheet_), first);
  sheet_->Clear();
  ASSERT_TRUE(TableLoader::loadAll());
  EXPECT_EQ(contentOf(*sheet_), first);
}

TEST_F(DataSheetTest, EveryTableRefusesAMissingTruncatedOrMalformedFile) {
  ASSERT_TRUE(test::FixtureTables::writeAll());
  for (size_t i = 0; i < TableLoader::stepCount(); ++i) {
    const TableLoadStep& step = TableLoader::steps()[i];
    // A step without a file has nothing to remove or damage.
    if (!step.file) continue;
    const std::string plain = test::FixtureTables::plainText(step.file);
    // Cuts the closing bracket off so that one more row can be appended: [{"a": 1}] becomes [{"a":
    // 1}, and adding ", 7]" gives valid JSON whose last row is a number. This needs at least one
    // row in the plain text, or the comma would break the syntax instead.
    const std::string body = plain.substr(0, plain.rfind(']'));
    struct Fault {
      const char* what;
      std::string text;  // empty: no file at all
    };
    // The first two faults leave nothing that can be parsed; the last two parse and must be
    // refused by the reader itself. The final row names the key fields of many tables at once, so
    // one text serves whichever key the reader asks for, and an object cannot be read as a number.
    const Fault faults[] = {
        {"missing", ""},
        {"truncated", plain.substr(0, plain.size() / 2)},
        {"a row that is a number", body + ", 7]"},
        {"a row whose field is an object", body + R"(, {"index": {}, "mon_id": {}, "skill_id": {},
            "effect_id": {}, "collection_id": {}, "island_no": {}, "area_no": {},
            "dungeon_no": {}, "event_id": {}, "quest_id": {}, "achieve_id": {}, "part_id": {},
            "mastery_id": {}, "rank_id": {}, "tower_layer": {}, "rune_id": {}, "rune_op_id": {},
            "rank": {}, "price_level": {}}])"},
    };
    for (const Fault& fault : faults) {
      // Every earlier table is in place, so links resolve as in a real load.
      ASSERT_TRUE(test::FixtureTables::load());
      if (fault.text.empty()) {
        std::remove((environment_.writablePath() + "dt/" + step.file).c_str());
      } else {
        ASSERT_TRUE(test::FixtureTables::writeTable(step.file, fault.text));
      }
      // Created after the full load and just before the step, so the failure line looked for below
      // comes from this step and not from the load.
      test::LogCapture log;
      EXPECT_FALSE(TableLoader::runStep(step)) << step.file << ": " << fault.what;
      EXPECT_TRUE(log.contains(std::string("read failed ") + step.readerName)) << step.file;
      // The good text goes back before the next fault, so no later load meets the damaged file.
      ASSERT_TRUE(test::FixtureTables::writeTable(step.file, plain));
    }
  }
  ASSERT_TRUE(test::FixtureTables::load());
  EXPECT_TRUE(TableLoader::runStep(TableLoader::steps()[TableLoader::stepCount() - 1]));
}

TEST_F(DataSheetTest, CommonReaderRules) {
  DataSheet& sheet = *sheet_;
  // Wrapping the readers in one signature lets the same bad inputs run through them in a loop.
  // DataLoadEvent is left out because it accepts an empty list, as checked after the loop.
  const std::function<bool(Json::Value*)> readers[] = {
      [&](Json::Value* d) { return sheet.DataLoadMonsterInfo(d); },
      [&](Json::Value* d) { return sheet.DataLoadSkillInfo(d); },
      [&](Json::Value* d) { return sheet.DataLoadSkillSkeletonInfo(d); },
      [&](Json::Value* d) { return sheet.DataLoadCollectionInfo(d); },
      [&](Json::Value* d) { return sheet.DataLoadMapIsland(d); },
      [&](Json::Value* d) { return sheet.DataLoadMapArea(d); },
      [&](Json::Value* d) { return sheet.DataLoadMapDungeon(d); },
      [&](Json::Value* d) { return sheet.DataLoadMapSpDungeon(d); },
      [&](Json::Value* d) { return sheet.DataLoadQuest(d); },
      [&](Json::Value* d) { return sheet.DataLoadAchievement(d); },
      [&](Json::Value* d) { return sheet.DataLoadPart(d); },
      [&](Json::Value* d) { return sheet.DataLoadMastery(d); },
      [&](Json::Value* d) { return sheet.DataLoadArenaReward(d); },
      [&](Json::Value* d) { return sheet.DataLoadTower(d); },
      [&](Json::Value* d) { return sheet.DataLoadRune(d); },
      [&](Json::Value* d) { return sheet.DataLoadRuneOpt(d); },
      [&](Json::Value* d) { return sheet.DataLoadRank(d); },
      [&](Json::Value* d) { return sheet.DataLoadPrice(d); },
      [&](Json::Value* d) { return sheet.DataLoadGuildMatchReward(d); }};
  for (const auto& reader : readers) {
    // Readers take a pointer they could write through, so each gets fresh values. Refused alike
    // are no document, a list or object without rows, and a null value.
    Json::Value emptyList(Json::arrayValue);
    Json::Value emptyObject(Json::objectValue);
    Json::Value none;
    EXPECT_FALSE(reader(nullptr));
    EXPECT_FALSE(reader(&emptyList));
    EXPECT_FALSE(reader(&emptyObject));
    EXPECT_FALSE(reader(&none));
  }
  Json::Value emptyList(Json::arrayValue);
  EXPECT_TRUE(sheet_->DataLoadEvent(&emptyList));  // scripts may be absent
  EXPECT_TRUE(sheet_->m_eventDataMap.empty());
  Json::Value none;
  EXPECT_FALSE(sheet_->DataLoadEvent(&none));  // but a missing file is no list

  // The first row of a key wins; a missing key reads 0; an object root reads its members.
  Json::Value parts = parsed(R"({"a": {"part_id": 1, "part_icon": "first.png"},
                                 "b": {"part_id": 1, "part_icon": "second.png"},
                                 "c": {"part_id": 2}})");
  // Json::Value keeps the members of an object sorted by name, so "a" is read before "b" and
  // "first.png" is the icon kept for part 1. Row "c" gives only its key, which leaves the number
  // fields at 0 and the texts empty.
  ASSERT_TRUE(sheet_->DataLoadPart(&parts));
  EXPECT_EQ(sheet_->m_partDataMap.at(1).part_icon, "first.png");
  EXPECT_EQ(sheet_->m_partDataMap.at(2).part_type, 0);
  EXPECT_EQ(sheet_->m_partDataMap.at(2).part, "");

  // A second read replaces every row; a null pointer leaves the table as it was.
  Json::Value other = parsed(R"([{"part_id": 3}])");
  ASSERT_TRUE(sheet_->DataLoadPart(&other));
  EXPECT_EQ(keysOf(sheet_->m_partDataMap), "3 ");
  EXPECT_FALSE(sheet_->DataLoadPart(nullptr));
  EXPECT_EQ(keysOf(sheet_->m_partDataMap), "3 ");

  // Kinds that cannot stand for their fields refuse the file.
  for (const char* bad : {R"([{"part_id": "3"}])", R"([{"part_id": 3.0e12}])",
                          R"([{"part_id": 3, "part_icon": [1]}])", R"([null])"}) {
    // In turn: digits in a string are not taken as a number, 3.0e12 is whole but far above the int
    // limit of 2147483647, a list is no text, and a null row is no object.
    Json::Value document = parsed(bad);
    EXPECT_FALSE(sheet_->DataLoadPart(&document)) << bad;
    // A refused document still empties the table: part 3 from the read above is gone after the
    // first bad text. Only the null pointer leaves the old rows standing.
    EXPECT_TRUE(sheet_->m_partDataMap.empty()) << bad;
  }
  // Numbers read as text, and a whole real as a number.
  Json::Value lenient = parsed(R"([{"part_id": 4.0, "part_icon": 12, "part_type": true}])");
  // 4.0 becomes key 4, the number 12 the text "12", and true the number 1.
  ASSERT_TRUE(sheet_->DataLoadPart(&lenient));
  EXPECT_EQ(sheet_->m_partDataMap.at(4).part_icon, "12");
  EXPECT_EQ(sheet_->m_partDataMap.at(4).part_type, 1);

  ASSERT_TRUE(test::FixtureTables::load());
  // The fixture set is loaded first so that Clear has rows, links and ranks to remove.
  sheet_->Clear();
  EXPECT_EQ(contentOf(*sheet_), "0 0 0 0");  // every table empty, the unlock ranks 0
  EXPECT_TRUE(sheet_->m_badWordSet.empty());
}

TEST_F(DataSheetTest, MonsterRows) {
  Json::Value document = parsed(R"([
    {"mon_id": 5001, "skeleton": "rare_1"},
    {"mon_id": 5000, "skeleton": "edge"},
    {"mon_id": 10, "evo_id": 30, "skeleton": "small", "mon_scale": 0.999, "mon_nm": 1,
     "evo_mon_1": 11, "evo_mon_2": 0, "evo_mon_3": 12, "resist_fire": 25, "skill_leader": 3001,
     "enchant_part_2": 7},
    {"mon_id": 20, "evo_id": 30, "mon_scale": 1.25},
    {"mon_id": 30, "evo_id": 99},
    {"mon_id": 40, "evo_id": 0}])");
  ASSERT_TRUE(sheet_->DataLoadMonsterInfo(&document));
  const auto& monsters = sheet_->m_monDataMap;
  // Ids up to and including 5000 are kept; row 5001 is dropped without refusing the file.
  EXPECT_EQ(keysOf(monsters), "10 20 30 40 5000 ");
  const monData& small = monsters.at(10);
  // The icon name is "icon_" put before the skeleton name.
  EXPECT_EQ(small.icon, "icon_small");
  // The scale is kept in whole hundredths and cut, not rounded: 0.999 becomes 99 and reads back as
  // 0.99, while 1.25 becomes 125.
  EXPECT_EQ(small.monScale, 99);
  EXPECT_DOUBLE_EQ(small.getMonScale(), 0.99);
  EXPECT_EQ(monsters.at(20).monScale, 125);
  // Zeros are left out and the rest moves up, so the fields 11, 0, 12 give a list of two.
  EXPECT_EQ(small.evoMonList, (std::vector<int>{11, 12}));
  EXPECT_EQ(small.getResist(1), 25);
  EXPECT_EQ(small.getResist(5), 0);
  EXPECT_EQ(small.getSkill(3), 3001);
  // Counted from 0, so index 1 reads enchant_part_2.
  EXPECT_EQ(small.getEnchantPart(1), 7);
  // Row 30 stands after row 10 in the document, so links can be set only when the rows are in.
  // They point at the map's own elements, which std::map does not move while other rows are added.
  EXPECT_EQ(small.evoNextData, &monsters.at(30));
  // Rows 10 and 20 both evolve into 30 and both point forward to it, but 30 has room for a single
  // link back.
  EXPECT_EQ(monsters.at(30).evoPrevData, &monsters.at(20));  // the highest id of the two
  EXPECT_EQ(monsters.at(30).evoNextData, nullptr);           // 99 is no row
  EXPECT_EQ(monsters.at(40).evoNextData, nullptr);

  Json::Value names = parsed(R"([{"index": 1, "en": "Smallfry"}])");
  // The texts arrive after the monsters, yet the names resolve, because getName looks them up when
  // called.
  ASSERT_TRUE(TextManager::sharedDirector()->DataLoadText(&names));
  EXPECT_EQ(small.getName(), "Smallfry");
  // Row 20 has no mon_nm, so no text matches and the lookup answers with the word "null", not an
  // empty string.
  EXPECT_EQ(monsters.at(20).getName(), "null");
}

TEST_F(DataSheetTest, SkillForcesGrowWithTheLevel) {
  Json::Value document = parsed(R"([
    {"skill_id": 1, "effectType1": 5, "effectValue1": 100, "effectTurn1": 2,
     "effectType2": 5, "effectValue2": 10, "LevelUP_Effect": 5, "LevelUP_Value": 3},
    {"skill_id": 2, "effectType1": 5, "effectValue1": 100, "effectType2": 8, "effectValue2": 10,
     "LevelUP_Effect": 5, "LevelUP_Value": 3}])");
  ASSERT_TRUE(sheet_->DataLoadSkillInfo(&document));
  const skillData& both = sheet_->m_skillDataMap.at(1);
  EXPECT_EQ(both.getForce(0, 1).value, 100);
  // Level 1 gives the plain value and each level above it adds LevelUP_Value: 100 + 4 * 3 = 112 at
  // level 5. The turn count does not grow.
  EXPECT_EQ(both.getForce(0, 5).value, 112);
  EXPECT_EQ(both.getForce(0, 5).turn, 2);
  EXPECT_EQ(both.getForce(1, 5).value, 22);  // the same growing type grows too
  const skillData& first = sheet_->m_skillDataMap.at(2);
  // Growth goes by type, not by slot: this effect is of type 8 while LevelUP_Effect names 5, so it
  // stays at 10.
  EXPECT_EQ(first.getForce(1, 5).value, 10);
  // The third slot has no fields in the row and reads as type 0.
  EXPECT_EQ(first.getForce(2, 5).type, 0);

  Json::Value effects = parsed(R"([{"effect_id": 7, "name": "boom", "use1": 1, "is_front2": 5}])");
  ASSERT_TRUE(sheet_->DataLoadSkillSkeletonInfo(&effects));
  const skillEffectData& boom = sheet_->m_skillEffectDataMap.at(7);
  // Numbered columns fill arrays that count from 0, so use1 lands in use[0] and is_front2 in
  // is_front[1]. Any value other than 0 counts as true, here 5.
  EXPECT_EQ(boom.use[0], 1);
  EXPECT_FALSE(boom.is_front[0]);
  EXPECT_TRUE(boom.is_front[1]);
}

TEST_F(DataSheetTest, WorldLinks) {
  Json::Value islands = parsed(R"([{"island_no": 1}, {"island_no": 2}])");
  Json::Value areas = parsed(R"([
    {"area_no": 12, "island_no": 1, "area_file_name": "second", "pointX": 1.5},
    {"area_no": 11, "island_no": 1, "area_file_name": "first"},
    {"area_no": 31, "island_no": 9, "area_file_name": "lost"}])");
  Json::Value dungeons = parsed(R"([
    {"dungeon_no": 300, "area_no": 11, "drop_mon_info": "{\"mon_id\": [101, 102]}"},
    {"dungeon_no": 100, "area_no": 11, "drop_mon_info": "0", "drop_part_info": 0},
    {"dungeon_no": 200, "area_no": 11,
     "drop_rune_info": "{\"rune_id\": [1,2,3,4,5,6,7,8,9,10,11,12]}"},
    {"dungeon_no": 400, "area_no": 77},
    {"dungeon_no": 500, "area_no": 12, "drop_mon_info": "not json",
     "drop_part_info": "{\"mon_id\": [5]}"}])");
  // The order matters: an area is hung on its island and a dungeon on its area as each is read,
  // and a dungeon whose area is not there is dropped.
  ASSERT_TRUE(sheet_->DataLoadMapIsland(&islands));
  ASSERT_TRUE(sheet_->DataLoadMapArea(&areas));
  ASSERT_TRUE(sheet_->DataLoadMapDungeon(&dungeons));

  const IslandData& first = sheet_->m_islandDataMap.at(1);
  ASSERT_EQ(first.areaList.size(), 2u);
  EXPECT_EQ(first.areaList[0]->area_no, 12);  // in the order of the area file
  EXPECT_EQ(first.areaList[1]->area_no, 11);
  EXPECT_FLOAT_EQ(first.areaList[0]->point[0], 1.5f);
  EXPECT_TRUE(sheet_->m_islandDataMap.at(2).areaList.empty());
  EXPECT_EQ(sheet_->m_areaDataMap.count(31), 1u);  // kept, under no island

  EXPECT_EQ(sheet_->m_dungeonDataMap.count(400), 0u);  // its area is unknown
  // The name is the area's file name, "_meta_" and a number counted per area in file order, not by
  // dungeon number. In area 11 dungeons 300, 100 and 200 get 1, 2 and 3; dungeon 500 in area 12
  // starts again at 1.
  EXPECT_EQ(sheet_->m_dungeonDataMap.at(300).metaName, "first_meta_1");
  EXPECT_EQ(sheet_->m_dungeonDataMap.at(100).metaName, "first_meta_2");
  EXPECT_EQ(sheet_->m_dungeonDataMap.at(200).metaName, "first_meta_3");
  EXPECT_EQ(sheet_->m_dungeonDataMap.at(500).metaName, "second_meta_1");
  EXPECT_EQ(sheet_->m_areaDataMap.at(11).dungeonMap.size(), 3u);
  // The area refers to the row in the dungeon table itself; it holds no copy.
  EXPECT_EQ(sheet_->m_areaDataMap.at(11).dungeonMap.at(300), &sheet_->m_dungeonDataMap.at(300));

  // The initialiser fills the remaining places with 0, so the comparisons cover the whole list:
  // two ids and then only zeros.
  const int expectedMon[kDropListSize] = {101, 102};
  const int none[kDropListSize] = {};
  const int firstTen[kDropListSize] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_TRUE(std::equal(expectedMon, expectedMon + kDropListSize,
                         sheet_->m_dungeonDataMap.at(300).dropMon));
  // Drop columns hold JSON inside a string and are parsed a second time. The text "0", the number
  // 0, text that is no JSON and a list under the wrong key, such as mon_id in the part column, all
  // give zeros, and the file is still accepted.
  EXPECT_TRUE(std::equal(none, none + kDropListSize, sheet_->m_dungeonDataMap.at(100).dropMon));
  EXPECT_TRUE(std::equal(none, none + kDropListSize, sheet_->m_dungeonDataMap.at(100).dropPart));
  // Twelve ids are given and the list takes ten; 11 and 12 are cut off.
  EXPECT_TRUE(
      std::equal(firstTen, firstTen + kDropListSize, sheet_->m_dungeonDataMap.at(200).dropRune));
  EXPECT_TRUE(std::equal(none, none + kDropListSize, sheet_->m_dungeonDataMap.at(500).dropMon));
  EXPECT_TRUE(std::equal(none, none + kDropListSize, sheet_->m_dungeonDataMap.at(500).dropPart));

  // Reading the areas again drops the islands' links into the old rows.
  Json::Value fewerAreas = parsed(R"([{"area_no": 11, "island_no": 2}])");
  // Area 11 moves from island 1 to island 2, and the new read must take it out of the old list as
  // well as put it into the new one.
  ASSERT_TRUE(sheet_->DataLoadMapArea(&fewerAreas));
  EXPECT_TRUE(sheet_->m_islandDataMap.at(1).areaList.empty());
  ASSERT_EQ(sheet_->m_islandDataMap.at(2).areaList.size(), 1u);
  EXPECT_EQ(sheet_->m_islandDataMap.at(2).areaList[0], &sheet_->m_areaDataMap.at(11));
  // The new area row has no dungeons until the dungeon table is read again, though the dungeon
  // rows themselves remain, as the next lines use one.
  EXPECT_TRUE(sheet_->m_areaDataMap.at(11).dungeonMap.empty());

  DungeonData copy = sheet_->m_dungeonDataMap.at(300);
  // A name set on the object is used instead of the one from the text table. The change is made on
  // a copy, which leaves the shared row as loaded.
  copy.nameText = "Server name";
  EXPECT_EQ(copy.getName(), "Server name");
}

TEST_F(DataSheetTest, EventsQuestsAndAchievements) {
  Json::Value events = parsed(R"([
    {"event_id": 1, "text_sequence": 3, "event_text_id": 13},
    {"event_id": 1, "text_sequence": 1, "event_text_id": 11},
    {"event_id": 1, "text_sequence": 2, "event_text_id": 12},
    {"event_id": 1, "text_sequence": 2, "event_text_id": 99}])");
  ASSERT_TRUE(sheet_->DataLoadEvent(&events));
  const EventData& script = sheet_->m_eventDataMap.at(1);
  std::vector<int> order;
  for (const auto& [sequence, line] : script.lines) order.push_back(line.event_text_id);
  // Lines are kept by text_sequence, so 3, 1, 2 in the file come out as 1, 2, 3. The second line
  // with sequence 2 is dropped, and 99 never appears.
  EXPECT_EQ(order, (std::vector<int>{11, 12, 13}));

  Json::Value quests = parsed(R"([
    {"quest_id": 5, "start_event": 1, "finish_event": 8, "act_value": 3, "target_summary": 70,
     "reward_2_value": 9, "quest_nm": 71},
    {"quest_id": 6, "start_event": 2, "act_value": 4, "target_summary": 72}])");
  ASSERT_TRUE(sheet_->DataLoadQuest(&quests));
  const QuestData& quest = sheet_->m_questDataMap.at(5);
  EXPECT_EQ(quest.startEventData, &script);
  // Event 8 does not exist; an unknown script leaves the link null and does not refuse the quest.
  EXPECT_EQ(quest.finishEventData, nullptr);
  EXPECT_EQ(quest.questIdCopy, 5);
  EXPECT_EQ(quest.rewardValue[1], 9);
  EXPECT_EQ(sheet_->m_questDataMap.at(6).startEventData, nullptr);

  Json::Value texts = parsed(R"([{"index": 70, "en": "Beat @1 of them, @1!"},
                                 {"index": 71, "en": "Hunt"}, {"index": 72, "en": "No count"}])");
  ASSERT_TRUE(TextManager::sharedDirector()->DataLoadText(&texts));
  // Only the first @1 is replaced, by act_value 3. A text without the mark comes back unchanged,
  // as for quest 6.
  EXPECT_EQ(quest.getTargetSummary(), "Beat 3 of them, @1!");
  EXPECT_EQ(sheet_->m_questDataMap.at(6).getTargetSummary(), "No count");
  EXPECT_EQ(quest.getQuestName(), "Hunt");

  // Reading the scripts again drops the quests' links into the old ones.
  ASSERT_TRUE(sheet_->DataLoadEvent(&events));
  // script above refers to a row of the first read and is not used past this point.
  EXPECT_EQ(sheet_->m_questDataMap.at(5).startEventData, nullptr);

  Json::Value achievements = parsed(R"([
    {"achieve_id": 12, "achieve_group": 1, "achieve_group_seq": 3},
    {"achieve_id": 10, "achieve_group": 1, "achieve_group_seq": 2},
    {"achieve_id": 11, "achieve_group": 1, "achieve_group_seq": 1},
    {"achieve_id": 13, "achieve_group": 1, "achieve_group_seq": 2},
    {"achieve_id": 20, "achieve_group": 2, "achieve_group_seq": 1}])");
  ASSERT_TRUE(sheet_->DataLoadAchievement(&achievements));
  std::vector<int> group;
  // A group holds its achievements by value, where an island's list holds pointers.
  for (const AchievementData& a : sheet_->m_achievementGroupDataMap.at(1).achievementList) {
    group.push_back(a.achieve_id);
  }
  // Sorted by achieve_group_seq, with equal numbers left in file order: 10 and 13 both have 2, and
  // 10 comes first in the file.
  EXPECT_EQ(group, (std::vector<int>{11, 10, 13, 12}));
  EXPECT_EQ(sheet_->m_achievementGroupDataMap.at(2).achievementList.size(), 1u);
}

TEST_F(DataSheetTest, ItemRankAndPriceRows) {
  Json::Value prices = parsed(R"([
    {"price_cd": "price_stamina", "price_level": 1, "price": 10},
    {"price_cd": "price_stamina", "price_level": 1, "price": 99},
    {"price_cd": "price_battle_pt", "price_level": 1, "price": 15},
    {"price_cd": "price_gold", "price_level": 1, "price": 5},
    {"price_cd": "price_inven_add", "price_level": 2, "price": 40}])");
  ASSERT_TRUE(sheet_->DataLoadPrice(&prices));
  // price_cd chooses the map and price_level is the key in it. The first row of a level wins, so
  // 10 stays and 99 is dropped.
  EXPECT_EQ(sheet_->m_priceStaminaMap.at(1).price, 10);
  EXPECT_EQ(sheet_->m_priceBattlePtMap.at(1).price, 15);
  // No row names this kind. The price_gold row matches none of the maps checked here and does not
  // make the read fail.
  EXPECT_TRUE(sheet_->m_priceFriendAddMap.empty());
  EXPECT_EQ(sheet_->m_priceInvenAddMap.at(2).price, 40);

  Json::Value ranks = parsed(R"([
    {"rank": 3, "rank_unlock": "unlock_island_crack"},
    {"rank": 5, "rank_unlock": "unlock_town_arena"},
    {"rank": 6, "rank_unlock": "unlock_town_arena"},
    {"rank": 3, "rank_unlock": "unlock_town_tower", "exp": 1}])");
  ASSERT_TRUE(sheet_->DataLoadRank(&ranks));
  EXPECT_EQ(sheet_->m_unlockIslandCrackRank, 3);
  EXPECT_EQ(sheet_->m_unlockTownArenaRank, 6);  // the later row wins
  // No row names this unlock, so its rank stays 0.
  EXPECT_EQ(sheet_->m_unlockTownRaidRank, 0);
  EXPECT_EQ(sheet_->m_unlockTownTowerRank, 3);  // compared though its row was dropped
  // Rank 3 keeps its first row, which has no exp. The exp of 1 belongs to the second one, which
  // only gave its unlock.
  EXPECT_EQ(sheet_->m_rankDataMap.at(3).exp, 0);

  Json::Value tower = parsed(R"([{"tower_layer": 4, "mon_leader": 103, "mon_leader_lv": 10,
    "mon_1_lv": 8, "atk_per_3": 150, "reward_2_item": 26, "limit_turn": 30}])");
  ASSERT_TRUE(sheet_->DataLoadTower(&tower));
  const TowerData& floor = sheet_->m_towerDataMap.at(4);
  // Slot 0 is the leader and mon_1 to mon_3 follow, so mon_1_lv goes to index 1 and atk_per_3 to
  // index 3. Rewards have no leader and count from 0, which puts reward_2_item at index 1.
  EXPECT_EQ(floor.mon[0], 103);
  EXPECT_EQ(floor.monLv[0], 10);
  EXPECT_EQ(floor.monLv[1], 8);
  EXPECT_EQ(floor.monLv[2], 0);
  EXPECT_EQ(floor.atkPer[3], 150);
  EXPECT_EQ(floor.rewardItem[1], 26);
  EXPECT_EQ(floor.limit_turn, 30);

  Json::Value options = parsed(R"([{"rune_op_id": 1, "per_yn": 1}, {"rune_op_id": 2, "per_yn": 0},
                                   {"rune_op_id": 3}])");
  ASSERT_TRUE(sheet_->DataLoadRuneOpt(&options));
  EXPECT_TRUE(sheet_->m_runeOptDataMap.at(1).per_yn);
  EXPECT_FALSE(sheet_->m_runeOptDataMap.at(2).per_yn);
  EXPECT_FALSE(sheet_->m_runeOptDataMap.at(3).per_yn);

  Json::Value rewards = parsed(R"([{"rank_id": 2, "rank_icon": "g.png", "reward_value": 50}])");
  ASSERT_TRUE(sheet_->DataLoadGuildMatchReward(&rewards));
  // This table keeps each row as the JSON it came in, with no fields picked out, so it can be
  // compared whole.
  EXPECT_EQ(sheet_->m_guildMatchRewardMap.at(2), rewards[0]);
}

TEST_F(DataSheetTest, ForbiddenWords) {
  test::PackagedAssets assets;
  // Nothing has been written to the assets yet; unlike the JSON tables, a missing word list counts
  // as a successful read.
  EXPECT_TRUE(sheet_->DataLoadBadWord());  // no file: no words
  EXPECT_TRUE(sheet_->m_badWordSet.empty());
  struct Case {
    const char* text;
    std::set<std::string> words;
  };
  // Covers both line endings, blank lines, a last word without a line feed and an empty file. None
  // of them may leave an empty word or a carriage return in the set.
  const Case cases[] = {
      {"bad\nworse\n", {"bad", "worse"}},
      {"bad\r\nworse\r\n", {"bad", "worse"}},
      {"bad\n\n\nworse", {"bad", "worse"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    assets.write("badword.txt", c.text);
    EXPECT_TRUE(sheet_->DataLoadBadWord());
    // Each read replaces the set, so the empty file in the last case must also remove the words of
    // the case before.
    EXPECT_EQ(sheet_->m_badWordSet, c.words) << c.text;
  }
  assets.write("badword.txt", "bad\n");
  ASSERT_TRUE(sheet_->DataLoadBadWord());
  std::string fine = "good";
  // An empty string is part of any text, so one left behind by the final line feed could forbid
  // even "good".
  EXPECT_TRUE(GameUtil::inputTextCheck(fine, true));  // a final line feed forbids nothing more
}

}  // namespace
