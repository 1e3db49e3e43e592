#pragma once
// The desktop host's stand-in for the Java side: answers the platform calls as a
// device would, by the host's settings.
#include <string>

struct HostActivitySettings {
  // The Google Play Games player id; empty = not signed in.
  std::string platformAccount = "host-player";
  // Whether store purchases succeed.
  bool purchasesSucceed = true;
};

void installHostActivity(const HostActivitySettings& settings);
