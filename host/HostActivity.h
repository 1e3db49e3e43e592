#pragma once
// The desktop host's stand-in for the Java side: answers the platform calls as a
// device would, by the host's settings.
#include <string>

struct HostActivitySettings {
  // The Google Play Games player id; empty = the player declined the sign-in.
  // A known id makes the title ask the server for a linked account first.
  std::string platformAccount;
  // Whether store purchases succeed.
  bool purchasesSucceed = true;
};

void installHostActivity(const HostActivitySettings& settings);
// The platform's answer to the sign-in it starts by itself at launch.
void answerLaunchSignIn();
