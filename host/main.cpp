// The desktop host: starts the library as the activity would (native init with a
// surface size, then frames) and runs the start flow from the logo to the hub
// against the local game server, started in-process on loopback, or against the
// server given with --server. Frames run on simulated time, paced so that the
// network keeps up; the downloads show as a progress bar, scene changes as lines.
#include <cxxabi.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <typeinfo>

#include "ContentDelivery.h"
#include "GameServer.h"
#include "HostActivity.h"
#include "battle/HeadlessBattle.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/PlatformEntry.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/storage/FileUtils.h"
#include "framework/ReplaceTempScene.h"
#include "framework/SceneId.h"
#include "network/Scene_Title.h"
#include "network/ServerAddress.h"
#include "network/downLoadManager.h"

namespace {

struct Options {
  int width = 1920;
  int height = 1080;
  double seconds = 300.0;
  int untilScene = -1;  // -1: the hub or the tutorial hub
  std::string server;   // empty: the local game server in-process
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
      "  --seconds S           give up after S simulated seconds (default 300)\n"
      "  --until-scene ID      stop successfully once scene ID runs (default: the hub, 1,\n"
      "                        or the tutorial hub, 9)\n"
      "  --server URL          the game server to talk to (default: the local game server\n"
      "                        on loopback with the sample data; the signing key is then\n"
      "                        TROVASK_CDN_KEY_FILE or a throwaway key)\n"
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
    } else if (arg == "--server" && value(v)) {
      options.server = v;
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

// The local game server with its content-delivery files, signed with the key of
// the setting or a throwaway one written owner-only into the writable directory.
std::unique_ptr<GameServer> startLocalServer(const std::string& writablePath) {
  std::string publicPem;
  if (!GameUtil::getSigningKeyFile().empty()) {
    if (!ContentDelivery::publicKeyOf(GameUtil::getSigningKeyFile(), publicPem)) return nullptr;
  } else {
    std::string privatePem;
    if (!ContentDelivery::makeKeyPair(privatePem, publicPem)) return nullptr;
    const std::string keyFile = writablePath + "local-cdn-key.pem";
    auto* files = engine::FileUtils::getInstance();
    if (!files->writeFileAtomically(keyFile, privatePem) || chmod(keyFile.c_str(), 0600) != 0) {
      return nullptr;
    }
    GameUtil::setSigningKeyFile(keyFile);
  }
  auto server = std::make_unique<GameServer>(TROVASK_SAMPLE_DATA_DIR);
  if (!server->serveContent(TROVASK_SAMPLE_TABLES_DIR, TROVASK_SAMPLE_DATA_DIR "/cdn/resource",
                            publicPem) ||
      !server->start()) {
    return nullptr;
  }
  return server;
}

// The title's bar and status line: redrawn in place on a terminal, one line per
// change of status otherwise.
class ProgressPrinter {
 public:
  ProgressPrinter() : terminal_(isatty(STDOUT_FILENO) != 0) {}
  void update(const engine::Node* scene) {
    auto* title = dynamic_cast<const Scene_Title*>(scene);
    if (!title || !title->getProgressBar() || !title->getStatusLabel()) return;
    int percent = static_cast<int>(title->getProgressBar()->getPercentage());
    const std::string& status = title->getStatusLabel()->getString();
    if (percent == percent_ && status == status_) return;
    bool statusChanged = status != status_;
    percent_ = percent;
    status_ = status;
    if (!terminal_ && !statusChanged) return;
    constexpr int kWidth = 30;
    int filled = percent * kWidth / 100;
    std::printf("%s[%s%s] %3d%% %s%s", terminal_ ? "\r" : "", std::string(filled, '#').c_str(),
                std::string(kWidth - filled, ' ').c_str(), percent, status.c_str(),
                terminal_ ? "\033[K" : "\n");
    std::fflush(stdout);
    open_ = terminal_;
  }
  // Ends the bar's line before another line is printed.
  void breakLine() {
    if (open_) std::printf("\n");
    open_ = false;
  }

 private:
  bool terminal_;
  bool open_ = false;
  int percent_ = -1;
  std::string status_;
};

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

  std::unique_ptr<GameServer> localServer;
  if (options.server.empty()) {
    localServer = startLocalServer(files->getWritablePath());
    if (!localServer) {
      std::fprintf(stderr, "cannot start the local game server\n");
      return 1;
    }
    options.server = localServer->address();
    std::printf("local game server on %s\n", options.server.c_str());
  }
  ServerAddress::setBuiltInOverride(options.server);

  PlatformEntry::nativeInit(options.width, options.height);
  auto* director = engine::Director::getInstance();
  engine::Size design = director->getWinSize();
  std::printf("surface %dx%d, design size %.2fx%.2f\n", options.width, options.height,
              design.width, design.height);
  answerLaunchSignIn();

  // Each frame: show the progress, log a scene change, and stop once the wanted
  // scene runs.
  ProgressPrinter progress;
  const engine::Node* lastScene = nullptr;
  auto reached = [&] {
    int current = GameData::sharedDirector()->currentSceneId;
    if (options.untilScene >= 0) return current == options.untilScene;
    return current == SceneId_Hub || current == SceneId_TutorialHub;
  };
  auto watch = [&] {
    const engine::Node* scene = director->getRunningScene();
    progress.update(scene);
    if (scene != lastScene) {
      lastScene = scene;
      progress.breakLine();
      std::printf("%8.2fs scene %s (id %d)\n", director->getTotalTime(), className(scene).c_str(),
                  GameData::sharedDirector()->currentSceneId);
    }
    // The network works in real time: give it a moment between frames.
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    // Reached once the loading scene has handed over to the scene itself.
    return reached() && dynamic_cast<const CommonScene*>(scene) &&
           !dynamic_cast<const Scene_Title*>(scene) && !dynamic_cast<const ReplaceTempScene*>(scene);
  };
  bool done = engine::runUntil(watch, options.seconds);
  progress.breakLine();
  downLoadManager::getInstance()->threadDestory();
  downLoadManager::getInstance()->joinStoppedThreads();
  if (done) {
    std::printf("reached scene %d\n", GameData::sharedDirector()->currentSceneId);
    return 0;
  }
  std::fprintf(stderr, "the hub was not reached within %.1f s\n", options.seconds);
  return 1;
}
