// Headless five-against-five battles with the automatic choice on one core: a
// battle from the fixture played to its end on simulated time, a new seed each
// time, reported as battles per second.
#include <benchmark/benchmark.h>

#include <string>

#include "battle/HeadlessBattle.h"
#include "engine/base/Log.h"

namespace {

void BM_HeadlessFiveAgainstFive(benchmark::State& state) {
  engine::setMinLogLevel(engine::LogLevel::Error);
  BattleFixture fixture;
  std::string error;
  if (!HeadlessBattle::loadFixture(TROVASK_BATTLE_FIXTURE, fixture, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  long seed = 1;
  long turns = 0;
  long unfinished = 0;
  for (auto _ : state) {
    BattleRecord record = HeadlessBattle::run(fixture, seed++);
    turns += record.turns;
    unfinished += record.outcome == BattleRecord::kUnfinished;
    benchmark::DoNotOptimize(record.outcome);
  }
  state.counters["battles_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["turns_per_battle"] =
      benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kAvgIterations);
  state.counters["unfinished"] = static_cast<double>(unfinished);
}
BENCHMARK(BM_HeadlessFiveAgainstFive)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
