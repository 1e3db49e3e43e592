// The local game server as a program of its own: serves the sample data on loopback
// until it is interrupted.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GameServer.h"

namespace {

void printHelp() {
  std::printf(
      "usage: trovask-game-server [options]\n"
      "  --data DIR   the sample data folder (default: the source tree's tools/sample-data)\n"
      "  --port N     the port on 127.0.0.1 (default 0: a free port, printed at start)\n"
      "  --help       this text\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataDir = TROVASK_SAMPLE_DATA_DIR;
  int port = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      printHelp();
      return 0;
    } else if (arg == "--data" && i + 1 < argc) {
      dataDir = argv[++i];
    } else if (arg == "--port" && i + 1 < argc) {
      port = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "unknown or incomplete option: %s (see --help)\n", arg.c_str());
      return 2;
    }
  }

  // The signals are taken by sigwait below, not by a handler.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  GameServer server(dataDir);
  if (!server.start(port)) {
    std::fprintf(stderr, "the game server could not start (data %s, port %d)\n", dataDir.c_str(),
                 port);
    return 1;
  }
  std::printf("game server on %s with %zu replies\n", server.address().c_str(),
              server.replyPaths().size());
  std::fflush(stdout);
  int received = 0;
  sigwait(&signals, &received);
  server.stop();
  return 0;
}
