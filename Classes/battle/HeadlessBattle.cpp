/*
 * Runs a whole battle from a JSON fixture on a simulated clock, with nothing drawn. parseFixture
 * checks the text and fills a BattleFixture, except for the optional tables, which go straight
 * into the shared DataSheet. run builds both sides in the ActorManager singleton, lets a TurnLoop
 * play until an outcome or the time limit, and gathers the result into a BattleRecord. runFromFile
 * joins these steps, prints the record and turns it into an exit code.
 */
#include "battle/HeadlessBattle.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "battle/ActorManager.h"
#include "battle/BattleContext.h"
#include "battle/BattleCourseRecorder.h"
#include "battle/BattleIds.h"
#include "battle/BattleResultHash.h"
#include "battle/SimulatedBattleClock.h"
#include "battle/TurnLoop.h"
#include "core/DataSheet.h"
#include "core/JsonParser.h"
#include "core/TableRow.h"
#include "engine/storage/FileUtils.h"

namespace {

// Each key array is read by index into the matching array of MonCreateData, so the order of the
// names decides which field a value lands in.
const char* const kResistKeys[MonCreateData::kResistCount] = {
    "resist_mechanic", "resist_fire", "resist_water", "resist_light", "resist_dark"};
const char* const kSkillKeys[MonCreateData::kSkillCount] = {"skill_active_1", "skill_active_2",
                                                            "skill_passive", "skill_leader"};
const char* const kSkillLevelKeys[MonCreateData::kSkillCount] = {
    "skill_active_1_lv", "skill_active_2_lv", "skill_passive_lv", "skill_leader_lv"};
const char* const kSkillTurnKeys[MonCreateData::kActiveSkillCount] = {"skill_turn_1",
                                                                      "skill_turn_2"};
const char* const kLeaderForceKeys[2][4] = {{"leader_force_1_type", "leader_force_1_value",
                                             "leader_force_1_correct", "leader_force_1_turn"},
                                            {"leader_force_2_type", "leader_force_2_value",
                                             "leader_force_2_correct", "leader_force_2_turn"}};

// Reads every field before judging any: problems gather in the row, and row.ok() at the end tells
// whether the block can be used. The block has been overwritten even when the result is false.
bool readBlock(const Json::Value& json, int position, int camp, MonCreateData& block) {
  if (!json.isObject()) return false;
  TableRow row(json);
  block = MonCreateData();
  // Only party members have a sequence number in the fixture; enemies get -1 and any "seq" they
  // list is not read.
  block.seq = camp == eActorCamp_Friend ? row.integer("seq") : -1;
  block.monID = row.integer("mon_id");
  block.level = row.integer("level");
  block.maxHp = row.integer("max_hp");
  // A fighter without "hp" starts at full health, while a written value is kept, even 0.
  block.hp = json.isMember("hp") ? row.integer("hp") : block.maxHp;
  block.atk = row.integer("atk");
  block.spd = row.integer("spd");
  block.ct = row.integer("ct");
  block.eva = row.integer("eva");
  for (int i = 0; i < MonCreateData::kResistCount; ++i)
    block.resist[i] = row.integer(kResistKeys[i]);
  for (int i = 0; i < MonCreateData::kSkillCount; ++i) {
    block.skills[i] = {row.integer(kSkillKeys[i]), row.integer(kSkillLevelKeys[i])};
  }
  for (int i = 0; i < MonCreateData::kActiveSkillCount; ++i) {
    block.skillTurn[i] = row.integer(kSkillTurnKeys[i]);
  }
  for (int i = 0; i < 2; ++i) {
    block.leaderForce[i] = {
        row.integer(kLeaderForceKeys[i][0]), row.integer(kLeaderForceKeys[i][1]),
        row.integer(kLeaderForceKeys[i][2]), row.integer(kLeaderForceKeys[i][3])};
  }
  block.partyPosition = position;
  return row.ok();
}

bool readSide(const Json::Value& json, int camp, std::vector<MonCreateData>& side,
              std::string& error) {
  const char* name = camp == eActorCamp_Friend ? "party" : "enemy";
  if (!json.isArray() || json.size() < 1 || json.size() > ActorManager::kSideSize) {
    error = std::string("\"") + name + "\" must list 1 to 5 stat blocks";
    return false;
  }
  // Slots start as default blocks, so a null entry keeps its place: in [a, null, b] the last
  // fighter has position 2, not 1.
  side.assign(json.size(), MonCreateData());
  for (Json::ArrayIndex i = 0; i < json.size(); ++i) {
    if (json[i].isNull()) continue;  // an empty slot
    if (!readBlock(json[i], static_cast<int>(i), camp, side[i])) {
      error = std::string("malformed stat block ") + std::to_string(i) + " of \"" + name + "\"";
      return false;
    }
  }
  return true;
}

bool readTower(const Json::Value& json, BattleFixture& fixture, std::string& error) {
  // The tower is optional: without one, hasTower is not set and run creates none.
  if (json.isNull()) return true;
  static const char* const kKeys[DefenceTowerInfo::kValueCount] = {"attribute", "attack", "speed",
                                                                   "critical", "skill"};
  if (!json.isObject()) {
    error = "\"tower\" must be an object";
    return false;
  }
  TableRow row(json);
  for (int i = 0; i < DefenceTowerInfo::kValueCount; ++i)
    fixture.tower.values[i] = row.integer(kKeys[i]);
  if (!row.ok()) {
    error = "malformed \"tower\"";
    return false;
  }
  fixture.hasTower = true;
  return true;
}

// Replaces data in the DataSheet singleton, so the effect outlasts the fixture. A table the
// fixture leaves out is not touched, and one loaded before a later table is refused stays loaded.
bool readTables(const Json::Value& tables, std::string& error) {
  if (tables.isNull()) return true;
  if (!tables.isObject()) {
    error = "\"tables\" must be an object";
    return false;
  }
  DataSheet* sheet = DataSheet::getInstance();
  struct Table {
    const char* name;
    bool (DataSheet::*load)(Json::Value*);
  };
  static const Table kTables[] = {{"DT_MON", &DataSheet::DataLoadMonsterInfo},
                                  {"DT_SKILL", &DataSheet::DataLoadSkillInfo},
                                  {"DT_SKILL_EFFECT", &DataSheet::DataLoadSkillSkeletonInfo}};
  for (const Table& table : kTables) {
    if (!tables.isMember(table.name)) continue;
    // The loaders take a pointer to a value they may change, so each gets its own copy and the
    // document stays as it was.
    Json::Value rows = tables[table.name];
    if (!(sheet->*table.load)(&rows)) {
      error = std::string("table ") + table.name + " refused";
      return false;
    }
  }
  return true;
}

}  // namespace

