// The reset after every test (support/ProcessReset.h): what a test leaves open fails
// that test by its name, and the next test finds the process at rest.
#include <gtest/gtest-spi.h>

#include <string>

#include "FrameworkTest.h"
#include "battle/ActorManager.h"
#include "battle/BattleContext.h"
#include "battle/NullBattlePresentation.h"
#include "battle/SimulatedBattleClock.h"
#include "engine/director/Director.h"
#include "framework/DataLoadingIndicate.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "support/ProcessReset.h"

namespace frameworktest {
namespace {

class ProcessResetTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    scene_ = TestScene::create();
    run(scene_);
  }

  // What the listener does when this test ends.
  static void endThisTest() {
    // The listener is driven by hand with the running test's own info. Its failure is thus raised
    // while the test still runs, where EXPECT_NONFATAL_FAILURE can catch it and compare the text.
    test::ProcessResetListener listener;
    listener.OnTestEnd(*::testing::UnitTest::GetInstance()->current_test_info());
  }
  static std::string thisTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
  }
  // The reset also takes the scene off the stage, so scene_ must not be used after endThisTest().
  static void expectAtRest() {
    EXPECT_TRUE(test::openLeftovers().empty());
    EXPECT_TRUE(test::battleLeftovers().empty());
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
  }

  TestScene* scene_ = nullptr;
};

TEST_F(ProcessResetTest, APopupLeftOpenFailsTheTestByName) {
  ASSERT_NE(PopupManager::sharedDirector()->pushPopup(scene_, PopupType_Message, "left"), nullptr);
  // The popup holds the top bar's lock too: both in one report.
  EXPECT_NONFATAL_FAILURE(endThisTest(), thisTest() +
                                             " left 1 popup open, the top bar's touch "
                                             "lock raised 1 time");
  expectAtRest();
}

TEST_F(ProcessResetTest, ATouchLockOrBusyIndicatorLeftFailsTheTestByName) {
  // Raised twice to check that the report gives the count and the plural; the popup test above
  // covers "1 time".
  MenuTopUi::sharedDirector()->pushTouchDisable();
  MenuTopUi::sharedDirector()->pushTouchDisable();
  EXPECT_NONFATAL_FAILURE(endThisTest(),
                          thisTest() + " left the top bar's touch lock raised 2 times");
  expectAtRest();

  // This runs after a reset within the same test. EXPECT_NONFATAL_FAILURE accepts exactly one
  // failure, so a touch lock surviving the first reset would be noticed here.
  DataLoadingIndicate::getInstance()->startDataLoading(false);
  EXPECT_NONFATAL_FAILURE(endThisTest(), thisTest() + " left the busy indicator started 1 time");
  expectAtRest();
}

TEST_F(ProcessResetTest, ABattleContextOutlivingTheScenesFailsTheTestByName) {
  // The clock and the presentation are declared before the context that is given them. Locals are
  // destroyed in reverse order, so both outlive it.
  SimulatedBattleClock clock;
  NullBattlePresentation presentation;
  BattleContext context(clock, presentation, BattleSetup());
  ActorManager::getInstance()->beginBattle(context);
  EXPECT_NONFATAL_FAILURE(endThisTest(), thisTest() + " left a battle context");
  expectAtRest();
}

TEST_F(ProcessResetTest, WhatATestClosedItselfIsNotReported) {
  ASSERT_NE(PopupManager::sharedDirector()->pushPopup(scene_, PopupType_Message, "closed"),
            nullptr);
  // The popup is popped, not cleared, and the indicator is ended once for its one start. Both
  // counts are back at zero before the listener looks.
  ASSERT_TRUE(PopupManager::sharedDirector()->popPopup(false));
  DataLoadingIndicate::getInstance()->startDataLoading(false);
  DataLoadingIndicate::getInstance()->endDataLoading();
  endThisTest();  // any report would fail this test
  expectAtRest();
}

}  // namespace
}  // namespace frameworktest
