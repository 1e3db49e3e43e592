#pragma once
// The steps of a --play script, one a line; "#" starts a comment, blank lines are
// skipped, words are separated by spaces or tabs:
//   wait S               let S seconds of game time pass
//   wait-scene ID [S]    wait until scene ID runs, at most S seconds (default 30)
//   wait-for PATH [S]    wait until the node at tag path PATH is shown and no scene
//                        transition runs, at most S seconds (default 30)
//   tap X Y              a finger down and up at design point (X, Y)
//   tap PATH             the same at the centre of the node at tag path PATH
//   back                 the back key
//   type TEXT            TEXT (the rest of the line) into the edit box whose keyboard
//                        is open, as the platform's keyboard enters it
//   expect-scene ID      scene ID runs now
// A tag path is the tags from the scene down, separated by "/": "5/12/3"; nodes
// without a tag are passed through (see NodeLookup.h).
#include <string>
#include <vector>

#include "engine/base/Types.h"

struct PlayStep {
  enum class Kind { Wait, WaitScene, WaitFor, TapPoint, TapNode, Back, Type, ExpectScene };
  static constexpr double kDefaultWaitLimit = 30.0;

  Kind kind = Kind::Wait;
  int line = 0;              // from 1
  std::string text;          // the step as written, without its comment
  double seconds = 0;        // the wait, or the bound of a wait-scene or wait-for
  int sceneId = -1;          // wait-scene, expect-scene
  engine::Vec2 point;        // tap X Y
  std::vector<int> tagPath;  // wait-for, tap PATH
  std::string typed;         // type
};

// The steps of `script`; false at the first bad line, with `error` saying
// "line N: why".
bool parsePlayScript(const std::string& script, std::vector<PlayStep>& steps, std::string& error);
