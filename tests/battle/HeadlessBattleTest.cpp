/*
 * Plays whole battles from JSON fixtures with no screen and checks that they end, repeat for a
 * given seed and match stored tables. The fixture class sets a hash key and loads the
 * five-against-five battle before a test; a test hands a battle and a seed to HeadlessBattle::run
 * and reads the BattleRecord that comes back. For the stored tables, replayLine condenses a record
 * into one text line, with Digest shrinking the long lists, and checkStoredCourse compares such
 * lines by seed. The hash key and the DataSheet tables are process-wide, so TearDown clears both.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BattleResultHash.h"
#include "battle/HeadlessBattle.h"
#include "core/DataSheet.h"

namespace {

// Beside this file; named from the source tree, since a compiler cache may make
// __FILE__ relative to the build folder.
const std::string kFixtureDir = std::string(TROVASK_FIXTURES_DIR) + "/../battle/fixtures/";
const std::string kFixture = kFixtureDir + "battle_5v5.json";
const std::string kReplayTable = kFixtureDir + "battle_5v5_replay.txt";
const std::string kTowerFixture = kFixtureDir + "battle_tower.json";
const std::string kTowerReplayTable = kFixtureDir + "battle_tower_replay.txt";
// The stored tables hold one line per seed, so raising or lowering this makes the size check in
// checkStoredCourse fail until both tables are written again.
constexpr long kReplaySeeds = 300;

// FNV-1a, 64 bits: stable across compilers, unlike std::hash.
class Digest {
 public:
  // The bytes are taken as unsigned so that characters above 127 give the same digest whether or
  // not plain char is signed.
  void add(const std::string& text) {
    for (unsigned char c : text) {
      value_ ^= c;
      value_ *= 0x100000001b3ULL;
    }
    // Ends the text with a newline, through the char overload, so that the split between texts
    // counts: "ab", "c" and "a", "bc" give different digests.
    add('\n');
  }
  std::string hex() const {
    // Sixteen hex digits and the terminating zero; %016llx pads small values, so the field keeps
    // one width in the table.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value_));
    return text;
  }

 private:
  void add(char c) {
    value_ ^= static_cast<unsigned char>(c);
    value_ *= 0x100000001b3ULL;
  }
  std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

// Joins the values with commas and no trailing one: {1000, 0, 35} becomes "1000,0,35", and an
// empty side gives an empty string.
std::string hitPoints(const std::vector<int>& side) {
  std::string text;
  for (int hp : side) text += (text.empty() ? "" : ",") + std::to_string(hp);
  return text;
}

// One line of the table.
std::string replayLine(long seed, const BattleRecord& record) {
  Digest hashes;
  const Json::Value body = BattleResultHash::body(record.hashes);
  // The kinds are walked in a fixed order because the digest depends on order. The kind's name
  // goes in with the value, so a hash that moves from one list to another also changes the digest.
  for (const char* kind : {"party_hash", "enemy_hash", "skill_hash"}) {
    for (const Json::Value& entry : body[kind]) {
      hashes.add(std::string(kind) + " " + entry["hash_val"].asString());
    }
  }
  Digest course;
  for (const std::string& line : record.course) course.add(line);
  std::ostringstream line;
  // The wording is part of the stored format. The course digest and the event count must stay
  // last, after " course ", since checkStoredCourse cuts the line there to compare runs that
  // recorded no course.
  line << seed << " winner " << record.outcome << " turns " << record.turns << " party "
       << record.partyTurns << " hp " << hitPoints(record.finalHp[0]) << "/"
       << hitPoints(record.finalHp[1]) << " hashes " << hashes.hex() << " course " << course.hex()
       << " events " << record.course.size();
  return line.str();
}

class HeadlessBattleTest : public ::testing::Test {
 protected:
  // The replay tables include digests of hashes made while this key was set, so it has to stay the
  // same from run to run. The ASSERT stops a test from running on a fixture that failed to load.
  void SetUp() override {
    BattleResultHash::setKey("test-key-012");
    std::string error;
    ASSERT_TRUE(HeadlessBattle::loadFixture(kFixture, fixture, error)) << error;
  }
  void TearDown() override {
    BattleResultHash::clearKey();
    DataSheet::getInstance()->Clear();
  }
  BattleFixture fixture;
};

TEST_F(HeadlessBattleTest, FiveAgainstFiveRunsToItsEnd) {
  ASSERT_EQ(fixture.party.size(), 5u);
  ASSERT_EQ(fixture.enemy.size(), 5u);
  BattleRecord record = HeadlessBattle::run(fixture, 7);
  ASSERT_NE(record.outcome, BattleRecord::kUnfinished);
  EXPECT_GT(record.turns, 10);
  EXPECT_GT(record.partyTurns, 0);
  // Together with the check above, this means both sides acted: the party took some of the turns
  // but not all of them.
  EXPECT_LT(record.partyTurns, record.turns);
  // Outcome 0 is a win for the party, whose hit points are in finalHp[0]; the loser is then index
  // 1, the enemy. With any other finished outcome the loser is index 0. A side has lost when all
  // its fighters are at 0.
  const int loser = record.outcome == 0 ? 1 : 0;
  for (int hp : record.finalHp[loser]) EXPECT_EQ(hp, 0);
  const Json::Value hashes = BattleResultHash::body(record.hashes);
  EXPECT_EQ(hashes["party_hash"].size(), 5u);
  EXPECT_EQ(hashes["enemy_hash"].size(), 5u) << "an arena battle";
  EXPECT_GT(hashes["skill_hash"].size(), 10u);
}

TEST_F(HeadlessBattleTest, TheSameSeedTakesTheSameCourse) {
  BattleRecord first = HeadlessBattle::run(fixture, 12345);
  BattleRecord second = HeadlessBattle::run(fixture, 12345);
  EXPECT_EQ(first.outcome, second.outcome);
  EXPECT_EQ(first.turns, second.turns);
  EXPECT_EQ(first.course, second.course);
  EXPECT_EQ(first.finalHp[0], second.finalHp[0]);
  EXPECT_EQ(first.finalHp[1], second.finalHp[1]);
  EXPECT_EQ(BattleResultHash::body(first.hashes), BattleResultHash::body(second.hashes));

  // A different seed must change the course; otherwise the equalities above would also hold for a
  // battle that ignored its seed.
  BattleRecord other = HeadlessBattle::run(fixture, 54321);
  EXPECT_NE(first.course, other.course);
}

TEST_F(HeadlessBattleTest, EverySeedEnds) {
  int wins = 0;
  // Runs with the default options, so a battle that reaches their limit undecided comes back as
  // kUnfinished and stops the test with its seed named.
  for (long seed = 1; seed <= 40; ++seed) {
    BattleRecord record = HeadlessBattle::run(fixture, seed);
    ASSERT_NE(record.outcome, BattleRecord::kUnfinished) << "seed " << seed;
    wins += record.outcome == 0;
  }
  EXPECT_GT(wins, 0);
  EXPECT_LT(wins, 40) << "the fixture's sides are close enough for both to win";
}

TEST_F(HeadlessBattleTest, MalformedFixturesAreRefusedWithAReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // The reasons are compared as whole strings, so they fix the order of the checks too: a bad
  // "battle_type" is reported although "party" is missing as well, and an empty "party" is
  // reported before the absent "enemy". The number 1e30 is valid JSON but fits no int, so its stat
  // block is refused, while the byte 0xff is not valid UTF-8 and fails as early as the parsing.
  const Case cases[] = {
      {"", "not a JSON object"},
      {"[1, 2]", "not a JSON object"},
      {"{\"party\": [", "not a JSON object"},
      {"{\"battle_type\": \"arena\"}", "malformed \"battle_type\""},
      {"{\"party\": []}", "\"party\" must list 1 to 5 stat blocks"},
      {"{\"party\": [{}, {}, {}, {}, {}, {}]}", "\"party\" must list 1 to 5 stat blocks"},
      {"{\"party\": [{\"mon_id\": 201}], \"enemy\": [\"x\"]}",
       "malformed stat block 0 of \"enemy\""},
      {"{\"party\": [{\"mon_id\": 1e30}], \"enemy\": [{}]}", "malformed stat block 0 of \"party\""},
      {"{\"party\": [{}], \"enemy\": [{}], \"tables\": 3}", "\"tables\" must be an object"},
      {"{\"party\": [{}], \"enemy\": [{}], \"tables\": {\"DT_MON\": []}}", "table DT_MON refused"},
      {"{\"party\": [{\"mon_id\": \"\xff\"}]}", "not a JSON object"},
      {"{\"party\": [{}], \"enemy\": [{}], \"tower\": 3}", "\"tower\" must be an object"},
      {"{\"party\": [{}], \"enemy\": [{}], \"tower\": {\"speed\": \"fast\"}}",
       "malformed \"tower\""},
  };
  for (const Case& c : cases) {
    // A fresh fixture for each case, so nothing that a refused text left behind can reach the next
    // one.
    BattleFixture parsed;
    std::string error;
    EXPECT_FALSE(HeadlessBattle::parseFixture(c.text, parsed, error)) << c.text;
    EXPECT_EQ(error, c.reason) << c.text;
  }
  std::string error;
  EXPECT_FALSE(HeadlessBattle::loadFixture("/no/such/fixture.json", fixture, error));
  EXPECT_EQ(error, "cannot read /no/such/fixture.json");
}

TEST_F(HeadlessBattleTest, TheHostModePrintsTheWinnerTheTurnsAndTheHashes) {
  ::setenv(BattleResultHash::kKeyVariable, "abcdefghijkl", 1);
  std::ostringstream out;
  std::ostringstream errors;
  // Host mode takes its key from the environment variable set above, and returns 0 on success, as
  // a process exit code would be.
  EXPECT_EQ(HeadlessBattle::runFromFile(kFixture, 3, out, errors), 0) << errors.str();
  const std::string text = out.str();
  EXPECT_NE(text.find("seed 3\nwinner "), std::string::npos) << text;
  EXPECT_NE(text.find("\nturns "), std::string::npos) << text;
  EXPECT_NE(text.find("\nparty_hash "), std::string::npos) << text;
  EXPECT_NE(text.find("\nskill_hash "), std::string::npos) << text;

  ::unsetenv(BattleResultHash::kKeyVariable);
  std::ostringstream unkeyed;
  std::ostringstream unkeyedErrors;
  // SetUp's setKey does not stand in for the variable: with it unset the run returns 1, names the
  // variable in the error stream and prints no party hash.
  EXPECT_EQ(HeadlessBattle::runFromFile(kFixture, 3, unkeyed, unkeyedErrors), 1);
  EXPECT_NE(unkeyedErrors.str().find("TROVASK_BATTLE_HASH_KEY"), std::string::npos);
  EXPECT_EQ(unkeyed.str().find("party_hash"), std::string::npos);
}

// A fixture replayed for seeds 1 to 300 against a stored table: winner, turns,
// final hit points, a digest of the result hashes and a digest of the course (every
// damage, heal, death and revival with its game time). Any change to the battle's
// timing or rules that moves one event shows here. The same seeds played without
// course lines, as the benchmark plays them, must end alike (all but the course's
// digest). TROVASK_WRITE_REPLAY_TABLE=1 rewrites the table of the test run from the
// current code, for a change meant to alter the course.
void checkStoredCourse(const BattleFixture& fixture, const std::string& table) {
  // Entry i of both lists belongs to seed i + 1, and so does line i of the table.
  std::vector<std::string> lines;
  std::vector<std::string> unrecorded;
  for (long seed = 1; seed <= kReplaySeeds; ++seed) {
    HeadlessBattle::Options options;
    options.recordCourse = true;
    lines.push_back(replayLine(seed, HeadlessBattle::run(fixture, seed, options)));
    // Without course lines the digest keeps its start value, so this line ends in "course
    // cbf29ce484222325 events 0" and can match the stored one only up to " course ".
    options.recordCourse = false;
    unrecorded.push_back(replayLine(seed, HeadlessBattle::run(fixture, seed, options)));
  }
  // Only the first character is looked at: "1" writes the table, while "0", an empty value or an
  // unset variable compares. The skip below leaves this helper, so a run that writes is reported
  // as skipped and not as passed.
  if (const char* write = std::getenv("TROVASK_WRITE_REPLAY_TABLE"); write && *write == '1') {
    std::ofstream out(table, std::ios::trunc);
    for (const std::string& line : lines) out << line << "\n";
    ASSERT_TRUE(out.good()) << "cannot write " << table;
    GTEST_SKIP() << "table written: " << table;
  }
  std::ifstream in(table);
  ASSERT_TRUE(in.good()) << "cannot read " << table;
  std::vector<std::string> stored;
  for (std::string line; std::getline(in, line);) stored.push_back(line);
  // Must be an ASSERT: the loop below indexes both lists with the same i. The newline at the end
  // of the table adds no extra entry, as getline then finds nothing more to read.
  ASSERT_EQ(stored.size(), lines.size());
  // Keeps what stands before " course ": "7 winner 0 ... hashes ab course cd events 90" becomes "7
  // winner 0 ... hashes ab". A line without that word is kept whole, since substr accepts npos as
  // a length.
  const auto withoutCourse = [](const std::string& line) {
    return line.substr(0, line.find(" course "));
  };
  // Counts the seeds that differ and stops after five, so a change that moves all 300 still gives
  // a readable report.
  int moved = 0;
  for (size_t i = 0; i < lines.size() && moved < 5; ++i) {
    // The recorded line must match in full; the unrecorded one must match in everything but its
    // course.
    if (lines[i] == stored[i] && withoutCourse(unrecorded[i]) == withoutCourse(stored[i])) continue;
    ++moved;
    ADD_FAILURE() << "stored:     " << stored[i] << "\nnow:        " << lines[i]
                  << "\nunrecorded: " << unrecorded[i];
  }
}

TEST_F(HeadlessBattleTest, EverySeedTakesItsStoredCourse) {
  checkStoredCourse(fixture, kReplayTable);
}

// The tower fixture replayed the same way (its own table).
TEST_F(HeadlessBattleTest, EveryTowerSeedTakesItsStoredCourse) {
  // A separate fixture: the member loaded by SetUp holds the arena battle.
  BattleFixture tower;
  std::string error;
  ASSERT_TRUE(HeadlessBattle::loadFixture(kTowerFixture, tower, error)) << error;
  checkStoredCourse(tower, kTowerReplayTable);
}

// The tower fixture: the five enemies and a defence tower in the middle.
TEST_F(HeadlessBattleTest, ATowerBattleEndsWithTheTowerStandingUntouched) {
  BattleFixture tower;
  std::string error;
  ASSERT_TRUE(HeadlessBattle::loadFixture(kTowerFixture, tower, error)) << error;
  ASSERT_TRUE(tower.hasTower);
  // Spot checks that the numbers in the file reached the tower's value array. Index 4 holds its
  // skill, which the next test sets to 0 to silence the tower.
  EXPECT_EQ(tower.tower.values[1], 180);
  EXPECT_EQ(tower.tower.values[4], 12);
  int wins = 0;
  for (long seed = 1; seed <= 40; ++seed) {
    const BattleRecord record = HeadlessBattle::run(tower, seed);
    ASSERT_NE(record.outcome, BattleRecord::kUnfinished) << "seed " << seed;
    wins += record.outcome == 0;
    // The tower (slot 6) is never hit, healed or killed: the battle ends without it.
    for (const std::string& line : record.course) {
      ASSERT_EQ(line.find("slot 6 "), std::string::npos) << "seed " << seed << ": " << line;
    }
    EXPECT_EQ(record.finalHp[1].size(), 5u) << "the tower is not among the fighters";
    EXPECT_EQ(BattleResultHash::body(record.hashes)["enemy_hash"].size(), 1u)
        << "a tower battle's one hash over its floor";
  }
  EXPECT_GT(wins, 0);
  EXPECT_EQ(HeadlessBattle::run(tower, 9).course, HeadlessBattle::run(tower, 9).course);
  // Plays the same seed on a copy without the tower. Were the two courses equal, the tower would
  // have had no influence, and the checks above would say nothing about it.
  EXPECT_NE(HeadlessBattle::run(tower, 9).course, [&] {
    BattleFixture without = tower;
    without.hasTower = false;
    return HeadlessBattle::run(without, 9).course;
  }()) << "the tower takes part";
}

// A lone enemy with no skill passes every turn: whatever strikes the party is the tower.
TEST_F(HeadlessBattleTest, TheTowerTakesTurnsAndStrikesTheParty) {
  BattleFixture tower;
  std::string error;
  ASSERT_TRUE(HeadlessBattle::loadFixture(kTowerFixture, tower, error)) << error;
  MonCreateData idle = tower.enemy[0];
  // Enough hit points to outlast the party for the whole time limit, so the tower has time to act.
  // The enemy list is then cut to this one fighter.
  idle.maxHp = idle.hp = 100000000;
  for (SkillSlot& skill : idle.skills) skill = {};
  tower.enemy = {idle};
  tower.tower.values[1] = 900;
  HeadlessBattle::Options options;
  // The battle need not be decided in this time, which is why the outcome is not checked.
  options.limitSeconds = 300.0;
  const BattleRecord record = HeadlessBattle::run(tower, 4, options);
  int partyHits = 0;
  for (const std::string& line : record.course) {
    // Camp 0 is the party. Both words are needed, since heals, deaths and revivals of the party
    // are course lines too.
    partyHits +=
        line.find("camp 0 ") != std::string::npos && line.find(" damage ") != std::string::npos;
  }
  EXPECT_GT(partyHits, 0);

  // The control run: same seed, same idle enemy, same limit, and only the tower's skill removed.
  // With no line left for camp 0, the hits counted above can have come from nothing but the tower.
  BattleFixture silent = tower;
  silent.tower.values[4] = 0;  // no skill: it passes every turn
  const BattleRecord quiet = HeadlessBattle::run(silent, 4, options);
  for (const std::string& line : quiet.course) {
    EXPECT_EQ(line.find("camp 0 "), std::string::npos) << line;
  }
}

}  // namespace
