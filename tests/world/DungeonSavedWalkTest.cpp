// The walk kept in the stored settings: a round trip through the stored file as a
// restarted process reads it, the stored text itself, and saved walks that are
// missing, cut or not the expected JSON refused as a whole.
#include "world/DungeonSavedWalk.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/UserDefaultKey.h"
#include "engine/storage/UserDefault.h"
#include "support/TestEnvironment.h"
#include "world/DungeonDirection.h"

namespace {

using engine::Vec2;

// Turns a UserDefaultKey index into the name under which the value is stored, so the tests reach
// the same entries as save and load.
std::string key(int index) { return GameData::getDataKey(index); }

// Takes the map width as a parameter because the tests use maps of two widths, and the tag depends
// on it: 1000 + x * width + y.
ObjectInfo object(int type, int x, int y, int width, int type2, int index) {
  return {type, Vec2(x, y), ObjectInfo::tagFor(x, y, width), type2, index};
}

class DungeonSavedWalkTest : public ::testing::Test {
 protected:
  static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

  // Builds the same state on each call, so a test can save one copy and compare with a fresh one.
  // The objects cover a used and an unused point, a box with a content key and entries with index
  // -1. With kNoDirection as the way it came from, the walk also shows that having no direction is
  // a value to be kept.
  DungeonWalkState walk() const {
    DungeonWalkState state;
    state.playerTile = Vec2(5, 2);
    state.cameFrom = kNoDirection;
    state.nextGroupIndex = 3;
    state.objects = {object(ObjectType_Start, 0, 0, 7, 0, -1),
                     object(ObjectType_Heal, 5, 2, 7, kPointUsed, -1),
                     object(ObjectType_Box, 3, 0, 7, BoxContent_Bag, 12),
                     object(ObjectType_Road, 2, 2, 7, 0, -1),
                     object(ObjectType_Revival, 4, 2, 7, kPointUnused, -1)};
    return state;
  }

