// Arbitrary bytes as the body of a server reply, through the whole reply dispatch:
// parsing, the order of the members and every reply reader storing into the game
// state. The first byte also picks the current request, so that the guild-match
// exception and the pending battle request are reached.
#include <json/value.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/JsonParser.h"
#include "core/QuestInfo.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/storage/FileUtils.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"

namespace {

// The fixture tables, so that monsters, parts and masteries of the replies are known.
void loadTable(const char* name, bool (DataSheet::*load)(Json::Value*)) {
  std::string text;
  const std::string path = std::string(TROVASK_FIXTURES_DIR) + "/tables/" + name + ".json";
  Json::Value table;
  if (engine::FileUtils::getInstance()->readFile(path, text) &&
      JsonParser::parse(text.data(), text.size(), table)) {
    (DataSheet::getInstance()->*load)(&table);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  char directory[] = "/tmp/trovask-reply-fuzzer-XXXXXX";
  if (!mkdtemp(directory)) return 1;
  engine::FileUtils::getInstance()->setWritablePath(std::string(directory) + "/");
  GameUtil::init();
  engine::setLogSink([](engine::LogLevel, const std::string&) {});
  // Nothing a reply makes the game send may leave the machine: the quest readers'
  // tutorial report is switched off, and any other request meets a dead proxy.
  NetworkManager::sharedDirector();
  QuestInfo::setTutorialWriter({});
  setenv("ALL_PROXY", "http://127.0.0.1:9", 1);
  setenv("NO_PROXY", "", 1);
  loadTable("DT_SKILL", &DataSheet::DataLoadSkillInfo);
  loadTable("DT_MON", &DataSheet::DataLoadMonsterInfo);
  loadTable("DT_PART", &DataSheet::DataLoadPart);
  loadTable("DT_MASTERY", &DataSheet::DataLoadMastery);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  NetworkManager* manager = NetworkManager::sharedDirector();
  manager->currentRequestId = size > 0 ? data[0] % Request_Count : -1;
  // A blocking server state would stop every later input at the door.
  GameData::sharedDirector()->versionInfo.state = 0;
  manager->callbackNetwork(std::string(reinterpret_cast<const char*>(data), size));
  // Whatever the replies posted (requests they sent, failures they reported).
  engine::MainThreadQueue::getInstance()->drain();
  return 0;
}
