// Open, new, clear and quest marks of dungeons, areas and islands, special ones
// included, from the fixture world tables, for a player at the start and one who has
// cleared most of the fixture world; and the state of collections.
#include "GameStateTest.h"
#include "core/DataSheet.h"
#include "core/GameUtil.h"

namespace monstertest {
namespace {

constexpr int kSpecialArea = 901;
constexpr int kSpecialDungeon = 9001;
constexpr int kSpecialIsland = 7;
constexpr int kEmptyArea = 103;  // on island 1, with no dungeon
constexpr int kDungeonLinkQuest = 50;

class ProgressionCheckTest : public GameStateTest {
 protected:
  // Extends the fixture tables with the cases they lack: an area without dungeons, a quest linked
  // only through a dungeon, and a listed special dungeon.
  void SetUp() override {
    GameStateTest::SetUp();
    DataSheet* tables = DataSheet::getInstance();
    AreaData empty;
    empty.area_no = kEmptyArea;
    empty.island_no = 1;
    tables->m_areaDataMap[kEmptyArea] = empty;
    // A quest that names its dungeon only.
    QuestData quest;
    quest.quest_id = kDungeonLinkQuest;
    quest.quest_link_area = 0;
    // Dungeon 1011 lies in area 102 on island 1. With the area link at 0, the quest marks of that
    // area and island can only be found by way of the dungeon.
    quest.quest_link_dungeon = 1011;
    tables->m_questDataMap[kDungeonLinkQuest] = quest;

    SpecialDungeon special;
    special.dungeon_no = kSpecialDungeon;
    special.area_no = kSpecialArea;
    special.island_no = kSpecialIsland;
    // The special list is keyed by area number, not by dungeon number.
    data->specialDungeonInfo.dungeons.emplace(kSpecialArea, special);
  }

  // The first two numbers of the record stay 0, so the area and island checks cannot lean on them
  // and have to find where a dungeon belongs by other means.
  void progress(int dungeon, int tries, bool cleared) {
    data->userDungeonInfo.dungeons[dungeon] = UserDungeonData{0, 0, dungeon, tries, cleared};
  }
  // State 1 stands for a running quest and 2 for a finished one; only a running quest sets marks.
  void quest(int id, int state) {
    QuestDetailInfo entry;
    entry.quest_id = id;
    entry.progress = state;
    data->questInfo.questList[id] = entry;
  }

