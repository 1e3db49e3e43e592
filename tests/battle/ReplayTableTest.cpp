// The headless five-against-five fixture replayed for seeds 1 to 300 against a
// stored table: winner, turns, final hit points, a digest of the result hashes
// and a digest of the course (every damage, heal, death and revival with its game
// time). Any change to the battle's timing or rules that moves one event shows
// here. TROVASK_WRITE_REPLAY_TABLE=1 rewrites the table from the current code,
// for a change that is meant to alter the course.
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

const std::string kFixtureDir =
    std::string(__FILE__).substr(0, std::string(__FILE__).rfind('/')) + "/fixtures/";
const std::string kFixture = kFixtureDir + "battle_5v5.json";
const std::string kTable = kFixtureDir + "battle_5v5_replay.txt";
constexpr long kSeeds = 300;

// FNV-1a, 64 bits: stable across compilers, unlike std::hash.
class Digest {
 public:
  void add(const std::string& text) {
    for (unsigned char c : text) {
      value_ ^= c;
      value_ *= 0x100000001b3ULL;
    }
    add('\n');
  }
  std::string hex() const {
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

std::string hitPoints(const std::vector<int>& side) {
  std::string text;
  for (int hp : side) text += (text.empty() ? "" : ",") + std::to_string(hp);
  return text;
}

// One line of the table.
std::string replayLine(long seed, const BattleRecord& record) {
  Digest hashes;
  for (const char* kind : {"party_hash", "enemy_hash", "skill_hash"}) {
    for (const Json::Value& entry : record.hashes[kind]) {
      hashes.add(std::string(kind) + " " + entry["hash_val"].asString());
    }
  }
  Digest course;
  for (const std::string& line : record.course) course.add(line);
  std::ostringstream line;
  line << seed << " winner " << record.outcome << " turns " << record.turns << " party "
       << record.partyTurns << " hp " << hitPoints(record.finalHp[0]) << "/"
       << hitPoints(record.finalHp[1]) << " hashes " << hashes.hex() << " course "
       << course.hex() << " events " << record.course.size();
  return line.str();
}

class ReplayTableTest : public ::testing::Test {
 protected:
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

TEST_F(ReplayTableTest, EverySeedTakesItsStoredCourse) {
  std::vector<std::string> lines;
  for (long seed = 1; seed <= kSeeds; ++seed) {
    HeadlessBattle::Options options;
    options.recordCourse = true;
    lines.push_back(replayLine(seed, HeadlessBattle::run(fixture, seed, options)));
  }
  if (const char* write = std::getenv("TROVASK_WRITE_REPLAY_TABLE"); write && *write == '1') {
    std::ofstream out(kTable, std::ios::trunc);
    for (const std::string& line : lines) out << line << "\n";
    ASSERT_TRUE(out.good()) << "cannot write " << kTable;
    GTEST_SKIP() << "table written: " << kTable;
  }
  std::ifstream in(kTable);
  ASSERT_TRUE(in.good()) << "cannot read " << kTable;
  std::vector<std::string> stored;
  for (std::string line; std::getline(in, line);) stored.push_back(line);
  ASSERT_EQ(stored.size(), lines.size());
  int moved = 0;
  for (size_t i = 0; i < lines.size() && moved < 5; ++i) {
    if (lines[i] == stored[i]) continue;
    ++moved;
    ADD_FAILURE() << "stored: " << stored[i] << "\nnow:    " << lines[i];
  }
}

}  // namespace
