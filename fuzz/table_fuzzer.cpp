// Arbitrary bytes as a downloaded table file: the safe parse, then every table reader
// (the first byte picks which), so that no row of a damaged table can crash a reader.
#include <json/value.h>

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "core/DataSheet.h"
#include "core/JsonParser.h"

namespace {

using Reader = bool (DataSheet::*)(Json::Value*);
const Reader kReaders[] = {
    &DataSheet::DataLoadMonsterInfo,
    &DataSheet::DataLoadSkillInfo,
    &DataSheet::DataLoadSkillSkeletonInfo,
    &DataSheet::DataLoadCollectionInfo,
    &DataSheet::DataLoadMapIsland,
    &DataSheet::DataLoadMapArea,
    &DataSheet::DataLoadMapDungeon,
    &DataSheet::DataLoadMapSpDungeon,
    &DataSheet::DataLoadEvent,
    &DataSheet::DataLoadQuest,
    &DataSheet::DataLoadAchievement,
    &DataSheet::DataLoadPart,
    &DataSheet::DataLoadMastery,
    &DataSheet::DataLoadArenaReward,
    &DataSheet::DataLoadTower,
    &DataSheet::DataLoadRune,
    &DataSheet::DataLoadRuneOpt,
    &DataSheet::DataLoadRank,
    &DataSheet::DataLoadPrice,
    &DataSheet::DataLoadGuildMatchReward,
};
constexpr size_t kReaderCount = sizeof(kReaders) / sizeof(kReaders[0]);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Reader reader = kReaders[data[0] % kReaderCount];
  Json::Value table;
  if (!JsonParser::parse(reinterpret_cast<const char*>(data + 1), size - 1, table)) return 0;
  (DataSheet::getInstance()->*reader)(&table);
  return 0;
}