  // Has tried nothing but the first dungeon; runs quest 4 (area 201) and the
  // dungeon-linked quest, and has finished quest 2 (area 101).
  void beginner() {
    // A record with 0 tries is what makes a dungeon open and new. Without a record, as for 1002,
    // it is neither.
    progress(1001, 0, false);
    quest(4, 1);
    quest(kDungeonLinkQuest, 1);
    quest(2, 2);
  }
  // Cleared islands 1 and the special dungeon; reached 2001 without trying it.
  void veteran() {
    // One try and the clear mark leave these dungeons open but no longer new.
    for (int dungeon : {1001, 1002, 1003, 1011, kSpecialDungeon}) progress(dungeon, 1, true);
    // This record makes area 201 and island 2 open and new, and also keeps area 201 from counting
    // as cleared.
    progress(2001, 0, false);
  }
};

TEST_F(ProgressionCheckTest, MarksOfABeginnerAndAVeteran) {
  // Each row is one check with its expected answer for both players. The function pointer lets a
  // single loop call all of them.
  struct Case {
    const char* check;
    bool (*function)(int);
    int number;
    bool beginner;
    bool veteran;
  };
  // Special dungeons are open because they are listed, even without a record, while an ordinary
  // one needs its record. An area with no dungeon is neither open nor cleared, although none of
  // its dungeons is left to clear. Island 0 never gets a mark.
  const Case cases[] = {
      {"open dungeon", GameUtil::checkOpenDungeon, 1001, true, true},
      {"new dungeon", GameUtil::checkNewDungeon, 1001, true, false},
      {"clear dungeon", GameUtil::checkClearDungeon, 1001, false, true},
      {"open dungeon without record", GameUtil::checkOpenDungeon, 1002, false, true},
      {"new dungeon without record", GameUtil::checkNewDungeon, 1002, false, false},
      {"clear dungeon without record", GameUtil::checkClearDungeon, 1002, false, true},
      {"open special dungeon", GameUtil::checkOpenDungeon, kSpecialDungeon, true, true},
      {"new special dungeon", GameUtil::checkNewDungeon, kSpecialDungeon, true, false},
      {"clear special dungeon", GameUtil::checkClearDungeon, kSpecialDungeon, false, true},
      {"unlisted special dungeon", GameUtil::checkOpenDungeon, 9002, false, false},
      {"quest names the dungeon", GameUtil::checkQuestDungeon, 1011, true, false},
      {"quest names the dungeon's area", GameUtil::checkQuestDungeon, 2001, true, false},
      {"finished quest points nowhere", GameUtil::checkQuestDungeon, 1002, false, false},
      {"open area", GameUtil::checkOpenArea, 101, true, true},
      {"open area without record", GameUtil::checkOpenArea, 102, false, true},
      {"clear area", GameUtil::checkClearArea, 101, false, true},
      {"clear area with one left", GameUtil::checkClearArea, 201, false, false},
      {"new area", GameUtil::checkNewArea, 101, true, false},
      {"new area reached", GameUtil::checkNewArea, 201, false, true},
      {"open empty area", GameUtil::checkOpenArea, kEmptyArea, false, false},
      {"clear empty area", GameUtil::checkClearArea, kEmptyArea, false, false},
      {"open special area", GameUtil::checkOpenArea, kSpecialArea, true, true},
      {"clear special area", GameUtil::checkClearArea, kSpecialArea, false, true},
      {"new special area", GameUtil::checkNewArea, kSpecialArea, true, false},
      {"unlisted special area", GameUtil::checkOpenArea, 902, false, false},
      {"quest area by its dungeon", GameUtil::checkQuestArea, 102, true, false},
      {"quest area by its link", GameUtil::checkQuestArea, 201, true, false},
      {"quest area of a finished quest", GameUtil::checkQuestArea, 101, false, false},
      {"island 0 open", GameUtil::checkOpenIsland, 0, false, false},
      {"island 0 quest", GameUtil::checkQuestIsland, 0, false, false},
      {"open island", GameUtil::checkOpenIsland, 1, true, true},
      {"open island reached", GameUtil::checkOpenIsland, 2, false, true},
      {"new island", GameUtil::checkNewIsland, 1, true, false},
      {"new island reached", GameUtil::checkNewIsland, 2, false, true},
      {"quest island by a dungeon", GameUtil::checkQuestIsland, 1, true, false},
      {"quest island by an area", GameUtil::checkQuestIsland, 2, true, false},
      {"special island open", GameUtil::checkOpenIsland, kSpecialIsland, true, true},
      {"special island new", GameUtil::checkNewIsland, kSpecialIsland, true, false},
      {"unknown island", GameUtil::checkOpenIsland, 3, false, false},
  };
  beginner();
  for (const Case& c : cases) {
    EXPECT_EQ(c.function(c.number), c.beginner) << "beginner: " << c.check << " " << c.number;
  }
  // Both stores must be emptied first. The veteran has no quests, so a leftover from the beginner,
  // such as quest 4 on area 201, would turn the quest rows true.
  data->userDungeonInfo.Clear();
  data->questInfo.Clear();
  veteran();
  for (const Case& c : cases) {
    EXPECT_EQ(c.function(c.number), c.veteran) << "veteran: " << c.check << " " << c.number;
  }
}

TEST_F(ProgressionCheckTest, SpecialIslandFollowsTheListedDungeons) {
  // The veteran's and beginner's marks for island 7 rest on this list, so emptying it must close
  // the island, its area and its dungeon together.
  data->specialDungeonInfo.dungeons.clear();
  EXPECT_FALSE(GameUtil::checkOpenIsland(kSpecialIsland));
  EXPECT_FALSE(GameUtil::checkOpenArea(kSpecialArea)) << "a special area exists while listed";
  EXPECT_FALSE(GameUtil::checkClearArea(kSpecialArea));
  // Even a cleared record does not reopen the dungeon, whereas the same record would open an
  // ordinary one.
  progress(kSpecialDungeon, 1, true);
  EXPECT_FALSE(GameUtil::checkOpenDungeon(kSpecialDungeon)) << "a record alone does not list it";
}

TEST_F(ProgressionCheckTest, CollectionStates) {
  // The unused slots stay empty and must not keep the collection from being complete.
  collectionData pair;  // monster 101 and an empty slot
  pair.collection_id = 3;
  pair.mon[0] = 101;
  DataSheet::getInstance()->m_collectionDataMap[3] = pair;
  auto& counts = data->collecteMonInfo.counts;

  // The states are 0 while a monster is missing, 1 once all are collected and 2 after the
  // collection has also been entered as cleared.
  EXPECT_EQ(GameUtil::getCollectState(3), 0);
  counts[101] = 0;
  EXPECT_EQ(GameUtil::getCollectState(3), 0) << "a count of 0 is not collected";
  counts[101] = 1;
  EXPECT_EQ(GameUtil::getCollectState(3), 1);
  data->clearCollectionInfo.collectionIds.insert(3);
  EXPECT_EQ(GameUtil::getCollectState(3), 2);

  // Monster 101 still has its count of 1 from above, so 103 alone decides: the state goes from 0
  // to 1 when its count is set.
  counts[102] = 4;
  EXPECT_EQ(GameUtil::getCollectState(1), 0) << "monster 103 of collection 1 is missing";
  counts[103] = 1;
  EXPECT_EQ(GameUtil::getCollectState(1), 1);
  // The table is consulted first, so a cleared id that the table does not know gives 0 and not 2.
  data->clearCollectionInfo.collectionIds.insert(99);
  EXPECT_EQ(GameUtil::getCollectState(99), 0) << "not in the table, whatever was taken";
}

}  // namespace
}  // namespace monstertest
