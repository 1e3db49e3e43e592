// The main of every test executable: GoogleTest with the process reset after each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "core/GameUtil.h"
#include "engine/storage/FileUtils.h"
#include "support/ProcessReset.h"
#include "support/TestEnvironment.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // A test without a device directory of its own still never reads or writes the
  // user's ./writable (the host's default): the process gets a fresh one.
  const std::string writable = test::makeTemporaryDirectory();
  engine::FileUtils::getInstance()->setWritablePath(writable);
  GameUtil::init();
  test::resetProcessState();
  ::testing::UnitTest::GetInstance()->listeners().Append(new test::ProcessResetListener);
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(writable, ignored);
  return result;
}
