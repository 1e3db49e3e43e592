// The local game server as a program of its own: serves the sample data and the
// content-delivery files on loopback until it is interrupted, so the host can be run
// against it with --server, as against a real server.
#include <getopt.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "SampleServer.h"
#include "SigningKeyFile.h"

namespace {

// Turns the command line into a data folder, a key file and a port, then runs the server until
// SIGINT or SIGTERM arrives. The order matters: signals are blocked before the key and the server
// are set up, and the public key from the first step is passed to the second. A bad command line
// exits with 2, a failed key or server start with 1, and help or a normal stop with 0.
constexpr int kExitBadCommandLine = 2;

void printHelp() {
  std::printf(
      "usage: trovask-game-server [options]\n"
      "Serves the game's requests and its content-delivery files (tables, hash list,\n"
      "resources behind signed URLs) from the sample data on 127.0.0.1, until Ctrl-C.\n"
      "\n"
      "  --data DIR   the sample data folder (default: sample-data beside this program)\n"
      "  --port N     the port on 127.0.0.1 (default 0: a free port, printed at start)\n"
      "  --key FILE   the content signing key (PEM); made owner-only when FILE does not\n"
      "               exist (default ./trovask-cdn-key.pem)\n"
      "  --help       this text\n"
      "\n"
      "Then, in another terminal, run the host against it with the same key:\n"
      "  TROVASK_CDN_KEY_FILE=FILE build/trovask-host --server http://127.0.0.1:N\n");
}

// Relative to the working directory the program was started in.
std::string absolute(const std::string& path) {
  // The error_code overload does not report a failure by throwing, so a path that cannot be
  // resolved is returned as given. The file need not exist.
  std::error_code error;
  const std::filesystem::path made = std::filesystem::absolute(path, error);
  return error ? path : made.string();
}

// Writes port only on success, so a rejected value leaves the caller's number as it was.
bool readPort(const char* text, int& port) {
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // An empty text, an overflow (errno), trailing characters and a value out of range are each
  // refused: "80x" stops at 'x', and "65536" is one too many.
  if (!*text || errno != 0 || *end != '\0' || value < 0 || value > 65535) return false;
  port = static_cast<int>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataDir = SampleServer::dataBesideProgram();
  std::string keyFile = absolute("trovask-cdn-key.pem");
  int port = 0;
  const option longOptions[] = {{"data", required_argument, nullptr, 'd'},
                                {"port", required_argument, nullptr, 'p'},
                                {"key", required_argument, nullptr, 'k'},
                                {"help", no_argument, nullptr, 'h'},
                                {nullptr, 0, nullptr, 0}};
  // Silences getopt's own messages; the leading ':' in the option string makes a missing value
  // come back as ':' instead of '?'.
  opterr = 0;
  for (int id; (id = getopt_long(argc, argv, ":", longOptions, nullptr)) != -1;) {
    switch (id) {
      case 'd':
        dataDir = absolute(optarg);
        break;
      case 'k':
        keyFile = absolute(optarg);
        break;
      case 'p':
        if (!readPort(optarg, port)) {
          std::fprintf(stderr, "trovask-game-server: --port: expects 0 to 65535 (got \"%s\")\n",
                       optarg);
          return kExitBadCommandLine;
        }
        break;
      case 'h':
        printHelp();
        return 0;
      case ':':
        std::fprintf(stderr, "trovask-game-server: %s: needs a value (see --help)\n",
                     argv[optind - 1]);
        return kExitBadCommandLine;
      default:
        std::fprintf(stderr, "trovask-game-server: unknown option %s (see --help)\n",
                     argv[optind - 1]);
        return kExitBadCommandLine;
    }
  }
  // After the loop optind is at the first argument that is not an option.
  if (optind < argc) {
    std::fprintf(stderr, "trovask-game-server: unexpected argument \"%s\" (see --help)\n",
                 argv[optind]);
    return kExitBadCommandLine;
  }

  // The signals are taken by sigwait below, not by a handler.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Threads started later inherit this mask, so neither signal can end the process through them;
  // one that arrives during startup stays pending until sigwait.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  std::string publicPem;
  std::string error;
  if (!keepSigningKey(keyFile, publicPem, error)) {
    std::fprintf(stderr, "trovask-game-server: %s\n", error.c_str());
    return 1;
  }
  std::unique_ptr<GameServer> server = SampleServer::start(dataDir, publicPem, port, error);
  if (!server) {
    std::fprintf(stderr, "trovask-game-server: %s\n", error.c_str());
    return 1;
  }
  // The address comes from the server, since port may still be 0 here.
  std::printf("game server on %s with %zu replies from %s\n", server->address().c_str(),
              server->replyPaths().size(), dataDir.c_str());
  std::printf("content signing key %s\n", keyFile.c_str());
  std::printf("run the host with: TROVASK_CDN_KEY_FILE=%s trovask-host --server %s\n",
              keyFile.c_str(), server->address().c_str());
  // Output to a pipe or file is buffered, and the wait below would hold these lines back.
  std::fflush(stdout);
  int received = 0;
  sigwait(&signals, &received);
  server->stop();
  return 0;
}
