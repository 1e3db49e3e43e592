#pragma once
// Process-wide state between tests. The game and the engine keep their services as
// singletons that live for the whole run, so every test executable puts them back at
// rest after each test, in one place (ProcessResetListener, installed by TestMain),
// and fixtures only undo what is their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {

// What a test must close itself and left open (a popup, a touch lock, a busy
// indicator), one short description each; empty when it left none.
std::vector<std::string> openLeftovers();
// A battle context that outlived the scenes; checked once the scenes are gone.
std::vector<std::string> battleLeftovers();

// Back to the state of a fresh process, with a 960 x 640 view.
void resetProcessState();

// After every test: reports by the test's name what it left open, then resets the
// process state, so a leaking test fails itself and never the next one.
class ProcessResetListener : public ::testing::EmptyTestEventListener {
 public:
  void OnTestEnd(const ::testing::TestInfo& test) override;
};

}  // namespace test
