#pragma once
// Where the game server is before the version reply names its own address
// ("request_addr"): the built-in address "https://" + host + ":" + GameUtil::BasePort.
// The host is a setting: the build's TROVASK_SERVER_HOST, replaced at start by the
// environment variable of the same name, or at run time by setHost(). A whole
// address may stand in for the built-in one (TROVASK_SERVER_ADDRESS, or
// setBuiltInOverride()), e.g. a local game server on loopback.
#include <string>

class ServerAddress {
 public:
  static std::string builtIn();
  static const std::string& host();
  static void setHost(const std::string& host);
  // An empty address returns to the built-in one.
  static void setBuiltInOverride(const std::string& address);

  // Whether a password may travel to `url`: over https, or over plain http only to a
  // loopback host (localhost, 127.0.0.0/8, [::1]).
  static bool mayCarryPassword(const std::string& url);
};
