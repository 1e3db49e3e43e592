/*
 * Turns the command line into a filled HostOptions or a reason for refusing it. parseHostOptions
 * takes the certificate setting from the environment first, lets getopt_long walk the arguments
 * and checks each value as it comes, and only then looks at combinations and opens files. Script
 * files go through readScript to parsePlayScript, and each level puts its own context in front of
 * the error. The scan lives in getopt's global variables, so two parses cannot run at once. Values
 * already stored stay in `options` when a later one is refused.
 */
#include "HostOptions.h"

#include <getopt.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "NumberText.h"
#include "framework/SceneId.h"

namespace {

// The --size message spells this limit out as text, so the two change together.
constexpr int kMaxSurfaceSide = 16384;

// Starting at 1000 keeps the ids clear of the character codes getopt_long returns itself, ':' for
// a missing value and '?' for an unknown option.
enum OptionId {
  kSize = 1000,
  kSeconds,
  kUntilScene,
  kServer,
  kWritable,
  kAssets,
  kCaFile,
  kSnapshot,
  kPlay,
  kTutorial,
  kDump,
  kPlatformAccount,
  kRefusePurchases,
  kBattle,
  kSeed,
  kVerbose,
  kHelp,
};

// A null flag pointer makes getopt_long return the last field as the id. The all-zero entry ends
// the table for getopt_long, so new options go above it, each with a case in parseHostOptions.
const option kLongOptions[] = {
    {"size", required_argument, nullptr, kSize},
    {"seconds", required_argument, nullptr, kSeconds},
    {"until-scene", required_argument, nullptr, kUntilScene},
    {"server", required_argument, nullptr, kServer},
    {"writable", required_argument, nullptr, kWritable},
    {"assets", required_argument, nullptr, kAssets},
    {"ca-file", required_argument, nullptr, kCaFile},
    {"snapshot", required_argument, nullptr, kSnapshot},
    {"play", required_argument, nullptr, kPlay},
    {"tutorial", required_argument, nullptr, kTutorial},
    {"dump", no_argument, nullptr, kDump},
    {"platform-account", required_argument, nullptr, kPlatformAccount},
    {"refuse-purchases", no_argument, nullptr, kRefusePurchases},
    {"battle", required_argument, nullptr, kBattle},
    {"seed", required_argument, nullptr, kSeed},
    {"verbose", no_argument, nullptr, kVerbose},
    {"help", no_argument, nullptr, kHelp},
    {nullptr, 0, nullptr, 0},
};

// Gives the full option name even when the user typed a unique abbreviation, which getopt_long
// accepts. The end entry has a null name and is skipped; ':' and '?' match no entry and give "?".
const char* nameOf(int id) {
  for (const option& entry : kLongOptions) {
    if (entry.name && entry.val == id) return entry.name;
  }
  return "?";
}

// Splits at the first 'x': "1920x1080" gives 1920 and 1080, while "1920x10x80" leaves "10x80" for
// the height, which is not a whole number. Width and height are written only once both have
// passed, so a refused size leaves the earlier one.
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

// Relative to the working directory the program was started in.
std::string absolute(const std::string& path) {
  // With an error code the call reports failure instead of throwing, and the path is then used as
  // it was given. The file need not exist.
  std::error_code error;
  const std::filesystem::path made = std::filesystem::absolute(path, error);
  return error ? path : made.string();
}

// The steps of the script file, or why there are none.
bool readScript(const std::string& path, std::vector<PlayStep>& steps, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  // Inserting a stream buffer that yields no characters sets the fail bit, so an empty file is
  // refused here just like one that cannot be opened.
  if (!file || !(text << file.rdbuf())) {
    error = "cannot read " + path;
    return false;
  }
  if (!parsePlayScript(text.str(), steps, error)) {
    // The caller adds the option in front, giving "--play: PATH: reason".
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace

// The defaults and exit codes in this text are written by hand; they have to follow HostOptions
// and the kExit constants when those change.
const char* hostHelpText() {
  return "usage: trovask-host [options]\n"
         "Starts the game as the Android activity would and runs its start flow from the\n"
         "logo to the hub, printing each scene change, each change of the tutorial step\n"
         "(\"tutorial step 2 (eTutorialStep_BasecampWelcome)\", 0 when it ends) and the\n"
         "download progress on standard output (on standard error with --dump); the\n"
         "game's log goes to standard error.\n"
         "\n"
         "  --size WxH            surface size in pixels (default 1920x1080)\n"
         "  --seconds S           give up after S real (wall-clock) seconds (default 300);\n"
         "                        the game's own waits run faster than real time, but never\n"
         "                        while a request or a download is out\n"
         "  --until-scene ID      stop once scene ID runs, or with --play start the script\n"
         "                        there (default: the hub, 1, or for a new player the\n"
         "                        tutorial hub, 9)\n"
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
         "  --dump                when the host stops, print the shown scene's node tree\n"
         "                        as JSON on standard output (class, tag, position, size,\n"
         "                        visibility, centre in design points, a label's text)\n"
         "  --play FILE           once the scene of --until-scene (or its default) runs,\n"
         "                        play the steps of FILE on game time, then stop after the\n"
         "                        last one; the host answers no popup while they play, and\n"
         "                        --seconds bounds the whole run. One step a line, \"#\"\n"
         "                        starts a comment:\n"
         "                          wait S             let S seconds of game time pass\n"
         "                          wait-scene ID [S]  until scene ID runs (at most S, 30)\n"
         "                          wait-for PATH [S]  until the node at PATH is shown (30)\n"
         "                          tap X Y            a finger down and up at a design point\n"
         "                          tap PATH           the same at the centre of a node\n"
         "                          back               the back key\n"
         "                          type TEXT          TEXT into the edit box whose keyboard\n"
         "                                             is open, as the keyboard enters it\n"
         "                          expect-scene ID    scene ID runs now\n"
         "                        PATH: tags from the scene down, as in 5/12/3, passing\n"
         "                        through nodes without a tag (see --dump for the tags)\n"
         "  --tutorial FILE       a new player (the start flow begins the tutorial, step 1)\n"
         "                        plays the steps of FILE from the tutorial hub, as with\n"
         "                        --play; ignored with --play or --until-scene.\n"
         "                        scripts/run gives host/scripts/tutorial.play\n"
         "  --platform-account ID the signed-in platform player id (empty: not signed in);\n"
         "                        the host loads the account linked to it\n"
         "  --refuse-purchases    store purchases fail\n"
         "  --battle FILE         play the battle fixture FILE headless and print the winner,\n"
         "                        the turns and the result hashes (key: TROVASK_BATTLE_HASH_KEY)\n"
         "  --seed N              the battle's random seed (default 1); with --play or\n"
         "                        --tutorial the first fight's, one more each fight after\n"
         "  --verbose             the game's debug log on standard error\n"
         "  --help                this text\n"
         "\n"
         "exit codes:\n"
         "  0  the scene asked for was reached and the script played to its end (or the\n"
         "     battle was played)\n"
         "  1  it was not: a network or download error, a popup that stopped the flow, the\n"
         "     time limit, or the host could not start (the last line says which)\n"
         "  2  a bad command line, or a script that cannot be read (the message names\n"
         "     the line)\n"
         "  3  a step of the script could not be played or what it expects did not hold\n"
         "     (the last line names the step's line and why)\n";
}

// An option given twice keeps its last value. Help is returned only if the whole line parsed, and
// Run only after the certificate file and both scripts proved readable.
HostCommand parseHostOptions(int argc, char** argv, HostOptions& options, std::string& error) {
  // A variable set to nothing counts as unset. Read before the scan, so that --ca-file overwrites
  // it.
  if (const char* caFile = std::getenv("TROVASK_CA_FILE"); caFile && *caFile) {
    options.caFile = absolute(caFile);
  }
  optind = 0;  // a full new scan, also when called again
  opterr = 0;  // the messages below name the option instead
  bool help = false;
  for (;;) {
    // There are no short options; the leading colon makes a missing value come back as ':' rather
    // than '?', which lets the two get different messages.
    const int id = getopt_long(argc, argv, ":", kLongOptions, nullptr);
    if (id == -1) break;
    // Null for the options without a value, such as --dump, so their cases must use neither
    // `value` nor `bad`.
    const char* value = optarg;
    const std::string name = nameOf(id);
    // Returns the result code as well as setting the error, so that a case can refuse its value in
    // one statement.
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
        // The bound follows kSceneIdCount but the message names the range as text. Negative
        // numbers are refused, so -1 in untilScene still means that no scene was asked for.
        if (!readInteger(value, 0, kSceneIdCount - 1, number)) {
          return bad("expects a scene id from 0 to 10");
        }
        options.untilScene = static_cast<int>(number);
        break;
      case kServer:
        // Only the scheme is compared, in lower case; 7 and 8 are the lengths of the two prefixes.
        if (std::strncmp(value, "http://", 7) != 0 && std::strncmp(value, "https://", 8) != 0) {
          return bad("expects an http:// or https:// address");
        }
        options.server = value;
        break;
      case kWritable:
        // An empty path field means "not given" to the code that uses it, so an explicit empty
        // value is refused rather than silently ignored. The other path options do the same.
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
      case kPlay:
        if (!*value) return bad("expects a file");
        options.playFile = absolute(value);
        break;
      case kTutorial:
        if (!*value) return bad("expects a file");
        options.tutorialFile = absolute(value);
        break;
      case kDump:
        options.dump = true;
        break;
      case kPlatformAccount:
        // Unlike the paths, an empty value is accepted here, as it stands for a player who is not
        // signed in.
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
        // The limit is the largest signed 32-bit number, which `long` holds on every platform.
        if (!readInteger(value, 0, 0x7fffffffL, number)) {
          return bad("expects a whole number from 0 to 2147483647");
        }
        options.battleSeed = number;
        break;
      case kVerbose:
        options.verbose = true;
        break;
      case kHelp:
        // Only noted, so that a mistake later on the line is still reported.
        help = true;
        break;
      case ':':
        // getopt_long has already stepped past the option, so it is the argument before optind:
        // with "--size" as the only argument, optind is 2 and argv[1] is named.
        error = std::string(argv[optind - 1]) + ": needs a value (see --help)";
        return HostCommand::BadCommandLine;
      default:
        error = std::string("unknown option ") + argv[optind - 1] + " (see --help)";
        return HostCommand::BadCommandLine;
    }
  }
  // GNU getopt moves plain arguments behind the options, so in "--dump foo --verbose" both options
  // are read and "foo" is found here.
  if (optind < argc) {
    error = std::string("unexpected argument \"") + argv[optind] + "\" (see --help)";
    return HostCommand::BadCommandLine;
  }
  // Ahead of the file checks, so that --help works even when TROVASK_CA_FILE names an unreadable
  // file.
  if (help) return HostCommand::Help;
  // The path may come from the environment or the option, hence both names in the message.
  if (!options.caFile.empty() && access(options.caFile.c_str(), R_OK) != 0) {
    error = "--ca-file (or TROVASK_CA_FILE): cannot read " + options.caFile;
    return HostCommand::BadCommandLine;
  }
  // Tested before any script is opened, so the conflict is reported even if the --play file is
  // unreadable too.
  if (!options.battleFixture.empty() && (options.dump || !options.playFile.empty())) {
    error = "--battle plays no scene: --play and --dump are for the game";
    return HostCommand::BadCommandLine;
  }
  // Read after the scan, so only the last --play file given is opened.
  if (!options.playFile.empty() && !readScript(options.playFile, options.script, error)) {
    error = "--play: " + error;
    return HostCommand::BadCommandLine;
  }
  // Read even when --play or --until-scene will make the host ignore it, so an unreadable tutorial
  // script still stops the start.
  if (!options.tutorialFile.empty() &&
      !readScript(options.tutorialFile, options.tutorialScript, error)) {
    error = "--tutorial: " + error;
    return HostCommand::BadCommandLine;
  }
  return HostCommand::Run;
}
