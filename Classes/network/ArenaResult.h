#pragma once
// The rating result of the last arena battle (reply "RESULT_RATING").
struct ArenaResult {
  int rating = 0;
  int earn_rating = 0;

  void Clear() { *this = ArenaResult(); }
};
