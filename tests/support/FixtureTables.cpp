/*
 * Chains the fixture texts through to the game's loader: the loader's own step list gives the
 * table names, each text is read, scrambled and written, and only then are the loaded tables
 * emptied and filled again. The class keeps no state; what it changes are the files and the game's
 * singletons.
 */
#include "support/FixtureTables.h"

#include <json/reader.h>

#include "core/DataSheet.h"
#include "core/GameUtil.h"
#include "core/ScrambleKey.h"
#include "core/TableLoader.h"
#include "core/TextManager.h"
#include "engine/storage/FileUtils.h"

namespace test {

std::vector<std::string> FixtureTables::tableNames() {
  std::vector<std::string> names;
  for (size_t i = 0; i < TableLoader::stepCount(); ++i) {
    // Steps with a null file name are skipped, so the list can be shorter than stepCount().
    if (const char* file = TableLoader::steps()[i].file) names.push_back(file);
  }
  return names;
}

std::string FixtureTables::plainText(const std::string& table) {
  return engine::FileUtils::getInstance()->getStringFromFile(std::string(TROVASK_FIXTURES_DIR) +
                                                             "/tables/" + table + ".json");
}

Json::Value FixtureTables::rows(const std::string& table) {
  Json::Value parsed;
  if (!Json::Reader().parse(plainText(table), parsed)) return Json::Value();
  return parsed;
}

bool FixtureTables::writeTable(const std::string& table, const std::string& text) {
  auto* files = engine::FileUtils::getInstance();
  std::string directory = files->getWritablePath() + "dt/";
  std::string scrambled = text;
  // Scrambles in place, hence the copy.
  GameUtil::xorEncryption(&scrambled[0], static_cast<int>(scrambled.size()),
                          ScrambleKey::get().c_str());
  return files->createDirectory(directory) &&
         files->writeFileAtomically(directory + table, scrambled);
}

bool FixtureTables::writeAll() {
  for (const std::string& table : tableNames()) {
    std::string text = plainText(table);
    // An empty text counts as a failure; tables written before it stay on disk.
    if (text.empty() || !writeTable(table, text)) return false;
  }
  return true;
}

bool FixtureTables::load() {
  // A failed write returns before anything loaded is cleared.
  if (!writeAll()) return false;
  GameUtil::init();
  DataSheet::getInstance()->Clear();
  TextManager::sharedDirector()->Clear();
  return TableLoader::loadAll();
}

}  // namespace test
