/*
 * Turns script text into a list of steps, line by line: the comment is cut, blanks are trimmed,
 * and the words are checked against the verb's argument count before their values are read. A
 * refused step comes back as a reason text, where empty means accepted, and the parser puts the
 * line number in front. A script is accepted whole or not at all: a bad line empties the list, so
 * no half-read script is played.
 */
#include "PlayScript.h"

#include <climits>
#include <cstdint>
#include <sstream>

#include "NumberText.h"
#include "framework/SceneId.h"

namespace {

std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream stream(text);
  std::string word;
  while (stream >> word) words.push_back(word);
  return words;
}

// Once a first character is found a last one exists too: in "  tap 5 " they are at 2 and 6, giving
// 5 characters.
std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool readSceneId(const std::string& word, int& sceneId) {
  long number = 0;
  if (!readInteger(word.c_str(), 0, kSceneIdCount - 1, number)) return false;
  sceneId = static_cast<int>(number);
  return true;
}

// Tags separated by "/"; -1 is no tag, so it names no node.
bool readTagPath(const std::string& word, std::vector<int>& tags) {
  std::istringstream stream(word);
  std::string part;
  tags.clear();
  while (std::getline(stream, part, '/')) {
    long tag = 0;
    if (!readInteger(part.c_str(), INT_MIN, INT_MAX, tag) || tag == -1) return false;
    tags.push_back(static_cast<int>(tag));
  }
  // getline yields no empty part after a final slash, so "5/" would pass as 5 without the look at
  // the word's end. Empty text leaves no tags, which is tested first since back() needs a
  // character.
  return !tags.empty() && word.back() != '/';
}

// Fills `step` from its words; on a bad step returns why.
std::string readStep(const std::vector<std::string>& words, PlayStep& step) {
  const std::string& verb = words[0];
  const size_t given = words.size() - 1;
  // Counts exclude the verb. The check runs before words[1] or words[2] is read, so those indexes
  // exist.
  auto arguments = [&](size_t low, size_t high, const char* usage) -> std::string {
    if (given >= low && given <= high) return std::string();
    return "\"" + verb + "\" expects " + usage;
  };
  const char* const kSeconds = "a number of seconds above 0, at most a week";
  const char* const kTagPath = "a tag path of whole numbers but -1, like 5/12/3";
  std::string bad;
  if (verb == "wait") {
    step.kind = PlayStep::Kind::Wait;
    if (!(bad = arguments(1, 1, "S (seconds)")).empty()) return bad;
    if (!readSeconds(words[1].c_str(), step.seconds))
      return std::string("wait expects ") + kSeconds;
  } else if (verb == "wait-scene" || verb == "expect-scene") {
    const bool wait = verb == "wait-scene";
    step.kind = wait ? PlayStep::Kind::WaitScene : PlayStep::Kind::ExpectScene;
    if (!(bad = arguments(1, wait ? 2 : 1, wait ? "ID [S]" : "ID")).empty()) return bad;
    if (!readSceneId(words[1], step.sceneId)) {
      return "scene id \"" + words[1] + "\" is not a whole number from 0 to " +
             std::to_string(kSceneIdCount - 1);
    }
    // The default is set first and overwritten when a bound is given, so "wait-scene 1" gets 30
    // seconds and "wait-scene 1 5" gets 5.
    if (wait) step.seconds = PlayStep::kDefaultWaitLimit;
    if (given == 2 && !readSeconds(words[2].c_str(), step.seconds)) {
      return std::string("the bound of wait-scene expects ") + kSeconds;
    }
  } else if (verb == "wait-for") {
    step.kind = PlayStep::Kind::WaitFor;
    if (!(bad = arguments(1, 2, "PATH [S]")).empty()) return bad;
    if (!readTagPath(words[1], step.tagPath)) return "\"" + words[1] + "\" is not " + kTagPath;
    step.seconds = PlayStep::kDefaultWaitLimit;
    if (given == 2 && !readSeconds(words[2].c_str(), step.seconds)) {
      return std::string("the bound of wait-for expects ") + kSeconds;
    }
  } else if (verb == "tap") {
    if (!(bad = arguments(1, 2, "X Y (a design point) or PATH (a tag path)")).empty()) return bad;
    // The argument count alone picks the kind: "tap 5/12" is a path, and "tap 5" is a path of one
    // tag, not half a point.
    if (given == 1) {
      step.kind = PlayStep::Kind::TapNode;
      if (!readTagPath(words[1], step.tagPath)) return "\"" + words[1] + "\" is not " + kTagPath;
    } else {
      step.kind = PlayStep::Kind::TapPoint;
      double x = 0;
      double y = 0;
      if (!readNumber(words[1].c_str(), x) || !readNumber(words[2].c_str(), y) || x < 0 || y < 0) {
        return "\"" + words[1] + " " + words[2] +
               "\" is not a design point (two numbers, 0 or more)";
      }
      step.point = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
    }
  } else if (verb == "back") {
    step.kind = PlayStep::Kind::Back;
    if (!(bad = arguments(0, 0, "nothing after it")).empty()) return bad;
  } else if (verb == "type") {
    step.kind = PlayStep::Kind::Type;
    if (!(bad = arguments(1, SIZE_MAX, "TEXT")).empty()) return bad;
    // The words are joined again with single spaces, so a run of blanks in the script is typed as
    // one.
    for (size_t n = 1; n < words.size(); ++n) step.typed += (n > 1 ? " " : "") + words[n];
  } else {
    return "unknown step \"" + verb +
           "\" (wait, wait-scene, wait-for, tap, back, type or expect-scene)";
  }
  return std::string();
}

}  // namespace

bool parsePlayScript(const std::string& script, std::vector<PlayStep>& steps, std::string& error) {
  steps.clear();
  std::istringstream lines(script);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // Without a "#", find gives npos and substr keeps the whole line. Since the cut comes before
    // any verb is known, the text of a type step cannot hold a "#".
    const std::string text = trimmed(line.substr(0, line.find('#')));
    // Skipped lines still raise the number, so errors match the line in the script.
    if (text.empty()) continue;
    PlayStep step;
    step.line = number;
    step.text = text;
    const std::string why = readStep(wordsOf(text), step);
    if (!why.empty()) {
      error = "line " + std::to_string(number) + ": " + why;
      steps.clear();
      return false;
    }
    steps.push_back(step);
  }
  return true;
}
