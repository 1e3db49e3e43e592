// The desktop host: starts the library as the activity would (native init with a
// surface size, then frames) and runs it on simulated time until a stop condition.
#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <typeinfo>

#include "HostActivity.h"
#include "battle/HeadlessBattle.h"
#include "core/GameData.h"
#include "core/PlatformEntry.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/storage/FileUtils.h"

namespace {

struct Options {
  int width = 1920;
  int height = 1080;
  double seconds = 5.0;
  int untilScene = -1;
  std::string writableDir;
  std::string assetsDir;
  HostActivitySettings activity;
  std::string battleFixture;  // --battle: a headless battle instead of the game
  long battleSeed = 1;
};

void printHelp() {
  std::printf(
      "usage: trovask-host [options]\n"
      "  --size WxH            surface size (default 1920x1080)\n"
      "  --seconds S           stop after S simulated seconds (default 5)\n"
      "  --until-scene ID      stop successfully once scene ID runs (fails at the time limit)\n"
      "  --writable DIR        the device's writable directory (default ./writable)\n"
      "  --assets DIR          the packaged assets (default ./assets)\n"
      "  --platform-account ID the signed-in platform player id (empty: not signed in)\n"
      "  --refuse-purchases    store purchases fail\n"
      "  --battle FILE         play the battle fixture FILE headless and print the winner,\n"
      "                        the turns and the result hashes (key: TROVASK_BATTLE_HASH_KEY)\n"
      "  --seed N              the battle's random seed (default 1)\n"
      "  --help                this text\n");
}

bool parseSize(const char* text, int& width, int& height) {
  return std::sscanf(text, "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

// Returns false (after printing why) on a bad command line.
bool parseOptions(int argc, char** argv, Options& options, bool& help) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](const char*& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    const char* v = nullptr;
    if (arg == "--help" || arg == "-h") {
      help = true;
    } else if (arg == "--size" && value(v)) {
      if (!parseSize(v, options.width, options.height)) {
        std::fprintf(stderr, "bad size: %s\n", v);
        return false;
      }
    } else if (arg == "--seconds" && value(v)) {
      options.seconds = std::atof(v);
    } else if (arg == "--until-scene" && value(v)) {
      options.untilScene = std::atoi(v);
    } else if (arg == "--writable" && value(v)) {
      options.writableDir = v;
    } else if (arg == "--assets" && value(v)) {
      options.assetsDir = v;
    } else if (arg == "--platform-account" && value(v)) {
      options.activity.platformAccount = v;
    } else if (arg == "--refuse-purchases") {
      options.activity.purchasesSucceed = false;
    } else if (arg == "--battle" && value(v)) {
      options.battleFixture = v;
    } else if (arg == "--seed" && value(v)) {
      options.battleSeed = std::atol(v);
    } else {
      std::fprintf(stderr, "unknown or incomplete option: %s (see --help)\n", arg.c_str());
      return false;
    }
  }
  return true;
}

std::string className(const engine::Node* node) {
  if (!node) return "none";
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : typeid(*node).name();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  bool help = false;
  if (!parseOptions(argc, argv, options, help)) return 2;
  if (help) {
    printHelp();
    return 0;
  }
  if (!options.battleFixture.empty()) {
    return HeadlessBattle::runFromFile(options.battleFixture, options.battleSeed, std::cout,
                                       std::cerr);
  }

  auto* files = engine::FileUtils::getInstance();
  if (!options.writableDir.empty()) files->setWritablePath(options.writableDir);
  if (!options.assetsDir.empty()) files->setAssetsRoot(options.assetsDir);
  if (!files->createDirectory(files->getWritablePath())) {
    std::fprintf(stderr, "cannot make the writable directory %s\n", files->getWritablePath().c_str());
    return 1;
  }
  engine::Clock::getInstance()->setSimulated(engine::Clock::getInstance()->now());
  installHostActivity(options.activity);

  PlatformEntry::nativeInit(options.width, options.height);
  auto* director = engine::Director::getInstance();
  engine::Size design = director->getWinSize();
  std::printf("surface %dx%d, design size %.2fx%.2f\n", options.width, options.height,
              design.width, design.height);

  // Each frame: log a scene change, and stop once the wanted scene runs.
  const engine::Node* lastScene = nullptr;
  auto watch = [&] {
    const engine::Node* scene = director->getRunningScene();
    if (scene != lastScene) {
      lastScene = scene;
      std::printf("%8.2fs scene %s (id %d)\n", director->getTotalTime(), className(scene).c_str(),
                  GameData::sharedDirector()->currentSceneId);
    }
    return options.untilScene >= 0 && scene &&
           GameData::sharedDirector()->currentSceneId == options.untilScene;
  };
  if (engine::runUntil(watch, options.seconds)) {
    std::printf("reached scene %d\n", options.untilScene);
    return 0;
  }
  if (options.untilScene >= 0) {
    std::fprintf(stderr, "scene %d not reached within %.1f s\n", options.untilScene, options.seconds);
    return 1;
  }
  std::printf("stopped after %.1f s\n", options.seconds);
  return 0;
}