  test::TestEnvironment env_;
};

TEST_F(DungeonSavedWalkTest, AWalkComesBackWholeAfterARestart) {
  ASSERT_TRUE(DungeonSavedWalk::save(*store(), walk()));
  // What a new process reads from the stored file.
  store()->reload();
  // Starts from a default state, so what the checks below find in it was put there by load.
  DungeonWalkState loaded;
  ASSERT_EQ(DungeonSavedWalk::load(*store(), loaded), DungeonSavedWalk::LoadResult::Loaded);
  EXPECT_EQ(loaded.playerTile, walk().playerTile);
  EXPECT_EQ(loaded.cameFrom, kNoDirection);
  EXPECT_EQ(loaded.nextGroupIndex, 3);
  // Compares type, tile, tag, type2 and index of the objects, and their order in the list.
  EXPECT_EQ(loaded.objects, walk().objects);
}

// The tags in the text follow from the width of nine: (3, 7) gives 1000 + 3 * 9 + 7 = 1034, and
// (5, 7) gives 1000 + 5 * 9 + 7 = 1052.
TEST_F(DungeonSavedWalkTest, TheObjectListIsStoredAsStyledJson) {
  // A start tile and an unopened treasure on a map nine tiles wide.
  const std::vector<ObjectInfo> objects = {object(ObjectType_Start, 3, 7, 9, 0, -1),
                                           object(ObjectType_Box, 5, 7, 9, BoxContent_Treasure, 2)};
  // The styled layout of the JSON library: members in its order, one a line.
  const std::string expected =
      "{\n"
      "\t\"object\" : \n"
      "\t[\n"
      "\t\t{\n"
      "\t\t\t\"index\" : -1,\n"
      "\t\t\t\"tag\" : 1034,\n"
      "\t\t\t\"type\" : 1,\n"
      "\t\t\t\"type2\" : 0,\n"
      "\t\t\t\"x\" : 3,\n"
      "\t\t\t\"y\" : 7\n"
      "\t\t},\n"
      "\t\t{\n"
      "\t\t\t\"index\" : 2,\n"
      "\t\t\t\"tag\" : 1052,\n"
      "\t\t\t\"type\" : 3,\n"
      "\t\t\t\"type2\" : 1,\n"
      "\t\t\t\"x\" : 5,\n"
      "\t\t\t\"y\" : 7\n"
      "\t\t}\n"
      "\t]\n"
      "}\n";
  // The text is checked twice, as built here and as found in the store after save, so save must
  // write it unchanged.
  EXPECT_EQ(DungeonSavedWalk::objectListText(objects), expected);
  DungeonWalkState state;
  state.objects = objects;
  ASSERT_TRUE(DungeonSavedWalk::save(*store(), state));
  EXPECT_EQ(store()->getStringForKey(key(UserDefaultKey_TiledMapObjectList)), expected);

  // A member an element lacks reads as 0; an empty list is a walk without objects.
  std::vector<ObjectInfo> read;
  // The element lacks y, tag and type2. The tag is read as 0 too: it is not worked out again from
  // the tile.
  ASSERT_TRUE(DungeonSavedWalk::readObjectList(R"({"object":[{"type":3,"x":1,"index":4}]})", read));
  EXPECT_EQ(read, (std::vector<ObjectInfo>{{ObjectType_Box, Vec2(1, 0), 0, 0, 4}}));
  // The list still holds the box from the read before, so this also shows that reading replaces
  // the old contents instead of adding to them.
  ASSERT_TRUE(DungeonSavedWalk::readObjectList(R"({"object":[]})", read));
  EXPECT_TRUE(read.empty());
}

// Only the mark on x and y together means that there is no walk. The rest of the saved walk is
// still stored here, yet the result is NoSavedWalk and not Loaded or Refused.
TEST_F(DungeonSavedWalkTest, TheNoWalkMarkOnBothPositionsMeansNoSavedWalk) {
  ASSERT_TRUE(DungeonSavedWalk::save(*store(), walk()));
  store()->setIntegerForKey(key(UserDefaultKey_TiledMapPositionX), GameData::kNoSavedWalk);
  store()->setIntegerForKey(key(UserDefaultKey_TiledMapPositionY), GameData::kNoSavedWalk);
  DungeonWalkState loaded;
  EXPECT_EQ(DungeonSavedWalk::load(*store(), loaded), DungeonSavedWalk::LoadResult::NoSavedWalk);
  // A new dungeon context writes the mark.
  DungeonSavedWalk::save(*store(), walk());
  // No key is written by hand here: setBattleType itself must turn the walk just saved into no
  // saved walk.
  GameData::sharedDirector()->setBattleType(0);
  EXPECT_EQ(DungeonSavedWalk::load(*store(), loaded), DungeonSavedWalk::LoadResult::NoSavedWalk);

  // The mark on one side only is a position like any.
  DungeonSavedWalk::save(*store(), walk());
  store()->setIntegerForKey(key(UserDefaultKey_TiledMapPositionX), GameData::kNoSavedWalk);
  // With the mark on x alone the walk loads, and its tile pairs the mark with the saved y of 2.
  ASSERT_EQ(DungeonSavedWalk::load(*store(), loaded), DungeonSavedWalk::LoadResult::Loaded);
  EXPECT_EQ(loaded.playerTile, Vec2(GameData::kNoSavedWalk, 2));
}

// A refusal must leave the caller's state untouched, even when the fault lies in one entry and the
// others are good.
TEST_F(DungeonSavedWalkTest, AMissingCutOrStrangeSavedWalkIsRefusedWhole) {
  const std::string listKey = key(UserDefaultKey_TiledMapObjectList);
  const std::string goodList = DungeonSavedWalk::objectListText(walk().objects);
  struct RefusalCase {
    const char* name;
    // Damages one stored entry after a good save, so the refusal can come from that entry alone.
    std::function<void()> spoil;
  };
  const auto setList = [&](const std::string& text) {
    // The inner lambda copies what it uses. It runs later, in the loop, when the text passed to
    // setList may be gone, so capturing by reference would leave it dangling.
    return [=] { store()->setStringForKey(listKey, text); };
  };
  // The index is copied for the same reason: it is a parameter that ends with this call, while the
  // removal runs later.
  const auto removeKey = [&](int index) { return [=] { store()->removeKey(key(index)); }; };
  const auto setInt = [&](int index, int value) {
    return [=] { store()->setIntegerForKey(key(index), value); };
  };
  // The cases go from missing entries through wrong types and broken JSON to values out of range.
  // A number stored as text is refused even if it could be converted, as with "2" for y. Direction
  // 4 is just past the four directions 0 to 3, whereas kNoDirection is accepted in the round trip
  // above.
  const RefusalCase cases[] = {
      {"no object list", removeKey(UserDefaultKey_TiledMapObjectList)},
      {"no x", removeKey(UserDefaultKey_TiledMapPositionX)},
      {"no came-from direction", removeKey(UserDefaultKey_TiledMapDirectionInverse)},
      {"no group index", removeKey(UserDefaultKey_TiledMapAppearMonCount)},
      {"a position that is text",
       [&] { store()->setStringForKey(key(UserDefaultKey_TiledMapPositionY), "2"); }},
      {"a cut list", setList(goodList.substr(0, goodList.size() / 2))},
      {"an empty list text", setList("")},
      {"not JSON", setList("object: start, box")},
      {"no object member", setList(R"({"objects":[]})")},
      {"an object member that is no array", setList(R"({"object":{"type":1}})")},
      {"a list that is an array", setList(R"([{"type":1}])")},
      {"an element that is no object", setList(R"({"object":[1,2]})")},
      {"a member that is text", setList(R"({"object":[{"type":"3"}]})")},
      {"a member that is fractional", setList(R"({"object":[{"type":3,"x":1.5}]})")},
      {"an unknown object type", setList(R"({"object":[{"type":6}]})")},
      {"a direction out of range", setInt(UserDefaultKey_TiledMapDirectionInverse, 4)},
      {"a negative group index", setInt(UserDefaultKey_TiledMapAppearMonCount, -1)},
  };
  for (const RefusalCase& refusal : cases) {
    // Saving again writes back the entry that the case before removed or spoiled, so the cases do
    // not build on each other.
    ASSERT_TRUE(DungeonSavedWalk::save(*store(), walk()));
    refusal.spoil();
    DungeonWalkState loaded;
    // A value that differs from the saved 3 and from a fresh state, so any write by load would
    // show.
    loaded.nextGroupIndex = 42;
    EXPECT_EQ(DungeonSavedWalk::load(*store(), loaded), DungeonSavedWalk::LoadResult::Refused)
        << refusal.name;
    EXPECT_EQ(loaded.nextGroupIndex, 42) << refusal.name << ": the state was touched";
    EXPECT_TRUE(loaded.objects.empty()) << refusal.name;
  }
}

}  // namespace
