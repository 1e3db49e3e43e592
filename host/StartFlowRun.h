#pragma once
// Runs the started game's frames until the scene asked for runs, a popup waits for an
// answer the host does not give, or the time limit (real seconds) runs out. Prints
// each scene change and the download bar, then one end line that says what was
// reached, or why not and what was asked for.
#include <cstdio>

#include "HostOptions.h"

// kExitReached or kExitNotReached.
int runStartFlow(const HostOptions& options, std::FILE* out);
