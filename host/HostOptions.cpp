#include "HostOptions.h"

#include <getopt.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <string>

#include "framework/SceneId.h"

namespace {

constexpr int kMaxSurfaceSide = 16384;
constexpr double kMaxSeconds = 7 * 24 * 3600.0;

enum OptionId {
  kSize = 1000,
  kSeconds,
  kUntilScene,
  kServer,
  kWritable,
  kAssets,
  kCaFile,
  kSnapshot,
  kPlatformAccount,
  kRefusePurchases,
  kBattle,
  kSeed,
  kVerbose,
  kHelp,
};

const option kLongOptions[] = {
    {"size", required_argument, nullptr, kSize},
    {"seconds", required_argument, nullptr, kSeconds},
    {"until-scene", required_argument, nullptr, kUntilScene},
    {"server", required_argument, nullptr, kServer},
    {"writable", required_argument, nullptr, kWritable},
    {"assets", required_argument, nullptr, kAssets},
    {"ca-file", required_argument, nullptr, kCaFile},
    {"snapshot", required_argument, nullptr, kSnapshot},
    {"platform-account", required_argument, nullptr, kPlatformAccount},
    {"refuse-purchases", no_argument, nullptr, kRefusePurchases},
    {"battle", required_argument, nullptr, kBattle},
    {"seed", required_argument, nullptr, kSeed},
    {"verbose", no_argument, nullptr, kVerbose},
    {"help", no_argument, nullptr, kHelp},
    {nullptr, 0, nullptr, 0},
};

const char* nameOf(int id) {
  for (const option& entry : kLongOptions) {
    if (entry.name && entry.val == id) return entry.name;
  }
  return "?";
}

// The whole text is one integer within [low, high].
bool readInteger(const char* text, long low, long high, long& value) {
  if (!*text) return false;
  errno = 0;
  char* end = nullptr;
  const long read = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || read < low || read > high) return false;
  value = read;
  return true;
}

