#include "support/TestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "core/GameUtil.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace test {
std::string makeTemporaryDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "trovask-test-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("no temporary directory");
  return std::string(name.data()) + "/";
}

namespace {

void reloadStores() {
  engine::UserDefault::getInstance()->reload();
  engine::ProtectedStore::getInstance()->reload();
}

}  // namespace

TestEnvironment::TestEnvironment()
    : previousWritablePath_(engine::FileUtils::getInstance()->getWritablePath()),
      writablePath_(makeTemporaryDirectory()) {
  engine::FileUtils::getInstance()->setWritablePath(writablePath_);
  GameUtil::init();  // notes the writable path the game's file readers use
  reloadStores();
  engine::Clock::getInstance()->setSimulated(kStartTime);
}

TestEnvironment::~TestEnvironment() {
  // The scenes leave while their device is still there: what they store on the way
  // out lands in this test's directory.
  engine::Director::getInstance()->resetForTesting();
  engine::Clock::getInstance()->setReal();
  engine::FileUtils::getInstance()->setWritablePath(previousWritablePath_);
  GameUtil::init();
  reloadStores();
  std::error_code ignored;
  std::filesystem::remove_all(writablePath_, ignored);
}

}  // namespace test
