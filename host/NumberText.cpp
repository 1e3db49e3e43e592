/*
 * Parses with strtol and strtod, then refuses leftovers, overflow and values out of range; the
 * output argument is written only on success.
 */
#include "NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

bool readInteger(const char* text, long low, long high, long& value) {
  if (!*text) return false;
  errno = 0;
  char* end = nullptr;
  const long read = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || read < low || read > high) return false;
  value = read;
  return true;
}

bool readNumber(const char* text, double& value) {
  if (!*text) return false;
  errno = 0;
  char* end = nullptr;
  const double read = std::strtod(text, &end);
  // strtod also reads "inf" and "nan", which set no error, so finiteness is tested apart.
  if (errno != 0 || *end != '\0' || !std::isfinite(read)) return false;
  value = read;
  return true;
}

bool readSeconds(const char* text, double& seconds) {
  double read = 0.0;
  if (!readNumber(text, read) || read <= 0.0 || read > kMaxSeconds) return false;
  seconds = read;
  return true;
}
