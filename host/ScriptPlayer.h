#pragma once
// Plays the steps of a --play script on the running game as a player would: waits
// on game time, taps as a finger down for one frame and up through the touch
// dispatcher, the back key through the keypad dispatcher. It answers no popup itself.
#include <functional>
#include <string>
#include <vector>

#include "PlayScript.h"

struct ScriptOutcome {
  enum class Result { Played, StepFailed, OutOfTime };
  Result result = Result::Played;
  // StepFailed: "line N (step): why"; OutOfTime: "line N (step)", the step it was at.
  std::string why;
};

struct ScriptHost {
  // Runs one frame; false once the host's time is up (no frame ran).
  std::function<bool()> frame;
  // One line of the host's output.
  std::function<void(const std::string&)> say;
};

ScriptOutcome playScript(const std::vector<PlayStep>& steps, const ScriptHost& host);
