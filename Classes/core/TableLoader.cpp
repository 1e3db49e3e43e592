/*
 * Runs the fixed list of loading steps that fill DataSheet and TextManager. A step pairs a file
 * name with a plain function that passes the parsed document on to a member function of one of the
 * two singletons. loadAll runs the whole list, while steps, stepCount and runStep let a caller
 * walk it one step at a time.
 */
#include "core/TableLoader.h"

#include <iterator>
#include <string>

#include "core/DataSheet.h"
#include "core/JsonParser.h"
#include "core/TextManager.h"
#include "engine/base/Log.h"

namespace {

const char* const kTableDirectory = "dt/";

// The member function is a template argument, so each reader gets its own plain function, which
// fits the pointer type of TableLoadStep::read.
template <bool (DataSheet::*Reader)(Json::Value*)>
bool readTable(Json::Value* document) {
  return (DataSheet::getInstance()->*Reader)(document);
}

template <bool (TextManager::*Reader)(Json::Value*)>
bool readTexts(Json::Value* document) {
  return (TextManager::sharedDirector()->*Reader)(document);
}

// Ignores its argument, which runStep passes as an empty document for a step without a file.
bool readLocal(Json::Value*) { return DataSheet::getInstance()->DataLoadLocal(); }

// A new table needs its row placed after the tables its reader links to, and the flag set to true
// when TextManager holds it.
const TableLoadStep kSteps[] = {
    {"DT_MON", "DataLoadMonsterInfo", readTable<&DataSheet::DataLoadMonsterInfo>, false},
    {"DT_SKILL", "DataLoadSkillInfo", readTable<&DataSheet::DataLoadSkillInfo>, false},
    {"DT_SKILL_EFFECT", "DataLoadSkillSkeletonInfo",
     readTable<&DataSheet::DataLoadSkillSkeletonInfo>, false},
    {"DT_COLLECTION", "DataLoadCollectionInfo", readTable<&DataSheet::DataLoadCollectionInfo>,
     false},
    {"DT_ISLAND", "DataLoadMapIsland", readTable<&DataSheet::DataLoadMapIsland>, false},
    {"DT_AREA", "DataLoadMapArea", readTable<&DataSheet::DataLoadMapArea>, false},
    {"DT_DUNGEON", "DataLoadMapDungeon", readTable<&DataSheet::DataLoadMapDungeon>, false},
    {"DT_DUNGEON_SP", "DataLoadMapSpDungeon", readTable<&DataSheet::DataLoadMapSpDungeon>, false},
    {"DT_EVENT", "DataLoadEvent", readTable<&DataSheet::DataLoadEvent>, false},
    {"DT_QUEST", "DataLoadQuest", readTable<&DataSheet::DataLoadQuest>, false},
    {"DT_ACHIEVEMENT_CLIENT", "DataLoadAchievement", readTable<&DataSheet::DataLoadAchievement>,
     false},
    {"DT_PART", "DataLoadPart", readTable<&DataSheet::DataLoadPart>, false},
    {"DT_MASTERY", "DataLoadMastery", readTable<&DataSheet::DataLoadMastery>, false},
    {"DT_ARENA_REWARD", "DataLoadArenaReward", readTable<&DataSheet::DataLoadArenaReward>, false},
    {"DT_UI", "DataLoadUI", readTexts<&TextManager::DataLoadUI>, true},
    {"DT_NAMING", "DataLoadNaming", readTexts<&TextManager::DataLoadNaming>, true},
    {"DT_TEXT", "DataLoadText", readTexts<&TextManager::DataLoadText>, true},
    {"DT_TOWER", "DataLoadTower", readTable<&DataSheet::DataLoadTower>, false},
    {"DT_RUNE", "DataLoadRune", readTable<&DataSheet::DataLoadRune>, false},
    {"DT_RUNE_OPT", "DataLoadRuneOpt", readTable<&DataSheet::DataLoadRuneOpt>, false},
    {"DT_RANK", "DataLoadRank", readTable<&DataSheet::DataLoadRank>, false},
    {"DT_PRICE", "DataLoadPrice", readTable<&DataSheet::DataLoadPrice>, false},
    {"DT_GUILD_MATCH_REWARD", "DataLoadGuildMatchReward",
     readTable<&DataSheet::DataLoadGuildMatchReward>, false},
    {nullptr, "DataLoadLocal", readLocal, false},
};

}  // namespace

const TableLoadStep* TableLoader::steps() { return kSteps; }

size_t TableLoader::stepCount() { return std::size(kSteps); }

bool TableLoader::runStep(const TableLoadStep& step) {
  Json::Value document;
  // A document that stays null is still passed to the reader, so the reader alone decides whether
  // the step fails; TextManager's loadTable refuses one with no rows.
  if (step.file)
    JsonParser::createJsonWithFile((kTableDirectory + std::string(step.file)).c_str(), &document);
  bool read = step.read(&document);
  if (!read) engine::logError("read failed %s", step.readerName);
  return read;
}

bool TableLoader::loadAll() {
  // Tables read before the failing step keep their new contents; nothing is rolled back.
  for (const TableLoadStep& step : kSteps) {
    if (!runStep(step)) return false;
  }
  return true;
}
