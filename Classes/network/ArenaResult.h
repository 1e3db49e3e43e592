#pragma once
// The rating result of the last arena battle (reply "RESULT_RATING").
#include <json/value.h>

struct ArenaResult {
  int rating = 0;
  int earn_rating = 0;

  void Clear() { *this = ArenaResult(); }

  // Every field from its key; a missing key gives 0 or the empty text.
  void set(const Json::Value& record);
};
