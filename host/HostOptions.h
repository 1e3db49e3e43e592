#pragma once
// The host's command line, read with getopt_long. Every number is checked whole and
// within its range; relative paths are made absolute against the working directory.
#include <string>
#include <vector>

#include "HostActivity.h"
#include "PlayScript.h"

struct HostOptions {
  int width = 1920;
  int height = 1080;
  double seconds = 300.0;  // real seconds
  int untilScene = -1;     // -1: the hub or the tutorial hub
  std::string server;      // empty: the local game server in-process
  std::string writableDir;
  std::string assetsDir;
  std::string caFile;  // extra trust anchors; TROVASK_CA_FILE when not given
  std::string snapshotFile;
  std::string playFile;  // --play: its steps in `script`, played from the scene reached
  std::vector<PlayStep> script;
  // --tutorial: its steps in `tutorialScript`, played by a new player from the tutorial
  // hub when neither --play nor --until-scene is given.
  std::string tutorialFile;
  std::vector<PlayStep> tutorialScript;
  bool dump = false;  // the node tree as JSON on standard output, the host's lines on error
  bool verbose = false;
  HostActivitySettings activity;
  std::string battleFixture;  // --battle: a headless battle instead of the game
  long battleSeed = 1;
};

enum class HostCommand { Run, Help, BadCommandLine };

// Exit codes of the host.
constexpr int kExitReached = 0;
constexpr int kExitNotReached = 1;
constexpr int kExitBadCommandLine = 2;  // or a script that cannot be read
constexpr int kExitStepFailed = 3;      // a step of the script could not be played or failed

// Fills `options` from the command line (and the TROVASK_CA_FILE setting) and reads
// the --play script; on a bad command line `error` names the option and what is
// wrong with it, for a bad script also the line.
HostCommand parseHostOptions(int argc, char** argv, HostOptions& options, std::string& error);
const char* hostHelpText();
