#pragma once
// Whether the game waits on the network now: a request of the HTTP client whose
// answer has not been handed over, or a download job accepted and not yet done.
#include <string>

bool networkWaiting();
// "N files could not be downloaded (last: PATH)", or empty.
std::string downloadFailures();
