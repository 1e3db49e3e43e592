// The main of every test executable: GoogleTest with the process reset after each test.
#include <gtest/gtest.h>

#include "support/ProcessReset.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  test::resetProcessState();
  ::testing::UnitTest::GetInstance()->listeners().Append(new test::ProcessResetListener);
  return RUN_ALL_TESTS();
}
