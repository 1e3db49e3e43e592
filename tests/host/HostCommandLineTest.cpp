// The host's command line as a user types it: bad ones are refused before anything
// starts, with a message naming the option; --help lists the options and exit codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HostOptions.h"
#include "engine/storage/FileUtils.h"
#include "host/ChildProcess.h"
#include "support/TestEnvironment.h"

namespace {

// Checks the host's option handling at two levels. Three tests start the built host program
// through test::runProgram and judge it by its exit code and by which of its two output streams
// the text went to. The last test calls parseHostOptions in this process instead, because the
// parsed values can be read directly from HostOptions there. The tests share no state, and the one
// that needs a file on disk makes its own TestEnvironment.
TEST(HostCommandLineTest, BadCommandLinesExitTwoNamingTheOption) {
  const struct {
    std::vector<std::string> arguments;
    // Matched as a substring of standard error, so an entry can also pin part of the wording, as
    // "--play: cannot read" does.
    const char* named;  // in the message
  } cases[] = {
      {{"--size", "100x100junk"}, "--size"},
      {{"--size", "99999999x1"}, "--size"},
      {{"--size", "0x100"}, "--size"},
      {{"--size", "-5x100"}, "--size"},
      {{"--size=1920"}, "--size"},
      {{"--seed", "abc"}, "--seed"},
      {{"--seed", "12x"}, "--seed"},
      {{"--until-scene", "abc"}, "--until-scene"},
      {{"--until-scene", "11"}, "--until-scene"},
      {{"--seconds", "inf"}, "--seconds"},
      {{"--seconds", "nan"}, "--seconds"},
      {{"--seconds", "0"}, "--seconds"},
      {{"--seconds", "5s"}, "--seconds"},
      {{"--server", "127.0.0.1:8080"}, "--server"},
      {{"--writable", ""}, "--writable"},
      {{"--ca-file", "no-such-ca.pem"}, "--ca-file"},
      {{"--seconds"}, "--seconds"},
      {{"--play", "no-such-script.play"}, "--play: cannot read"},
      {{"--play", ""}, "--play"},
      {{"--dump", "--battle", "fight.json"}, "--battle"},
      {{"--frobnicate"}, "--frobnicate"},
      {{"stray"}, "stray"},
  };
  for (const auto& c : cases) {
    const test::ProgramResult run = test::runProgram(TROVASK_HOST_PROGRAM, c.arguments);
    // Labels each failure with the arguments, since all the cases share these checks and the loop
    // carries on after a failed one.
    const std::string shown = testing::PrintToString(c.arguments);
    EXPECT_EQ(run.exitCode, kExitBadCommandLine) << shown;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << shown << ": " << run.err;
    EXPECT_TRUE(run.out.empty()) << shown << ": " << run.out;
  }
}

TEST(HostCommandLineTest, HelpExitsZeroWithTheOptionsAndExitCodes) {
  const test::ProgramResult run = test::runProgram(TROVASK_HOST_PROGRAM, {"--help"});
  EXPECT_EQ(run.exitCode, 0);
  // The leading spaces in the exit code entries are part of the match, so a change to the help's
  // indentation fails here.
  for (const char* part : {"--seconds S", "real (wall-clock) seconds", "--ca-file", "--verbose",
                           "--play FILE", "wait-scene ID [S]", "tap PATH", "--dump",
                           "exit codes:", "  2  a bad command line", "  3  a step of the script"}) {
    EXPECT_NE(run.out.find(part), std::string::npos) << part;
  }
  EXPECT_TRUE(run.err.empty());
}

// Read before anything starts, so a typo costs no start flow.
TEST(HostCommandLineTest, AScriptWithABadLineIsRefusedNamingTheLine) {
  test::TestEnvironment env;
  const std::string path = env.writablePath() + "typo.play";
  ASSERT_TRUE(engine::FileUtils::getInstance()->writeFileAtomically(
      path, "# the hub\nwait-scene 1\n\ntap 1 2 3\n"));
  const test::ProgramResult run = test::runProgram(TROVASK_HOST_PROGRAM, {"--play", path});
  EXPECT_EQ(run.exitCode, kExitBadCommandLine);
  EXPECT_NE(run.err.find("--play: " + path + ": line 4: \"tap\" expects X Y"), std::string::npos)
      << run.err;
  EXPECT_TRUE(run.out.empty()) << run.out;
}

TEST(HostCommandLineTest, NumbersAndRelativePathsAreRead) {
  const std::string here = std::filesystem::current_path().string();
  std::vector<std::string> words = {"trovask-host",  "--size=800x600",
                                    "--seconds",     "2.5",
                                    "--until-scene", "1",
                                    "--seed",        "42",
                                    "--writable",    "w",
                                    "--snapshot",    "shots/title.png",
                                    "--battle",      "/abs/fight.json"};
  // These pointers refer to the characters held in words, so words must not grow or change until
  // parsing is done.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  HostOptions options;
  std::string error;
  ASSERT_EQ(parseHostOptions(static_cast<int>(argv.size()), argv.data(), options, error),
            HostCommand::Run)
      << error;
  EXPECT_EQ(options.width, 800);
  EXPECT_EQ(options.height, 600);
  EXPECT_DOUBLE_EQ(options.seconds, 2.5);
  EXPECT_EQ(options.untilScene, 1);
  EXPECT_EQ(options.battleSeed, 42);
  // A relative path is joined to the current directory, so "w" becomes here + "/w", while the
  // absolute --battle path below stays as given.
  EXPECT_EQ(options.writableDir, here + "/w");
  EXPECT_EQ(options.snapshotFile, here + "/shots/title.png");
  EXPECT_EQ(options.battleFixture, "/abs/fight.json");
}

}  // namespace