bool HeadlessBattle::loadFixture(const std::string& path, BattleFixture& out, std::string& error) {
  std::string text;
  // A path of the command line, relative to the working directory.
  std::error_code failed;
  // The error code overload reports a failed path through `failed` instead of throwing.
  const std::string absolute = std::filesystem::absolute(path, failed).string();
  if (failed || !engine::FileUtils::getInstance()->readFile(absolute, text)) {
    error = "cannot read " + path;
    return false;
  }
  return parseFixture(text, out, error);
}

bool HeadlessBattle::parseFixture(const std::string& text, BattleFixture& out, std::string& error) {
  Json::Value document;
  if (!JsonParser::parse(text.data(), text.size(), document) || !document.isObject()) {
    error = "not a JSON object";
    return false;
  }
  // Built in a local, so the caller's fixture is unchanged unless everything has been read.
  BattleFixture fixture;
  TableRow settings(document);
  fixture.battleType = settings.integer("battle_type");
  fixture.encounterKind = settings.integer("encounter_kind");
  if (!settings.ok()) {
    error = "malformed \"battle_type\"";
    return false;
  }
  // Evaluation stops at the first failure, which keeps that step's message in `error`. The tables
  // come last, so a malformed side or tower is refused before the shared data sheet is touched. A
  // missing "party" or "enemy" reads as null and is refused by readSide.
  if (!readSide(document["party"], eActorCamp_Friend, fixture.party, error) ||
      !readSide(document["enemy"], eActorCamp_Enemy, fixture.enemy, error) ||
      !readTower(document["tower"], fixture, error) || !readTables(document["tables"], error)) {
    return false;
  }
  out = std::move(fixture);
  return true;
}

