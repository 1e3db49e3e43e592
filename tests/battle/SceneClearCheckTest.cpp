// The local game server's check of a dungeon clear body against the dungeon it
// handed out: a sound body passes, each kind of fault is named.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DungeonClearCheck.h"
#include "GameServer.h"

namespace {

// A made-up value of forty characters. The sound body passes with it, so the check here depends on
// a hash's form.
const std::string kHash(40, 'a');

// The last argument acts as a switch: 0 gives a malformed hash, other values the well-formed one.
// The key differs by list, such as "seq" for the party and "id" for skills.
Json::Value entry(int seq, const char* key, int value) {
  Json::Value object;
  object[key] = seq;
  object["hash_val"] = value ? kHash : std::string("not a hash");
  return object;
}

// Keeps all the rules that the cases below break one at a time: the boss group last, own turns (3)
// not above all turns (7), each party member covered, skill ids ascending.
Json::Value soundBody() {
  Json::Value body;
  body["enemy_set"].append(1);
  body["enemy_set"].append(2);
  body["treasure"].append(1);
  // A list with one null entry, which is accepted, unlike a missing list.
  body["event"].append(Json::Value());
  body["part"] = Json::Value();
  body["skill_cnt"] = 3;
  body["skill_tot_cnt"] = 7;
  body["party_hash"].append(entry(1, "seq", 1));
  body["party_hash"].append(entry(0, "seq", 1));
  body["skill_hash"].append(entry(1003, "id", 1));
  body["skill_hash"].append(entry(1004, "id", 1));
  return body;
}

TEST(SceneClearCheckTest, TheServerNamesWhatDoesNotMatchTheDungeonItHandedOut) {
  GameServer server(TROVASK_SAMPLE_DATA_DIR);
  ASSERT_TRUE(server.start());
  const Json::Value dungeon = server.sampleReply("/dungeonEnt");
  ASSERT_TRUE(dungeon.isObject());
  // The unchanged body must pass first. Only then does a complaint below come from the one change
  // made.
  EXPECT_EQ(DungeonClearCheck::check(soundBody(), dungeon), "");

  const struct {
    const char* what;
    std::function<void(Json::Value&)> change;
    const char* reason;
  } cases[] = {
      {"a group never handed out", [](Json::Value& b) { b["enemy_set"][0] = 99; },
       "never handed out"},
      {"the boss not last", [](Json::Value& b) { b["enemy_set"][1] = 1; }, "not the boss"},
      {"no groups", [](Json::Value& b) { b["enemy_set"] = Json::Value(Json::arrayValue); },
       "enemy_set"},
      {"an unknown treasure", [](Json::Value& b) { b["treasure"][0] = 5; }, "unknown seq"},
      {"no event list", [](Json::Value& b) { b.removeMember("event"); }, "\"event\" is not a list"},
      {"parts", [](Json::Value& b) { b["part"] = 1; }, "\"part\""},
      {"more own turns than turns", [](Json::Value& b) { b["skill_cnt"] = 8; }, "do not add up"},
      {"a missing party hash", [](Json::Value& b) { b["party_hash"].resize(1); },
       "cover the party"},
      {"a stranger in the party", [](Json::Value& b) { b["party_hash"][1]["seq"] = 42; },
       "not in the party"},
      {"a malformed hash", [](Json::Value& b) { b["party_hash"][0] = entry(1, "seq", 0); },
       "malformed"},
      {"enemy hashes", [](Json::Value& b) { b["enemy_hash"].append(entry(0, "mon_role", 1)); },
       "carry no"},
      {"skills out of order", [](Json::Value& b) { b["skill_hash"][1]["id"] = 1000; }, "ascending"},
      {"no skills", [](Json::Value& b) { b.removeMember("skill_hash"); }, "missing"},
  };
  for (const auto& c : cases) {
    // A fresh body for each case, so that faults do not add up and hide one another.
    Json::Value body = soundBody();
    c.change(body);
    const std::string reason = DungeonClearCheck::check(body, dungeon);
    // Looks for a part of the message only; an empty reply, meaning no fault found, fails here as
    // well.
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
  }
  // The last two replace a whole argument: a text in place of the body, and a null dungeon for a
  // player who entered none.
  EXPECT_EQ(DungeonClearCheck::check(Json::Value("text"), dungeon), "the body is not an object");
  EXPECT_EQ(DungeonClearCheck::check(soundBody(), Json::Value()), "no dungeon was entered");
}

}  // namespace
