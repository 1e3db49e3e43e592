#pragma once
// A fresh device for one test: an empty writable directory of its own (noted by
// the engine and by GameUtil), the stored defaults and the protected store read
// again from it, and the clock simulated at a fixed time. Everything is undone when it goes out of
// scope.
#include <string>

namespace test {

// A new empty directory under the system's temporary one, ending in '/'.
std::string makeTemporaryDirectory();

class TestEnvironment {
 public:
  static constexpr double kStartTime = 1700000000.0;  // Tue, 14 Nov 2023 22:13:20 UTC

  TestEnvironment();
  ~TestEnvironment();
  TestEnvironment(const TestEnvironment&) = delete;
  TestEnvironment& operator=(const TestEnvironment&) = delete;

  // Ends in '/'.
  const std::string& writablePath() const { return writablePath_; }

 private:
  std::string previousWritablePath_;
  std::string writablePath_;
};

}  // namespace test
