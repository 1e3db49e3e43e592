// The --play script's text read into steps: every step with its values and line,
// comments and blank lines skipped, and each bad line refused naming it and why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayScript.h"

namespace {

using Kind = PlayStep::Kind;

TEST(PlayScriptTest, EveryStepIsReadWithItsLineAndValues) {
  const std::string script =
      "# a returning player\n"
      "\n"
      "wait 1.5\n"
      "  wait-scene 1\t  # the hub\n"
      "wait-scene 9 60\n"
      "wait-for 5/-2/0 2.5\n"
      "wait-for 7\r\n"
      "tap 120 45.5\n"
      "tap 0 0\n"
      "tap 5/12/3\n"
      "back\n"
      "expect-scene 0\n"
      "type  Keeper  Two # the keyboard's words, one space apart";
  std::vector<PlayStep> steps;
  std::string error;
  ASSERT_TRUE(parsePlayScript(script, steps, error)) << error;
  // A wrong count has to stop the test here, because the loop and the fixed indexes below would
  // read past the end of the table or of the steps.
  ASSERT_EQ(steps.size(), 11u);

  const struct {
    Kind kind;
    int line;
    const char* text;
    // The length of a wait, or the bound of wait-scene and wait-for, which is the default limit
    // when the script gives none; 0 for the other steps.
    double seconds;
    // -1 marks a step that names no scene, since 0 is a scene id of its own, as in "expect-scene
    // 0".
    int sceneId;
  } expected[] = {
      {Kind::Wait, 3, "wait 1.5", 1.5, -1},
      {Kind::WaitScene, 4, "wait-scene 1", PlayStep::kDefaultWaitLimit, 1},
      {Kind::WaitScene, 5, "wait-scene 9 60", 60, 9},
      {Kind::WaitFor, 6, "wait-for 5/-2/0 2.5", 2.5, -1},
      {Kind::WaitFor, 7, "wait-for 7", PlayStep::kDefaultWaitLimit, -1},
      {Kind::TapPoint, 8, "tap 120 45.5", 0, -1},
      {Kind::TapPoint, 9, "tap 0 0", 0, -1},
      {Kind::TapNode, 10, "tap 5/12/3", 0, -1},
      {Kind::Back, 11, "back", 0, -1},
      {Kind::ExpectScene, 12, "expect-scene 0", 0, 0},
      {Kind::Type, 13, "type  Keeper  Two", 0, -1},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(steps[i].kind, expected[i].kind);
    EXPECT_EQ(steps[i].line, expected[i].line);
    EXPECT_EQ(steps[i].text, expected[i].text);
    EXPECT_DOUBLE_EQ(steps[i].seconds, expected[i].seconds);
    EXPECT_EQ(steps[i].sceneId, expected[i].sceneId);
  }
  EXPECT_EQ(steps[3].tagPath, (std::vector<int>{5, -2, 0}));
  EXPECT_EQ(steps[4].tagPath, (std::vector<int>{7}));
  EXPECT_FLOAT_EQ(steps[5].point.x, 120.0f);
  EXPECT_FLOAT_EQ(steps[5].point.y, 45.5f);
  EXPECT_EQ(steps[7].tagPath, (std::vector<int>{5, 12, 3}));
  EXPECT_EQ(steps[10].typed, "Keeper Two");

  // Nothing but comments is an empty script.
  ASSERT_TRUE(parsePlayScript("# nothing yet\n\n", steps, error));
  // The vector still held the eleven steps of the first call, so this also shows that parsing
  // replaces old steps instead of adding to them.
  EXPECT_TRUE(steps.empty());
}

// One argument after "tap" is taken as a path and two as a point, so "5/x" and "10 y" are refused
// with different messages. Size counts too: 1e9 seconds is more than the 604800 of a week, and
// 99999999999 does not fit a 32-bit int.
TEST(PlayScriptTest, ABadLineIsRefusedNamingItsNumberAndWhy) {
  const struct {
    const char* script;
    const char* error;  // a part of the message
  } cases[] = {
      {"jump 3", "line 1: unknown step \"jump\""},
      {"# first\n\nwait 1\nTap 1", "line 4: unknown step \"Tap\""},
      {"wait", "line 1: \"wait\" expects S"},
      {"wait 1 2", "line 1: \"wait\" expects S"},
      {"wait 0", "line 1: wait expects a number of seconds above 0"},
      {"wait -1", "line 1: wait expects a number of seconds"},
      {"wait 2s", "line 1: wait expects a number of seconds"},
      {"wait nan", "line 1: wait expects a number of seconds"},
      {"wait inf", "line 1: wait expects a number of seconds"},
      {"wait 1e9", "line 1: wait expects a number of seconds above 0, at most a week"},
      {"wait-scene", "line 1: \"wait-scene\" expects ID [S]"},
      {"wait-scene 11", "line 1: scene id \"11\" is not a whole number from 0 to 10"},
      {"wait-scene hub", "line 1: scene id \"hub\""},
      {"wait-scene 1 0", "line 1: the bound of wait-scene expects"},
      {"wait-scene 1 2 3", "line 1: \"wait-scene\" expects ID [S]"},
      {"expect-scene 1 30", "line 1: \"expect-scene\" expects ID"},
      {"expect-scene -1", "line 1: scene id \"-1\""},
      {"wait-for", "line 1: \"wait-for\" expects PATH [S]"},
      {"wait-for 3 0", "line 1: the bound of wait-for expects"},
      {"tap", "line 1: \"tap\" expects X Y (a design point) or PATH"},
      {"tap 1 2 3", "line 1: \"tap\" expects"},
      {"tap 5//3", "line 1: \"5//3\" is not a tag path"},
      {"tap 5/", "line 1: \"5/\" is not a tag path"},
      {"tap /5", "line 1: \"/5\" is not a tag path"},
      {"tap 5/-1", "line 1: \"5/-1\" is not a tag path of whole numbers but -1"},
      {"tap 5/x", "line 1: \"5/x\" is not a tag path"},
      {"tap 99999999999", "line 1: \"99999999999\" is not a tag path"},
      {"tap 10 -3", "line 1: \"10 -3\" is not a design point"},
      {"tap 10 inf", "line 1: \"10 inf\" is not a design point"},
      {"tap 10 y", "line 1: \"10 y\" is not a design point"},
      {"back now", "line 1: \"back\" expects nothing after it"},
      {"type", "line 1: \"type\" expects TEXT"},
      {"type # a comment only", "line 1: \"type\" expects TEXT"},
  };
  for (const auto& c : cases) {
    std::vector<PlayStep> steps;
    std::string error;
    EXPECT_FALSE(parsePlayScript(c.script, steps, error)) << c.script;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.script << ": " << error;
    EXPECT_TRUE(steps.empty()) << c.script;
  }
}

}  // namespace
