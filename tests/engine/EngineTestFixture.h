#pragma once
// An engine test: a simulated clock and a scene that records its life-cycle calls. The
// engine itself (a 960 x 640 view, no scenes, timers or actions) is reset after every
// test (support/ProcessReset.h).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/scene/Scene.h"

namespace enginetest {

constexpr double kStartEpoch = 1700000000.0;

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Clock::getInstance()->setSimulated(kStartEpoch); }
  // The scenes leave before log_ does (the rest is reset after every test).
  void TearDown() override { engine::Director::getInstance()->resetForTesting(); }

  static engine::Director* director() { return engine::Director::getInstance(); }

  // Frames on real time: the network is real, only the frames are ours.
  static bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine::runFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // A running scene to put nodes on stage.
  static engine::Scene* runScene() {
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    return scene;
  }

  // For RecordingScene: it outlives the scenes, which the tear-down takes off the stage.
  std::vector<std::string> log_;
};

// Records "name.hook@frames", frames being the number of frames completed so far.
class RecordingScene : public engine::Scene {
 public:
  static RecordingScene* create(const std::string& name, std::vector<std::string>* log) {
    auto* scene = new RecordingScene(name, log);
    return engine::autoreleasedOrNull(scene, scene->init());
  }

  void onEnter() override {
    Scene::onEnter();
    record("onEnter");
  }
  void onEnterTransitionDidFinish() override {
    Scene::onEnterTransitionDidFinish();
    record("onEnterTransitionDidFinish");
  }
  void onExitTransitionDidStart() override {
    Scene::onExitTransitionDidStart();
    record("onExitTransitionDidStart");
  }
  void onExit() override {
    Scene::onExit();
    record("onExit");
  }
  void cleanup() override {
    Scene::cleanup();
    record("cleanup");
  }

 private:
  RecordingScene(std::string name, std::vector<std::string>* log)
      : name_(std::move(name)), log_(log) {}
  void record(const char* hook) {
    log_->push_back(name_ + "." + hook + "@" +
                    std::to_string(engine::Director::getInstance()->getTotalFrames()));
  }

  std::string name_;
  std::vector<std::string>* log_;
};

}  // namespace enginetest
