// Loading a large table set: the title's whole load (read, descramble, check,
// parse, build the maps and links) beside a bare JSON parse of the same bytes,
// timed in back-to-back pairs so that their ratio holds on a busy machine.
// The tables are the fixture tables with their rows repeated under new keys until
// the set holds at least 20 MB of JSON text.
#include <benchmark/benchmark.h>
#include <json/reader.h>
#include <json/writer.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/DataSheet.h"
#include "core/GameUtil.h"
#include "core/JsonParser.h"
#include "core/ScrambleKey.h"
#include "core/TableLoader.h"
#include "core/TextManager.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace {

constexpr size_t kTargetBytes = 20u * 1024u * 1024u;
constexpr int kKeyStride = 1000;  // copies get keys -1000, -2000, ... apart from the originals

// The key of each table, which every copy of a row changes.
const std::map<std::string, std::string> kTableKeys = {{"DT_MON", "mon_id"},
                                                       {"DT_SKILL", "skill_id"},
                                                       {"DT_SKILL_EFFECT", "effect_id"},
                                                       {"DT_COLLECTION", "collection_id"},
                                                       {"DT_ISLAND", "island_no"},
                                                       {"DT_AREA", "area_no"},
                                                       {"DT_DUNGEON", "dungeon_no"},
                                                       {"DT_DUNGEON_SP", "dungeon_no"},
                                                       {"DT_EVENT", "event_id"},
                                                       {"DT_QUEST", "quest_id"},
                                                       {"DT_ACHIEVEMENT_CLIENT", "achieve_id"},
                                                       {"DT_PART", "part_id"},
                                                       {"DT_MASTERY", "mastery_id"},
                                                       {"DT_ARENA_REWARD", "rank_id"},
                                                       {"DT_UI", "index"},
                                                       {"DT_NAMING", "index"},
                                                       {"DT_TEXT", "index"},
                                                       {"DT_TOWER", "tower_layer"},
                                                       {"DT_RUNE", "rune_id"},
                                                       {"DT_RUNE_OPT", "rune_op_id"},
                                                       {"DT_RANK", "rank"},
                                                       {"DT_PRICE", "price_level"},
                                                       {"DT_GUILD_MATCH_REWARD", "rank_id"}};

struct TableSet {
  std::string directory;
  std::vector<std::string> plainTexts;
  size_t bytes = 0;
};

Json::Value fixtureRows(const std::string& table) {
  std::string text = engine::FileUtils::getInstance()->getStringFromFile(
      std::string(TROVASK_FIXTURES_DIR) + "/tables/" + table + ".json");
  Json::Value rows;
  JsonParser::parse(text.data(), text.size(), rows);
  return rows;
}

std::string compact(const Json::Value& value) {
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return Json::writeString(writer, value);
}

// Writes the enlarged tables scrambled into a fresh writable directory, once.
const TableSet& tableSet() {
  static const TableSet set = [] {
    TableSet made;
    made.directory = (std::filesystem::temp_directory_path() / "trovask-table-bench/").string();
    std::filesystem::remove_all(made.directory);
    auto* files = engine::FileUtils::getInstance();
    files->setWritablePath(made.directory);
    files->createDirectory(made.directory + "dt");
    GameUtil::init();

    std::map<std::string, Json::Value> originals;
    size_t fixtureBytes = 0;
    for (const auto& [table, key] : kTableKeys) {
      originals[table] = fixtureRows(table);
      fixtureBytes += compact(originals[table]).size();
    }
    const int copies = static_cast<int>(kTargetBytes / fixtureBytes) + 1;
    for (const auto& [table, key] : kTableKeys) {
      Json::Value rows(Json::arrayValue);
      for (int copy = 0; copy < copies; ++copy) {
        for (Json::Value row : originals[table]) {
          row[key] = row[key].asInt() - copy * kKeyStride;
          rows.append(row);
        }
      }
      std::string text = compact(rows);
      made.bytes += text.size();
      made.plainTexts.push_back(text);
      GameUtil::xorEncryption(&text[0], static_cast<int>(text.size()), ScrambleKey::get().c_str());
      files->writeFileAtomically(made.directory + "dt/" + table, text);
    }
    return made;
  }();
  return set;
}

void loadTableSet(benchmark::State& state) {
  DataSheet::getInstance()->Clear();
  TextManager::sharedDirector()->Clear();
  if (!TableLoader::loadAll()) state.SkipWithError("the table set did not load");
}

void parseTableSet(const TableSet& set, Json::CharReader& reader) {
  for (const std::string& text : set.plainTexts) {
    Json::Value document;
    std::string errors;
    reader.parse(text.data(), text.data() + text.size(), &document, &errors);
    benchmark::DoNotOptimize(document);
  }
}

template <class Work>
double secondsOf(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration is one pair: the whole load and the bare parse back to back, in
// turns first, so that both sides see the same machine. The ratio is the median of
// the pairs' ratios, with the lowest and highest beside it to show the spread.
void BM_LoadBesideBareParse(benchmark::State& state) {
  const TableSet& set = tableSet();
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::vector<double> ratios;
  double loadSeconds = 0;
  double parseSeconds = 0;
  bool loadFirst = true;
  for (auto _ : state) {
    double load = 0;
    double parse = 0;
    if (loadFirst) load = secondsOf([&] { loadTableSet(state); });
    parse = secondsOf([&] { parseTableSet(set, *reader); });
    if (!loadFirst) load = secondsOf([&] { loadTableSet(state); });
    loadFirst = !loadFirst;
    loadSeconds += load;
    parseSeconds += parse;
    ratios.push_back(load / parse);
  }
  std::sort(ratios.begin(), ratios.end());
  using benchmark::Counter;
  state.counters["load_ms"] = Counter(loadSeconds * 1e3, Counter::kAvgIterations);
  state.counters["parse_ms"] = Counter(parseSeconds * 1e3, Counter::kAvgIterations);
  state.counters["ratio"] = ratios[ratios.size() / 2];
  state.counters["ratio_low"] = ratios.front();
  state.counters["ratio_high"] = ratios.back();
  state.counters["MB"] = static_cast<double>(set.bytes) / (1024.0 * 1024.0);
  state.counters["monsters"] = static_cast<double>(DataSheet::getInstance()->m_monDataMap.size());
}

}  // namespace

BENCHMARK(BM_LoadBesideBareParse)->Unit(benchmark::kMillisecond)->MinTime(4.0);

BENCHMARK_MAIN();
