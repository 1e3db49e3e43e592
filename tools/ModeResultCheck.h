#pragma once
// What the local game server checks in the result of an online-mode battle (arena,
// revenge, guild match, deck battle, tower, raid): the members of its kind, the turn
// counters, well-formed stat hashes for the party (and, where the mode hashes them,
// the enemies) and a hash for each skill on the field in ascending id order.
#include <json/value.h>

#include <string>

class ModeResultCheck {
 public:
  // True for the paths it checks.
  static bool covers(const std::string& path);
  // Empty when the body holds, else what is wrong with it.
  static std::string check(const std::string& path, const Json::Value& body);
};