bool readSize(const char* text, int& width, int& height) {
  const char* cross = std::strchr(text, 'x');
  if (!cross) return false;
  const std::string widthText(text, cross);
  long w = 0;
  long h = 0;
  if (!readInteger(widthText.c_str(), 1, kMaxSurfaceSide, w) ||
      !readInteger(cross + 1, 1, kMaxSurfaceSide, h)) {
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool readSeconds(const char* text, double& seconds) {
  if (!*text) return false;
  errno = 0;
  char* end = nullptr;
  const double read = std::strtod(text, &end);
  if (errno != 0 || *end != '\0' || !std::isfinite(read) || read <= 0.0 || read > kMaxSeconds) {
    return false;
  }
  seconds = read;
  return true;
}

// Relative to the working directory the program was started in.
std::string absolute(const std::string& path) {
  std::error_code error;
  const std::filesystem::path made = std::filesystem::absolute(path, error);
  return error ? path : made.string();
}

}  // namespace

const char* hostHelpText() {
  return "usage: trovask-host [options]\n"
         "Starts the game as the Android activity would and runs its start flow from the\n"
         "logo to the hub, printing each scene change and the download progress.\n"
         "\n"
         "  --size WxH            surface size in pixels (default 1920x1080)\n"
         "  --seconds S           give up after S real (wall-clock) seconds (default 300);\n"
         "                        the game's own waits run faster than real time, but never\n"
         "                        while a request or a download is out\n"
         "  --until-scene ID      stop once scene ID runs (default: the hub, 1, or for a new\n"
         "                        player the tutorial hub, 9)\n"
         "  --server URL          the game server to talk to (default: the local game server\n"
         "                        in-process on loopback with the sample data; the content\n"
         "                        signing key is then TROVASK_CDN_KEY_FILE or a key kept in\n"
         "                        the writable directory); TROVASK_SERVER_HOST or\n"
         "                        TROVASK_SERVER_ADDRESS set: no local server, the built-in\n"
         "                        address as on a device\n"
         "  --writable DIR        the device's writable directory, kept between runs\n"
         "                        (default ./writable)\n"
         "  --assets DIR          the packaged assets (default ./assets)\n"
         "  --ca-file FILE        extra trusted certificates (PEM) for the server and the\n"
         "                        downloads (default: TROVASK_CA_FILE, else the system's)\n"
         "  --snapshot FILE.png   when the host stops, draw the running scene as a wireframe\n"
         "                        picture into FILE.png\n"
         "  --platform-account ID the signed-in platform player id (empty: not signed in);\n"
         "                        the host loads the account linked to it\n"
         "  --refuse-purchases    store purchases fail\n"
         "  --battle FILE         play the battle fixture FILE headless and print the winner,\n"
         "                        the turns and the result hashes (key: TROVASK_BATTLE_HASH_KEY)\n"
         "  --seed N              the battle's random seed (default 1)\n"
         "  --verbose             the game's debug log on standard error\n"
         "  --help                this text\n"
         "\n"
         "exit codes:\n"
         "  0  the scene asked for was reached (or the battle was played)\n"
         "  1  it was not: a network or download error, a popup that stopped the flow, the\n"
         "     time limit, or the host could not start (the last line says which)\n"
         "  2  a bad command line\n";
}

HostCommand parseHostOptions(int argc, char** argv, HostOptions& options, std::string& error) {
  if (const char* caFile = std::getenv("TROVASK_CA_FILE"); caFile && *caFile) {
    options.caFile = absolute(caFile);
  }
  optind = 0;  // a full new scan, also when called again
  opterr = 0;  // the messages below name the option instead
  bool help = false;
  for (;;) {
    const int id = getopt_long(argc, argv, ":", kLongOptions, nullptr);
    if (id == -1) break;
    const char* value = optarg;
    const std::string name = nameOf(id);
    auto bad = [&](const char* what) {
      error = "--" + name + ": " + what + " (got \"" + value + "\")";
      return HostCommand::BadCommandLine;
    };
    long number = 0;
    switch (id) {
      case kSize:
        if (!readSize(value, options.width, options.height)) {
          return bad("expects WIDTHxHEIGHT, each 1 to 16384");
        }
        break;
      case kSeconds:
        if (!readSeconds(value, options.seconds)) {
          return bad("expects a number of seconds above 0, at most a week");
        }
        break;
      case kUntilScene:
        if (!readInteger(value, 0, kSceneIdCount - 1, number)) {
          return bad("expects a scene id from 0 to 10");
        }
        options.untilScene = static_cast<int>(number);
        break;
      case kServer:
        if (std::strncmp(value, "http://", 7) != 0 && std::strncmp(value, "https://", 8) != 0) {
          return bad("expects an http:// or https:// address");
        }
        options.server = value;
        break;
      case kWritable:
        if (!*value) return bad("expects a folder");
        options.writableDir = absolute(value);
        break;
      case kAssets:
        if (!*value) return bad("expects a folder");
        options.assetsDir = absolute(value);
        break;
      case kCaFile:
        if (!*value) return bad("expects a file");
        options.caFile = absolute(value);
        break;
      case kSnapshot:
        if (!*value) return bad("expects a file");
        options.snapshotFile = absolute(value);
        break;
      case kPlatformAccount:
        options.activity.platformAccount = value;
        break;
      case kRefusePurchases:
        options.activity.purchasesSucceed = false;
        break;
      case kBattle:
        if (!*value) return bad("expects a file");
        options.battleFixture = absolute(value);
        break;
      case kSeed:
        if (!readInteger(value, 0, 0x7fffffffL, number)) {
          return bad("expects a whole number from 0 to 2147483647");
        }
        options.battleSeed = number;
        break;
      case kVerbose:
        options.verbose = true;
        break;
      case kHelp:
        help = true;
        break;
      case ':':
        error = std::string(argv[optind - 1]) + ": needs a value (see --help)";
        return HostCommand::BadCommandLine;
      default:
        error = std::string("unknown option ") + argv[optind - 1] + " (see --help)";
        return HostCommand::BadCommandLine;
    }
  }
  if (optind < argc) {
    error = std::string("unexpected argument \"") + argv[optind] + "\" (see --help)";
    return HostCommand::BadCommandLine;
  }
  if (help) return HostCommand::Help;
  if (!options.caFile.empty() && access(options.caFile.c_str(), R_OK) != 0) {
    error = "--ca-file (or TROVASK_CA_FILE): cannot read " + options.caFile;
    return HostCommand::BadCommandLine;
  }
  return HostCommand::Run;
}
