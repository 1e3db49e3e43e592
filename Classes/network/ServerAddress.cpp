/*
 * Supplies the address of the game server and decides which URLs a password may be sent to. The
 * host and the whole-address override live in function-local statics, filled from the environment
 * on first use and changed later by the setters. builtIn() reads both on every call, so a change
 * shows from the next call on.
 */
#include "network/ServerAddress.h"

#include <arpa/inet.h>
#include <strings.h>

#include <cstdlib>

#include "core/GameUtil.h"

#ifndef TROVASK_SERVER_HOST
#define TROVASK_SERVER_HOST "game.trovask.invalid"
#endif

namespace {

std::string fromEnvironment(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  // A variable that is set but empty counts as unset.
  return value && *value ? value : fallback;
}

std::string& hostSetting() {
  static std::string host = fromEnvironment("TROVASK_SERVER_HOST", TROVASK_SERVER_HOST);
  return host;
}

std::string& overrideSetting() {
  static std::string address = fromEnvironment("TROVASK_SERVER_ADDRESS", "");
  return address;
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
  const size_t length = std::char_traits<char>::length(prefix);
  return text.size() >= length && strncasecmp(text.c_str(), prefix, length) == 0;
}

// The host of "scheme://[user@]host[:port][/...]", brackets of an IPv6 host removed.
std::string hostOf(const std::string& url, size_t authorityStart) {
  std::string authority =
      url.substr(authorityStart, url.find_first_of("/?#", authorityStart) - authorityStart);
  // The last '@' counts: "localhost@other" gives the host "other".
  const size_t userEnd = authority.rfind('@');
  if (userEnd != std::string::npos) authority.erase(0, userEnd + 1);
  if (!authority.empty() && authority[0] == '[') {
    const size_t close = authority.find(']');
    // An unclosed bracket gives an empty host, which is not loopback.
    return close == std::string::npos ? std::string() : authority.substr(1, close - 1);
  }
  return authority.substr(0, authority.find(':'));
}

bool isLoopbackHost(const std::string& host) {
  if (strcasecmp(host.c_str(), "localhost") == 0) return true;
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

}  // namespace

std::string ServerAddress::builtIn() {
  if (!overrideSetting().empty()) return overrideSetting();
  return std::string("https://") + hostSetting() + ":" + GameUtil::BasePort;
}

const std::string& ServerAddress::host() { return hostSetting(); }

void ServerAddress::setHost(const std::string& host) { hostSetting() = host; }

void ServerAddress::setBuiltInOverride(const std::string& address) { overrideSetting() = address; }

bool ServerAddress::mayCarryPassword(const std::string& url) {
  if (startsWithNoCase(url, "https://")) return true;
  static const char kPlain[] = "http://";
  // sizeof counts the closing null, so one less is 7, the index where the host part begins.
  return startsWithNoCase(url, kPlain) && isLoopbackHost(hostOf(url, sizeof kPlain - 1));
}