// The battle runs in auto mode with the given seed, and the limit is counted in simulated seconds.
// Reaching it leaves the outcome at kUnfinished, but the other figures are still filled in.
BattleRecord HeadlessBattle::run(const BattleFixture& fixture, long seed, const Options& options) {
  BattleRecord record;
  SimulatedBattleClock clock;
  BattleCourseRecorder recorder(clock);
  NullBattlePresentation quiet;
  // The two types differ, so one branch is cast to the common base to let the conditional yield a
  // reference. The recorder exists either way, but is attached to the battle only when the course
  // is wanted.
  BattlePresentation& presentation =
      options.recordCourse ? static_cast<BattlePresentation&>(recorder) : quiet;
  BattleSetup setup;
  setup.battleType = fixture.battleType;
  setup.encounterKind = fixture.encounterKind;
  setup.autoMode = true;
  setup.seed = seed;
  BattleContext context(clock, presentation, setup);
  ActorManager* manager = ActorManager::getInstance();
  manager->beginBattle(context);
  manager->createSide(eActorCamp_Friend, fixture.party);
  manager->createSide(eActorCamp_Enemy, fixture.enemy);
  if (fixture.hasTower) manager->createDefenceTower(fixture.tower);

  // The callback writes the outcome into the record, and the condition given to runUntil watches
  // that same field; this is how the end of the battle stops the clock.
  TurnLoop loop(context, [&record](int outcome) { record.outcome = outcome; });
  loop.ready();
  clock.runUntil([&record] { return record.outcome != BattleRecord::kUnfinished; },
                 options.limitSeconds);
  loop.stop();

  record.turns = context.getSkillTotalCount();
  record.partyTurns = context.getSkillCount();
  record.seconds = clock.now();
  record.course = recorder.lines();
  for (const auto& actor : manager->getActors()) {
    // Index 0 holds the party and 1 everyone else, in the manager's order of actors.
    record.finalHp[actor->getCamp() == eActorCamp_Friend ? 0 : 1].push_back(actor->getHp());
  }
  // Hashes need a key, so without one the record's hashes are left as they were created.
  if (BattleResultHash::hasKey()) BattleResultHash::collect(fixture.battleType, record.hashes);
  return record;
}

// Returns 0 only for a battle that finished and had a key. An unreadable fixture, an unfinished
// battle or a missing key gives 1, though in the last two cases the result is still printed.
int HeadlessBattle::runFromFile(const std::string& path, long seed, std::ostream& out,
                                std::ostream& errors) {
  BattleFixture fixture;
  std::string error;
  if (!loadFixture(path, fixture, error)) {
    errors << "battle fixture: " << error << "\n";
    return 1;
  }
  // Has to come before run, which collects hashes only if a key is already loaded.
  const bool keyed = BattleResultHash::loadKeyFromEnvironment();
  Options options;
  options.recordCourse = false;  // not printed
  BattleRecord record = run(fixture, seed, options);
  out << "seed " << seed << "\n";
  if (record.outcome == BattleRecord::kUnfinished) {
    out << "winner none (unfinished after " << record.seconds << " s)\n";
  } else {
    // Outcome 0 is a win for the party; any other finished outcome is printed as the enemy's.
    out << "winner " << (record.outcome == 0 ? "party" : "enemy") << "\n";
  }
  out << "turns " << record.turns << " (party " << record.partyTurns << "), " << record.seconds
      << " s of game time\n";
  const Json::Value hashes = BattleResultHash::body(record.hashes);
  for (const char* kind : {"party_hash", "enemy_hash", "skill_hash"}) {
    for (const Json::Value& entry : hashes[kind]) {
      out << kind << " " << entry["hash_val"].asString() << "\n";
    }
  }
  // Tested after the printing, so a run without a key still shows the winner and the turns.
  if (!keyed) {
    errors << "no hashes: set " << BattleResultHash::kKeyVariable << " to the 12-character key\n";
    return 1;
  }
  return record.outcome == BattleRecord::kUnfinished ? 1 : 0;
}
