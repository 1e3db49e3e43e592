// Stat blocks of 2,000 owned monsters, each with runes and six equipped masteries:
// every stat with its bonuses, as the team and detail screens compute them.
// Reports the time per block.
#include <benchmark/benchmark.h>

#include <string>

#include <json/value.h>

#include "core/ActorStat.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/JsonParser.h"
#include "core/MonCreateData.h"
#include "core/MonsterManager.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace {

constexpr int kMonsterCount = 2000;
const int kMonsterIds[] = {101, 102, 104, 107, 110, 113, 201, 202, 203, 204};
// Mastery 11 is listed twice, so setUp writes its level twice and the later slot wins: it ends at
// level 5, not 1.
const int kEquippedMasteries[GameData::kEquippedMasteryCount] = {11, 12, 14, 15, 11, 1};

Json::Value fixtureRows(const std::string& table) {
  const std::string text = engine::FileUtils::getInstance()->getStringFromFile(
      std::string(TROVASK_FIXTURES_DIR) + "/tables/" + table + ".json");
  Json::Value rows;
  JsonParser::parse(text.data(), text.size(), rows);
  return rows;
}

// Every varying field is a remainder of seq, so the rows differ from each other but are the same
// in every run. For seq 37 the monster is entry 7 (202), at level 8 with enhancement 2, skill 1008
// and a rune attack of 3.
Json::Value ownedMonster(int seq) {
  Json::Value row(Json::objectValue);
  row["seq"] = seq;
  row["mon_id"] = kMonsterIds[seq % (sizeof kMonsterIds / sizeof kMonsterIds[0])];
  row["mon_lv"] = 1 + seq % 30;
  row["enhance_lv"] = seq % 5;
  row["skill_active_1"] = 1001 + seq % 15;
  row["skill_active_1_lv"] = 1 + seq % 5;
  row["skill_leader"] = 3011;
  row["skill_leader_lv"] = 1;
  row["rune_atk"] = seq % 17;
  row["rune_hp"] = seq % 13;
  row["rune_spd"] = seq % 7;
  row["rune_crt"] = seq % 3;
  row["rune_ev"] = seq % 4;
  row["rune_resist_fire"] = seq % 9;
  row["rune_add_atk"] = seq % 50;
  row["rune_add_hp"] = seq % 200;
  return row;
}

void setUp() {
  engine::setMinLogLevel(engine::LogLevel::Warning);
  DataSheet* sheet = DataSheet::getInstance();
  Json::Value monsters = fixtureRows("DT_MON");
  Json::Value skills = fixtureRows("DT_SKILL");
  Json::Value masteries = fixtureRows("DT_MASTERY");
  sheet->DataLoadMonsterInfo(&monsters);
  sheet->DataLoadSkillInfo(&skills);
  sheet->DataLoadMastery(&masteries);

  GameData* data = GameData::sharedDirector();
  for (int slot = 0; slot < GameData::kEquippedMasteryCount; ++slot) {
    data->equippedMasteryIds[slot] = kEquippedMasteries[slot];
    data->masteryInfo.levels[kEquippedMasteries[slot]] = 1 + slot;
  }
  Json::Value owned(Json::arrayValue);
  // Numbering starts at 1 and gives each monster its own seq, which ownedBlock later passes to
  // statCalc.
  for (int seq = 1; seq <= kMonsterCount; ++seq) owned.append(ownedMonster(seq));
  MonsterManager::sharedDirector()->init(owned);
}

MonCreateData ownedBlock(const UserMonster& monster) {
  MonCreateData block;
  block.seq = monster.seq;
  block.monID = monster.mon_id;
  block.level = monster.mon_lv;
  block.enhanceLv = monster.enhance_lv;
  block.maxHp = GameUtil::statCalc(monster.seq, eActorStat_Hp, true);
  // Full health is copied from the maximum, so the stat is computed once per block.
  block.hp = block.maxHp;
  block.atk = GameUtil::statCalc(monster.seq, eActorStat_Attack, true);
  block.spd = GameUtil::statCalc(monster.seq, eActorStat_Speed, true);
  block.ct = GameUtil::statCalc(monster.seq, eActorStat_Critical, true);
  block.eva = GameUtil::statCalc(monster.seq, eActorStat_Evasion, true);
  for (int i = 0; i < MonCreateData::kResistCount; ++i) {
    // The resist stats are reached by counting up from the first one, so their enum values must
    // stay consecutive and in the order of block.resist.
    block.resist[i] = GameUtil::statCalc(
        monster.seq, static_cast<eActorStat>(eActorStat_ResistMechanic + i), true);
  }
  for (int i = 0; i < MonCreateData::kSkillCount; ++i) block.skills[i] = monster.skills[i];
  return block;
}

void BM_OwnedStatBlocks(benchmark::State& state) {
  // The library may call this function several times while it settles on an iteration count; the
  // static runs setUp only on the first call, and outside the timed loop.
  static const bool ready = (setUp(), true);
  benchmark::DoNotOptimize(ready);
  const auto& held = MonsterManager::sharedDirector()->getMonsters();
  // The figures below assume kMonsterCount blocks per iteration, so a smaller set would report a
  // false time per block.
  if (static_cast<int>(held.size()) != kMonsterCount) {
    state.SkipWithError("the fixture monsters were not all held");
    return;
  }
  for (auto _ : state) {
    for (const auto& entry : held) {
      MonCreateData block = ownedBlock(entry.second);
      // Nothing else reads the block, so without this the compiler could drop the work being
      // measured.
      benchmark::DoNotOptimize(block);
    }
  }
  state.SetItemsProcessed(state.iterations() * kMonsterCount);
  // The rate multiplies the count by the iterations and divides by the time, and the inversion
  // turns it into seconds per block: 2000 blocks in 4 ms are 500,000 per second, shown as 2
  // microseconds.
  state.counters["time_per_block"] = benchmark::Counter(
      kMonsterCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OwnedStatBlocks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
