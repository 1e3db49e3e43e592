// The desktop host: starts the library as the activity would (native init with a
// surface size, then frames) and runs the start flow from the logo to the hub
// against the local game server, started in-process on loopback, or against the
// server given with --server or by the server settings, and plays a --play script
// from the scene reached. Its own lines go to standard output, or to standard error
// with --dump, whose JSON is then all of standard output; the game's log goes to
// standard error.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "HostActivity.h"
#include "HostDevice.h"
#include "HostOptions.h"
#include "SampleServer.h"
#include "SigningKeyFile.h"
#include "StartFlowRun.h"
#include "battle/HeadlessBattle.h"
#include "ContentDelivery.h"
#include "core/GameUtil.h"
#include "core/PlatformEntry.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/storage/FileUtils.h"
#include "network/ServerAddress.h"
#include "network/downLoadManager.h"

namespace {

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// The local game server with the sample data beside the program. Its content is
// signed with the key of TROVASK_CDN_KEY_FILE, or with a key kept owner-only in the
// writable directory.
std::unique_ptr<GameServer> startLocalServer(const std::string& writablePath, std::string& error) {
  std::string publicPem;
  const std::string& givenKey = GameUtil::getSigningKeyFile();
  if (!givenKey.empty()) {
    if (!ContentDelivery::publicKeyOf(givenKey, publicPem)) {
      error = "TROVASK_CDN_KEY_FILE: no private key in " + givenKey;
      return nullptr;
    }
  } else {
    const std::string keptKey = writablePath + "local-cdn-key.pem";
    if (!keepSigningKey(keptKey, publicPem, error)) return nullptr;
    GameUtil::setSigningKeyFile(keptKey);
  }
  return SampleServer::start(SampleServer::dataBesideProgram(), publicPem, 0, error);
}

}  // namespace

int main(int argc, char** argv) {
  HostOptions options;
  std::string error;
  switch (parseHostOptions(argc, argv, options, error)) {
    case HostCommand::Help:
      std::fputs(hostHelpText(), stdout);
      return kExitReached;
    case HostCommand::BadCommandLine:
      std::fprintf(stderr, "trovask-host: %s\n", error.c_str());
      return kExitBadCommandLine;
    case HostCommand::Run:
      break;
  }
  // The game's log is for who asks: without --verbose only its errors show.
  engine::setMinLogLevel(options.verbose ? engine::LogLevel::Debug : engine::LogLevel::Error);
  if (!options.battleFixture.empty()) {
    return HeadlessBattle::runFromFile(options.battleFixture, options.battleSeed, std::cout,
                                       std::cerr);
  }

  std::FILE* const out = options.dump ? stderr : stdout;
  if (!setUpHostDevice(options, error)) {
    std::fprintf(stderr, "trovask-host: %s\n", error.c_str());
    return kExitNotReached;
  }
  auto* files = engine::FileUtils::getInstance();

  std::unique_ptr<GameServer> localServer;
  if (!options.server.empty()) {
    ServerAddress::setBuiltInOverride(options.server);
  } else if (!isSet("TROVASK_SERVER_HOST") && !isSet("TROVASK_SERVER_ADDRESS")) {
    localServer = startLocalServer(files->getWritablePath(), error);
    if (!localServer) {
      std::fprintf(stderr, "trovask-host: cannot start the local game server: %s\n", error.c_str());
      return kExitNotReached;
    }
    ServerAddress::setBuiltInOverride(localServer->address());
  }
  std::fprintf(out, "%s %s\n", localServer ? "local game server on" : "game server",
               ServerAddress::builtIn().c_str());
  std::fprintf(out, "writable directory %s\n", files->getWritablePath().c_str());

  PlatformEntry::nativeInit(options.width, options.height);
  const engine::Size design = engine::Director::getInstance()->getWinSize();
  std::fprintf(out, "surface %dx%d, design size %.2fx%.2f\n", options.width, options.height,
               design.width, design.height);
  std::fflush(out);
  answerLaunchSignIn();

  const int result = runStartFlow(options, out);
  downLoadManager::getInstance()->threadDestory();
  downLoadManager::getInstance()->joinStoppedThreads();
  return result;
}
