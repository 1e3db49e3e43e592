// The host's clocks: frames may run the game's own waits fast, but never faster than
// real time while the network is waited on, and the wall clock that receipt times
// and countdowns read stays the real one however fast the frames run.
#include <gtest/gtest.h>
#include <json/value.h>

#include <ctime>
#include <vector>

#include "FramePacer.h"
#include "HostDevice.h"
#include "engine/base/Clock.h"
#include "engine/director/FrameLoop.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/StandInActivity.h"
#include "network/UserInfo.h"
#include "support/TestEnvironment.h"

namespace {

// A steady clock that moves only when slept on or when the frame's own work is
// done (`work` seconds per frame).
struct FakeTime {
  double now = 100.0;
  std::vector<double> frameStarts;
  FramePacer pacer{[this] { return now; }, [this](double seconds) { now += seconds; }};

  void frames(int count, double dt, bool networkWaiting, double work) {
    for (int i = 0; i < count; ++i) {
      pacer.beforeFrame(dt, networkWaiting);
      frameStarts.push_back(now);
      now += work;
    }
  }
};

TEST(HostClockTest, FramesRunNoFasterThanRealTimeWhileTheNetworkIsWaitedOn) {
  constexpr double kDt = 1.0 / 60;
  FakeTime time;
  time.frames(10, kDt, false, 0.0001);
  // Idle: only the short rest between frames, far faster than real time.
  const double idle = time.frameStarts.back() - time.frameStarts.front();
  EXPECT_LT(idle, 9 * kDt / 10);

  time.frameStarts.clear();
  time.frames(30, kDt, true, 0.002);
  for (size_t i = 1; i < time.frameStarts.size(); ++i) {
    EXPECT_GE(time.frameStarts[i] - time.frameStarts[i - 1], kDt - 1e-9) << "frame " << i;
  }
  // A frame whose own work outlasts dt is not held back further.
  time.frameStarts.clear();
  time.frames(3, kDt, true, 0.05);
  EXPECT_NEAR(time.frameStarts[2] - time.frameStarts[1], 0.05 + FramePacer::kIdleRest, 1e-9);
}

TEST(HostClockTest, ReceiptTimesAndCountdownsFollowTheWallClockUnderFastFrames) {
  test::TestEnvironment env;  // a simulated clock, as every test has
  HostOptions options;
  options.writableDir = env.writablePath() + "device";
  options.caFile = env.writablePath() + "ca.pem";
  std::string error;
  ASSERT_TRUE(setUpHostDevice(options, error)) << error;
  EXPECT_FALSE(engine::Clock::getInstance()->isSimulated());
  EXPECT_EQ(engine::HttpClient::getInstance()->getCaFile(), options.caFile);
  engine::HttpClient::getInstance()->setCaFile("");

  const time_t before = std::time(nullptr);
  Json::Value record(Json::objectValue);
  record["stamina"] = 3;
  record["stamina_remain_sec"] = 200;
  UserInfo player;
  player.set(record);
  engine::runFor(600.0);  // ten minutes of frames, run in far less real time
  const time_t after = std::time(nullptr);

  EXPECT_GE(player.recv_time, before);
  EXPECT_LE(player.recv_time, after);
  EXPECT_LE(player.getElapsedSinceRecv(), after - before)
      << "the countdown ran with the frames instead of the wall clock";
  engine::StandInActivity::getInstance()->reset();
}

}  // namespace
