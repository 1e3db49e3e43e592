// Headless five-against-five battles with the automatic choice on one core: a
// battle from the fixture played to its end on simulated time, a new seed each
// time, with every result hash made as a battle's end makes them (the texts and
// their HMACs, kept as the entries a result body lists) and no course lines.
// Reported as battles per second, beside the turns per battle and the
// battles that did not finish (both must stay as the replay table has them).
// The tower fixture adds the defence tower to the enemy side.
#include <benchmark/benchmark.h>

#include <string>

#include "battle/BattleResultHash.h"
#include "battle/HeadlessBattle.h"
#include "engine/base/Log.h"

namespace {

void runHeadless(benchmark::State& state, const char* fixturePath) {
  engine::setMinLogLevel(engine::LogLevel::Error);
  BattleFixture fixture;
  std::string error;
  if (!HeadlessBattle::loadFixture(fixturePath, fixture, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // A stand-in of the right length: the real one is the server's setting.
  if (!BattleResultHash::setKey("bench-key-01")) {
    state.SkipWithError("the hash key was refused");
    return;
  }
  HeadlessBattle::Options options;
  options.recordCourse = false;
  long seed = 1;
  long turns = 0;
  long unfinished = 0;
  for (auto _ : state) {
    BattleRecord record = HeadlessBattle::run(fixture, seed++, options);
    turns += record.turns;
    unfinished += record.outcome == BattleRecord::kUnfinished;
    benchmark::DoNotOptimize(record.hashes);
  }
  BattleResultHash::clearKey();
  state.counters["battles_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["turns_per_battle"] =
      benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kAvgIterations);
  state.counters["unfinished"] = static_cast<double>(unfinished);
}

void BM_HeadlessFiveAgainstFive(benchmark::State& state) {
  runHeadless(state, TROVASK_BATTLE_FIXTURE);
}
BENCHMARK(BM_HeadlessFiveAgainstFive)->Unit(benchmark::kMicrosecond);

void BM_HeadlessTowerBattle(benchmark::State& state) { runHeadless(state, TROVASK_TOWER_FIXTURE); }
BENCHMARK(BM_HeadlessTowerBattle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
