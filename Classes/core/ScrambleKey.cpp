/*
 * Holds the scramble key in one static string, chosen on first use: a valid environment value, or
 * else the build's. A later set replaces it for the whole process.
 */
#include "core/ScrambleKey.h"

#include <cstdlib>

#include "engine/base/Log.h"

#ifndef TROVASK_SCRAMBLE_KEY
#define TROVASK_SCRAMBLE_KEY "QWRZPLM"
#endif

namespace {

constexpr size_t kKeyLength = 7;
const char* const kEnvironmentName = "TROVASK_SCRAMBLE_KEY";

std::string startKey() {
  const char* fromEnvironment = std::getenv(kEnvironmentName);
  if (fromEnvironment && ScrambleKey::isValid(fromEnvironment)) return fromEnvironment;
  if (fromEnvironment)
    engine::logError("%s is not seven upper-case letters; ignored", kEnvironmentName);
  return TROVASK_SCRAMBLE_KEY;
}

std::string& currentKey() {
  static std::string key = startKey();
  return key;
}

}  // namespace

// sizeof counts the terminating zero as well, so seven letters give 8.
static_assert(sizeof(TROVASK_SCRAMBLE_KEY) == kKeyLength + 1, "the scramble key has seven letters");

const std::string& ScrambleKey::get() { return currentKey(); }

bool ScrambleKey::set(const std::string& key) {
  if (!isValid(key)) return false;
  // Assigns to the very string that get returns by reference, so references taken earlier show the
  // new key.
  currentKey() = key;
  return true;
}

bool ScrambleKey::isValid(const std::string& key) {
  if (key.size() != kKeyLength) return false;
  for (char c : key) {
    if (c < 'A' || c > 'Z') return false;
  }
  return true;
}
