/*
 * Drives the static entry points that the platform side calls and checks what they leave behind in
 * GameData, the stored defaults and the director. The fixture collects log lines through a sink,
 * so a test can tell what was written to the log as well as what was stored. The entry points work
 * on process-wide singletons, so the start test resets the activity and director itself before it
 * begins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/PlatformEntry.h"
#include "core/UserDefaultKey.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/StandInActivity.h"
#include "engine/storage/UserDefault.h"
#include "support/TestEnvironment.h"

namespace {

class PlatformEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogSink(
        [this](engine::LogLevel, const std::string& line) { lines_.push_back(line); });
  }
  // The sink holds a pointer to this fixture, so it must be removed before lines_ is destroyed.
  void TearDown() override { engine::setLogSink({}); }

  std::string allLines() const {
    std::string all;
    for (const auto& line : lines_) all += line + "\n";
    return all;
  }

  test::TestEnvironment env_;
  std::vector<std::string> lines_;
};

TEST_F(PlatformEntryTest, TokensAreStoredButNeverLoggedWhole) {
  const std::string token = "fcm-token-abcdefghijklmnopqrstuvwxyz";
  const std::string serial = "SERIAL-0000-1111-2222";
  PlatformEntry::setDeviceToken(token);
  PlatformEntry::setDeepLinkSerial(serial);
  EXPECT_EQ(GameData::sharedDirector()->deviceToken, token);
  EXPECT_EQ(GameData::sharedDirector()->deepLinkSerial, serial);
  // Proves that the call did log something; without it the two searches below would also pass on
  // an empty log.
  EXPECT_NE(allLines().find("get devicetoken : "), std::string::npos);
  EXPECT_EQ(allLines().find(token), std::string::npos);
  EXPECT_EQ(allLines().find(serial), std::string::npos);
}

TEST_F(PlatformEntryTest, ADeepLinkSerialIsBoundedInLengthAndLetters) {
  // A valid serial with letters, digits, a hyphen and an underscore, stored first so that each
  // refusal has a value to leave untouched.
  const std::string pending = "PRE-ORDER_2026";
  PlatformEntry::setDeepLinkSerial(pending);
  const struct {
    const char* name;
    std::string serial;
  } refused[] = {
      {"empty", ""},
      {"too long", std::string(65, 'A')},
      {"a quote", "AB\"CD"},
      {"a space", "AB CD"},
      {"an ampersand", "AB&x=1"},
      {"a non-ASCII letter", "\xed\x95\x9c"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    PlatformEntry::setDeepLinkSerial(c.serial);
    EXPECT_EQ(GameData::sharedDirector()->deepLinkSerial, pending) << "the pending one stays";
  }
  // 64 characters is the longest serial accepted; 65 was refused above.
  PlatformEntry::setDeepLinkSerial(std::string(64, 'z'));
  EXPECT_EQ(GameData::sharedDirector()->deepLinkSerial, std::string(64, 'z'));
}

TEST_F(PlatformEntryTest, SignInRefusalIsReadAndClearedThroughTheStore) {
  EXPECT_FALSE(PlatformEntry::gpgsLoginUserReject());  // never stored
  auto* store = engine::UserDefault::getInstance();
  store->setIntegerForKey(GameData::getDataKey(UserDefaultKey_GpgsLoginUserReject), 1);
  EXPECT_TRUE(PlatformEntry::gpgsLoginUserReject());

  PlatformEntry::gpgsLogin();
  EXPECT_FALSE(PlatformEntry::gpgsLoginUserReject());
  // Reloading reads the stored values afresh, so a cleared mark that was never flushed would come
  // back here.
  store->reload();  // flushed: a new process reads the same
  EXPECT_FALSE(PlatformEntry::gpgsLoginUserReject());
}

TEST_F(PlatformEntryTest, ASecondInitAfterAContextLossRebuildsNothing) {
  engine::StandInActivity::getInstance()->reset();
  auto* director = engine::Director::getInstance();
  director->resetForTesting();
  director->setOpenGLView(nullptr);

  PlatformEntry::nativeInit(960, 640);
  PlatformEntry::renderFrame();
  auto* scene = director->getRunningScene();
  ASSERT_NE(scene, nullptr);
  EXPECT_NEAR(director->getWinSize().width, 480, 0.01);
  // Taken after the first start, so that only the recovery caused by the second init is counted.
  int recoveries = director->getGraphicsRecoveryCount();

  PlatformEntry::nativeInit(960, 640);
  PlatformEntry::renderFrame();
  // The same scene pointer and a single trackRetention call over both inits show that the start
  // work ran once, while the graphics were recovered.
  EXPECT_EQ(director->getRunningScene(), scene);
  EXPECT_EQ(director->getGraphicsRecoveryCount(), recoveries + 1);
  EXPECT_EQ(engine::StandInActivity::getInstance()->callsOf("trackRetention").size(), 1u);
  director->resetForTesting();
}

}  // namespace
