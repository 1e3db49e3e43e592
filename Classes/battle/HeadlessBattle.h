#pragma once
// A battle nobody watches: both sides from a fixture, played to its end on simulated
// time with the null presentation and the automatic choice for every fighter. The
// same fixture and seed always take the same course.
#include <iosfwd>
#include <string>
#include <vector>

#include "battle/BattleResultHash.h"
#include "core/DefenceTowerInfo.h"
#include "core/MonCreateData.h"

struct BattleFixture {
  int battleType = 1;
  int encounterKind = 0;  // dungeon battles: the met group's kind (not 0: its leader is a boss)
  std::vector<MonCreateData> party;  // by party slot 0 to 4; monster id 0 = empty
  std::vector<MonCreateData> enemy;
  bool hasTower = false;  // the enemy side fields a defence tower
  DefenceTowerInfo tower;
};

struct BattleRecord {
  static constexpr int kUnfinished = -1;

  int outcome = kUnfinished;        // 0 the party won, 1 it lost
  int turns = 0;                    // turns begun by all fighters (skill_tot_cnt)
  int partyTurns = 0;               // by the party's fighters (skill_cnt)
  double seconds = 0.0;             // game time
  std::vector<std::string> course;  // every damage, heal, death and revival (when recorded)
  std::vector<int> finalHp[2];      // by camp, in creation order
  // The result's hashes as a result body lists them (BattleResultHash::body writes
  // that body); none without a key.
  BattleResultHash::Entries hashes;
};

class HeadlessBattle {
 public:
  static constexpr double kDefaultLimitSeconds = 1800.0;

  // Reads a fixture: "battle_type", optionally "encounter_kind", "party" and "enemy"
  // (stat blocks by slot), optionally "tower" (the defence tower: "attribute",
  // "attack", "speed", "critical", "skill") and
  // optionally "tables" ("DT_MON", "DT_SKILL", "DT_SKILL_EFFECT"), which replace the
  // static tables. False, with `error` saying why, for anything malformed.
  static bool loadFixture(const std::string& path, BattleFixture& out, std::string& error);
  static bool parseFixture(const std::string& text, BattleFixture& out, std::string& error);

  struct Options {
    double limitSeconds = kDefaultLimitSeconds;  // an unfinished battle stops here
    bool recordCourse = true;                    // off: no course lines (what the benchmark times)
  };

  // Plays the battle.
  static BattleRecord run(const BattleFixture& fixture, long seed) {
    return run(fixture, seed, Options());
  }
  static BattleRecord run(const BattleFixture& fixture, long seed, const Options& options);

  // The host's battle mode: loads the fixture file, takes the hash key from the
  // environment, plays the battle and writes the winner, the turns and the hashes.
  // 0 when the battle ended and was hashed; 1 otherwise, with the reason on `errors`.
  static int runFromFile(const std::string& path, long seed, std::ostream& out,
                         std::ostream& errors);
};
