#pragma once
// The key of the repeating XOR that scrambles the table files and the other
// JSON files of the writable directory. It is shared with the content server, so
// it is a setting: the build's TROVASK_SCRAMBLE_KEY, replaced at start by the
// environment variable of the same name, or at run time by set(). Never logged.
#include <string>

class ScrambleKey {
 public:
  // Seven upper-case ASCII letters.
  static const std::string& get();
  // False, keeping the key in force, when `key` is not seven upper-case letters.
  static bool set(const std::string& key);
  static bool isValid(const std::string& key);
};
