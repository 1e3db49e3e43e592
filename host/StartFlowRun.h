#pragma once
// Runs the started game's frames until the scene asked for runs, a popup waits for an
// answer the host does not give, or the time limit (real seconds) runs out; from the
// scene reached plays the --play script, if any. Prints each scene change, the
// download bar and the script's steps, then one end line that says what was reached
// and played, or why not and what was asked for. When it stops it draws the
// snapshot and prints the --dump JSON (on standard output, whatever `out` is).
#include <cstdio>

#include "HostOptions.h"

// kExitReached, kExitNotReached or kExitStepFailed.
int runStartFlow(const HostOptions& options, std::FILE* out);
